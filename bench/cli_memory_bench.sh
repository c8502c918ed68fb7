#!/usr/bin/env bash
# Peak resident memory of zeziver-cli info and check over 1,000 and over 100,000 ROMs, each
# form of output: what one file's report costs must not stay behind once it is written, so
# the two figures differ only by the listing's names.
#
# Usage: bench/cli_memory_bench.sh PATH_TO_ZEZIVER_CLI [LARGE_COUNT] [RUNS]
# Build a Release zeziver-cli first; GNU time (/usr/bin/time) gives the peaks:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/release --target zeziver-cli
set -euo pipefail

program=$(realpath "$1")
large=${2:-100000}
runs=${3:-3}
small=1000
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# 24 KiB and 40 KiB NROM games in turn, every one's data different.
python3 - "$folder" "$small" "$large" <<'PY'
import os, sys
folder, small, large = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
pattern = bytes(range(256)) * (40 * 1024 // 256)
for count in (small, large):
    path = os.path.join(folder, str(count))
    os.makedirs(path)
    for i in range(count):
        prg = 1 + i % 2
        header = b"NES\x1a" + bytes([prg, 1, (i % 16) << 4 | 1, 0]) + bytes(8)
        data = i.to_bytes(4, "little") + pattern[4:prg * 16384 + 8192]
        with open(os.path.join(path, "game%06d.nes" % i), "wb") as f:
            f.write(header + data)
PY
echo "$small and $large ROMs; load average $(cut -d' ' -f1-3 /proc/loadavg)"
cd "$folder"

# Median peak in KiB of runs of one command; check exits 1 when it finds a difference.
peak_kib() {
    for _ in $(seq "$runs"); do
        /usr/bin/time -o peak -f %M "$@" >/dev/null 2>&1 || true
        tail -1 peak
    done | sort -n | sed -n "$(((runs + 1) / 2))p"
}

forms=("info -r" "info --json -r" "info --json-lines -r" "info --summary -r"
    "info --no-checksums -r" "info --no-checksums --json -r" "check -r" "check --json -r")
for form in "${forms[@]}"; do
    read -ra words <<<"$form"
    a=$(peak_kib "$program" "${words[@]}" "$small")
    b=$(peak_kib "$program" "${words[@]}" "$large")
    printf '%-32s %6s KiB over %6s   %6s KiB over %6s   ratio %s\n' "$form" "$a" "$small" "$b" \
        "$large" "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", b / a }')"
done
