#!/usr/bin/env bash
# zeziver-cli info -r --json over a folder of generated ROMs, beside reading each file's 16
# header bytes with head and beside checksumming each whole file with cksum, in one run.
#
# Usage: bench/cli_info_bench.sh PATH_TO_ZEZIVER_CLI [ROM_COUNT] [RUNS]
# Build a Release zeziver-cli first:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/release --target zeziver-cli
set -euo pipefail

program=$(realpath "$1")
count=${2:-10000}
runs=${3:-5}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# The common size classes of NES games: NROM 24 and 40 KiB, CNROM/UNROM 64 and 136 KiB,
# MMC1/MMC3 256 KiB; every ROM's data differs so that no checksum is computed twice.
python3 - "$folder" "$count" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
sizes = [(1, 1), (2, 1), (2, 1), (2, 4), (8, 1), (8, 16)]
pattern = bytes(range(256)) * (16 * 1024 * 24 // 256)
for i in range(count):
    prg, chr_ = sizes[i % len(sizes)]
    header = b"NES\x1a" + bytes([prg, chr_, (i % 16) << 4 | 1, 0]) + bytes(8)
    data = i.to_bytes(4, "little") + pattern[4:prg * 16384 + chr_ * 8192]
    with open(os.path.join(folder, "game%05d.nes" % i), "wb") as f:
        f.write(header + data)
PY
echo "$count ROMs, $(du -sh "$folder" | cut -f1) in $folder"

# Median wall time of runs, in milliseconds, after one warm-up run.
median_ms() {
    local times=()
    "$@" >/dev/null
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null
        end=$(date +%s%N)
        times+=($(((end - start) / 1000000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

cd "$folder"
info=$(median_ms "$program" info -r --json .)
head_ms=$(median_ms sh -c 'exec head -q -c 16 ./*.nes')
cksum_ms=$(median_ms sh -c 'exec cksum ./*.nes')
echo "zeziver-cli info -r --json: ${info} ms"
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "head -q -c 16:              ${head_ms} ms (ratio $(ratio "$info" "$head_ms"))"
echo "cksum:                      ${cksum_ms} ms (ratio $(ratio "$info" "$cksum_ms"))"
