#!/usr/bin/env bash
# Sets up, builds a Release build and starts Zeziver on the example ROMs the build makes
# (build/release/examples), or on the folder or ROM given: scripts/run.sh [FOLDER | ROM].
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
# A path given is taken from the folder the script was started in.
if [ $# -gt 0 ]; then
    start=$(realpath -m -- "$1")
else
    start="$repo/build/release/examples"
fi
cd "$repo"

scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DZEZIVER_BUILD_TESTS=OFF -DZEZIVER_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target zeziver example_roms

program=build/release/zeziver
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program" "$start"
fi

# No display: a virtual one, served over VNC on this machine only.
scripts/setup.sh x11vnc openbox
port=${ZEZIVER_VNC_PORT:-5900}
display_number=99
while [ -e "/tmp/.X11-unix/X${display_number}" ] || [ -e "/tmp/.X${display_number}-lock" ]; do
    display_number=$((display_number + 1))
done
Xvfb ":${display_number}" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "${vnc_pid:-}" "${wm_pid:-}" 2>/dev/null; kill "$xvfb_pid" 2>/dev/null' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display_number}" ] && break
    sleep 0.1
done
# A light window manager, so that minimise, resize and moving behave as on a desktop.
DISPLAY=":${display_number}" openbox >/dev/null 2>&1 &
wm_pid=$!
x11vnc -display ":${display_number}" -localhost -rfbport "$port" -forever -shared -nopw \
       -quiet >/dev/null 2>&1 &
vnc_pid=$!
echo "No display found (DISPLAY and WAYLAND_DISPLAY are unset)."
echo "Zeziver runs on a virtual display: connect a VNC viewer to 127.0.0.1:${port}."
echo "Close the window (its X button) or press Ctrl+C here to end it."
DISPLAY=":${display_number}" "$program" "$start"
