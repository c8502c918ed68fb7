#!/usr/bin/env bash
# Sets up, builds a Release build and starts Zeziver.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DZEZIVER_BUILD_TESTS=OFF -DZEZIVER_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target zeziver

program=build/release/zeziver
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi

# No display: serve the window over VNC on this machine only.
port=${ZEZIVER_VNC_PORT:-5900}
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset)."
echo "Zeziver is shown over VNC: connect a VNC viewer to 127.0.0.1:${port} (Ctrl+C here ends it)."
exec env QT_QPA_PLATFORM="vnc:addr=127.0.0.1:port=${port}:size=800x600" "$program"
