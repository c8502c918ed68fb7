#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# Every source file as .clang-format lays it out.
git ls-files -z 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
    'scripts/*.cpp' 'scripts/*.h' | xargs -0 clang-format --dry-run --Werror
# The package test makes its .deb from the Release build below.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DZEZIVER_SANITIZE=ON -DZEZIVER_WERROR=ON -DZEZIVER_PACKAGE_BUILD="$PWD/build/test-release" >/dev/null
cmake --build build/test

# The programs as they ship: optimised, where the compiler sees warnings a debug build hides.
cmake -S . -B build/test-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEZIVER_WERROR=ON \
      -DZEZIVER_BUILD_TESTS=OFF >/dev/null
cmake --build build/test-release

# The fuzz targets need clang's libFuzzer; the core alone is built for them.
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZEZIVER_SANITIZE=ON -DZEZIVER_WERROR=ON -DZEZIVER_FUZZ=ON -DZEZIVER_BUILD_WINDOW=OFF \
      -DZEZIVER_BUILD_TESTS=OFF -DZEZIVER_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz

ctest --test-dir build/fuzz --output-on-failure --timeout 120
ctest --test-dir build/test --output-on-failure --timeout 300 -j "$(nproc)"
