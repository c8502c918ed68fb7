#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Release .deb and checks it as Debian does: lintian
# reports no error and no warning, nor any of the packaging faults listed below at its
# pedantic and informational levels. Skipped (77) where lintian or dpkg-deb is missing.
# lintian_test.sh SOURCE BUILD GENERATOR CXX [COMPILER_LAUNCHER]: BUILD is a Release build to
# reuse, or a folder to make one in.
set -euo pipefail
source_folder=$1 build=$2 generator=$3 compiler=$4 launcher=${5:-}

for tool in lintian dpkg-deb; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (scripts/setup.sh installs it)"
        exit 77
    fi
done

if [ -f "$build/CMakeCache.txt" ]; then
    # A Release build made before (the test command's, or this test's last run): brought up to
    # date with its options as they are.
    if ! grep -qx 'CMAKE_BUILD_TYPE:STRING=Release' "$build/CMakeCache.txt"; then
        echo "FAIL: $build is not a Release build"
        exit 1
    fi
else
    # The programs and their data only: no tests, no benchmarks.
    cmake -S "$source_folder" -B "$build" -G "$generator" -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_CXX_COMPILER="$compiler" ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER="$launcher"} \
          -DZEZIVER_BUILD_TESTS=OFF -DZEZIVER_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$build"
rm -f "$build"/*.deb
(cd "$build" && cpack >/dev/null)
package=$(echo "$build"/*.deb)
dpkg-deb --info "$package"
dpkg-deb --contents "$package"

failed=0
if ! dpkg-deb --field "$package" Recommends | grep -qw qt6-wayland; then
    echo "FAIL: the package does not recommend qt6-wayland"
    failed=1
fi
report=$(lintian --display-info --display-experimental --pedantic "$package" 2>&1 |
         grep -v '^running with root privileges' || true)
echo "$report"
if grep -q '^[EW]: ' <<<"$report"; then
    echo "FAIL: lintian reports errors or warnings"
    failed=1
fi
for tag in extended-description-is-empty no-changelog no-copyright-file uncompressed-manual-page \
           unstripped-binary-or-object no-manual-page synopsis-too-long hardening-no-bindnow \
           hardening-no-fortify-functions; do
    if grep -q ": $tag\b" <<<"$report"; then
        echo "FAIL: lintian reports $tag"
        failed=1
    fi
done
exit $failed
