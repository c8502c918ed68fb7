#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each one for SECONDS (default 300), or one named target,
# starting from the seeds in tests/fuzz/corpus/TARGET; new inputs go to build/fuzz/corpus/.
# Usage: scripts/fuzz.sh [SECONDS] [TARGET]   Findings are written to build/fuzz/findings/.
# Prints per target the executions and the code edges reached (libFuzzer's "cov").
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-300}
only=${2:-}
scripts/setup.sh
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZEZIVER_SANITIZE=ON -DZEZIVER_FUZZ=ON -DZEZIVER_BUILD_WINDOW=OFF \
      -DZEZIVER_BUILD_TESTS=OFF -DZEZIVER_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz
mkdir -p build/fuzz/findings build/fuzz/corpus
for target in build/fuzz/tests/fuzz/*_fuzz; do
    name=$(basename "$target")
    [ -n "$only" ] && [ "$only" != "$name" ] && continue
    mkdir -p "build/fuzz/corpus/$name"
    echo "== $name for ${seconds}s"
    "$target" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
        -artifact_prefix=build/fuzz/findings/ "build/fuzz/corpus/$name" \
        "tests/fuzz/corpus/$name" >"build/fuzz/$name.log" 2>&1 || true
    grep -E '^(stat::number_of_executed_units|stat::new_units_added|==|SUMMARY)' \
        "build/fuzz/$name.log" || true
    grep -oE 'cov: [0-9]+' "build/fuzz/$name.log" | tail -1 | sed 's/cov:/edges:/' || true
done
