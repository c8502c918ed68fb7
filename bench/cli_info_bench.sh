#!/usr/bin/env bash
# zeziver-cli info over a folder of generated ROMs, each form beside the public tool that does
# the same reading: the header-only listing (info --no-checksums) beside head -q -c 16, and
# the listing with CRC32 and SHA-1 (info) beside rhash --crc32 --sha1, over the same files.
# The two of each pair run in turn, and the medians of their wall and CPU (user + system)
# times are compared.
#
# Usage: bench/cli_info_bench.sh PATH_TO_ZEZIVER_CLI [ROM_COUNT] [RUNS]
# Build a Release zeziver-cli first (rhash comes with scripts/setup.sh):
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/release --target zeziver-cli
set -euo pipefail

program=$(realpath "$1")
count=${2:-10000}
runs=${3:-7}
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
echo "$count ROMs, $(du -sh "$folder" | cut -f1); load average $(cut -d' ' -f1-3 /proc/loadavg)"
cd "$folder"

# Wall time and CPU time (user + system) of one run in milliseconds, output discarded.
# The system's own accounting of the finished child, to the microsecond.
times_ms() {
    python3 -c '
import resource, subprocess, sys, time
start = time.monotonic()
subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL)
wall = time.monotonic() - start
used = resource.getrusage(resource.RUSAGE_CHILDREN)
print(round(wall * 1000), round((used.ru_utime + used.ru_stime) * 1000))' "$@"
}

median() { sort -n | sed -n "$(((runs + 1) / 2))p"; }

# Runs the two commands of a pair in turn, runs times after one warm-up each, and prints the
# medians and their ratio.
compare() {
    local label=$1 baseline_label=$2
    shift 2
    local -a ours=() theirs=()
    local split
    for ((split = 1; split <= $#; split++)); do [[ ${!split} == -- ]] && break; done
    ours=("${@:1:split-1}")
    theirs=("${@:split+1}")
    "${ours[@]}" >/dev/null
    "${theirs[@]}" >/dev/null
    local our_walls=() their_walls=() our_cpus=() their_cpus=() wall cpu
    for _ in $(seq "$runs"); do
        read -r wall cpu < <(times_ms "${ours[@]}")
        our_walls+=("$wall")
        our_cpus+=("$cpu")
        read -r wall cpu < <(times_ms "${theirs[@]}")
        their_walls+=("$wall")
        their_cpus+=("$cpu")
    done
    local a b c d
    a=$(printf '%s\n' "${our_walls[@]}" | median)
    b=$(printf '%s\n' "${their_walls[@]}" | median)
    c=$(printf '%s\n' "${our_cpus[@]}" | median)
    d=$(printf '%s\n' "${their_cpus[@]}" | median)
    printf '%-36s wall %5s ms cpu %5s ms | %-30s wall %5s ms cpu %5s ms | ratio wall %s cpu %s\n' \
        "$label" "$a" "$c" "$baseline_label" "$b" "$d" \
        "$(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')" \
        "$(awk -v a="$c" -v b="$d" 'BEGIN { printf "%.2f", a / (b > 0 ? b : 1) }')"
}

compare "info --no-checksums -r ." "find -exec head -q -c 16 {} +" \
    "$program" info --no-checksums -r . -- find . -name '*.nes' -type f -exec head -q -c 16 {} +
compare "info --no-checksums -r ." "head -q -c 16 ./*.nes" \
    "$program" info --no-checksums -r . -- sh -c 'exec head -q -c 16 ./*.nes'
compare "info --no-checksums --json -r ." "head -q -c 16 ./*.nes" \
    "$program" info --no-checksums --json -r . -- sh -c 'exec head -q -c 16 ./*.nes'
compare "info -r ." "rhash --crc32 --sha1 ./*.nes" \
    "$program" info -r . -- sh -c 'exec rhash --crc32 --sha1 ./*.nes'
compare "info --json -r ." "rhash --crc32 --sha1 ./*.nes" \
    "$program" info --json -r . -- sh -c 'exec rhash --crc32 --sha1 ./*.nes'
# Peak memory of the largest form, where GNU time is installed.
if [[ -x /usr/bin/time ]]; then
    /usr/bin/time -f "info --json -r . peak memory: %M KiB" "$program" info --json -r . >/dev/null
fi
