#!/usr/bin/env bash
# Builds the window and saves its picture for the README: docs/screenshots/main-window.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target zeziver_screenshot
mkdir -p docs/screenshots
QT_QPA_PLATFORM=offscreen build/release/zeziver_screenshot docs/screenshots/main-window.png
echo "Saved docs/screenshots/main-window.png"
