#!/usr/bin/env bash
# zeziver-cli check -r over a folder of generated ROMs, half of them in a database written
# here and every one looked up in the Nestopia database too, beside info -r of the same files.
#
# Usage: bench/cli_check_bench.sh PATH_TO_ZEZIVER_CLI [ROM_COUNT] [RUNS]
# Build a Release zeziver-cli first:
#   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
#   cmake --build build/release --target zeziver-cli
set -euo pipefail

program=$(realpath "$1")
count=${2:-10000}
runs=${3:-5}
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
nestopia=/usr/share/nestopia/NstDatabase.xml

# The common size classes of NES games; every ROM's data differs. Every second ROM goes into a
# NES 2.0 database, every fourth with a mapper its header does not give, so that check compares
# and finds differences as well as unknown ROMs.
python3 - "$folder" "$count" <<'PY'
import hashlib, os, sys, zlib
folder, count = sys.argv[1], int(sys.argv[2])
os.makedirs(os.path.join(folder, "roms"))
sizes = [(1, 1), (2, 1), (2, 1), (2, 4), (8, 1), (8, 16)]
pattern = bytes(range(256)) * (16 * 1024 * 24 // 256)
games = []
for i in range(count):
    prg, chr_ = sizes[i % len(sizes)]
    mapper = i % 16
    header = b"NES\x1a" + bytes([prg, chr_, mapper << 4 | 1, 0]) + bytes(8)
    data = i.to_bytes(4, "little") + pattern[4:prg * 16384 + chr_ * 8192]
    with open(os.path.join(folder, "roms", "game%05d.nes" % i), "wb") as f:
        f.write(header + data)
    if i % 2 == 0:
        games.append('<game><!-- game%05d --><prgrom size="%d"/><chrrom size="%d"/>'
                     '<rom size="%d" crc32="%08X" sha1="%s"/><pcb mapper="%d" mirroring="V"/>'
                     '<console type="0" region="0"/></game>'
                     % (i, prg * 16384, chr_ * 8192, len(data), zlib.crc32(data),
                        hashlib.sha1(data).hexdigest(), mapper if i % 4 == 0 else mapper + 1))
with open(os.path.join(folder, "nes20db.xml"), "w") as f:
    f.write('<?xml version="1.0" encoding="UTF-8"?>\n<nes20db>\n%s\n</nes20db>\n'
            % "\n".join(games))
PY
databases=(--db "$folder/nes20db.xml")
[ -f "$nestopia" ] && databases+=(--db "$nestopia")
echo "$count ROMs, $(du -sh "$folder/roms" | cut -f1); databases: ${databases[*]}"

# Median wall time of runs, in milliseconds, after one warm-up run; a failing status (check
# exits 1 when a header differs) is expected.
median_ms() {
    local times=()
    "$@" >/dev/null 2>&1 || true
    for _ in $(seq "$runs"); do
        local start end
        start=$(date +%s%N)
        "$@" >/dev/null 2>&1 || true
        end=$(date +%s%N)
        times+=($(((end - start) / 1000000)))
    done
    printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}

cd "$folder"
check=$(median_ms "$program" check -r --json "${databases[@]}" roms)
info=$(median_ms "$program" info -r --json roms)
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
echo "zeziver-cli check -r --json: ${check} ms"
echo "zeziver-cli info -r --json:  ${info} ms (ratio $(ratio "$check" "$info"))"
