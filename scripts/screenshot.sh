#!/usr/bin/env bash
# Builds the window and saves its pictures for the README into docs/screenshots/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEZIVER_BUILD_TESTS=ON >/dev/null
cmake --build build/release --target zeziver_screenshot
mkdir -p docs/screenshots
export QT_QPA_PLATFORM=offscreen
build/release/zeziver_screenshot docs/screenshots/main-window.png
for panel in split splice about; do
    build/release/zeziver_screenshot "docs/screenshots/${panel}-panel.png" "$panel"
done
build/release/zeziver_screenshot docs/screenshots/resized-window.png resized
echo "Saved docs/screenshots/main-window.png, the split, splice and about panels and a resized window"
