#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DZEZIVER_SANITIZE=ON -DZEZIVER_WERROR=ON >/dev/null
cmake --build build/test
cd build/test
ctest --output-on-failure --timeout 300 -j "$(nproc)"
