#!/usr/bin/env bash
# Runs the Wayland window test (its program is the first argument) under a headless sway, the
# compositor as an unprivileged user since sway refuses to run as root. Exit 77 (skipped)
# only where the compositor cannot start.
set -euo pipefail
test_program=$1

if ! command -v sway >/dev/null || ! command -v swaymsg >/dev/null ||
    ! command -v wtype >/dev/null; then
    echo "skipped: sway, swaymsg or wtype is missing (scripts/setup.sh installs them)"
    exit 77
fi

runtime=$(mktemp -d "${TMPDIR:-/tmp}/zeziver-wayland.XXXXXX")
compositor_pid=
cleanup() {
    [ -n "$compositor_pid" ] && kill "$compositor_pid" 2>/dev/null && wait "$compositor_pid" || true
    rm -rf "$runtime"
}
trap cleanup EXIT
printf 'output HEADLESS-1 resolution 1024x768\ndefault_border none\n' >"$runtime/config"
chmod 644 "$runtime/config"

as_compositor_user=()
if [ "$(id -u)" -eq 0 ]; then
    chown 65534:65534 "$runtime"
    as_compositor_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
chmod 700 "$runtime"
# wlroots hands its buffers and keymaps over POSIX shared memory: without a /dev/shm the
# compositor user may write into, it starts and then fails at its first frame.
if ! "${as_compositor_user[@]}" sh -c 'f=$(mktemp -p /dev/shm) && rm -f "$f"' 2>/dev/null; then
    echo "skipped: the compositor cannot start: /dev/shm takes no files of its user"
    exit 77
fi
"${as_compositor_user[@]}" env -i PATH="$PATH" HOME="$runtime" XDG_RUNTIME_DIR="$runtime" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$runtime/config" >"$runtime/compositor.log" 2>&1 &
compositor_pid=$!

socket=
ipc=
for _ in $(seq 100); do
    socket=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-*' | head -n 1)
    ipc=$(find "$runtime" -maxdepth 1 -type s -name 'sway-ipc.*' | head -n 1)
    [ -n "$socket" ] && [ -n "$ipc" ] && break
    if ! kill -0 "$compositor_pid" 2>/dev/null; then
        echo "skipped: the compositor cannot start:"
        cat "$runtime/compositor.log"
        exit 77
    fi
    sleep 0.1
done
if [ -z "$socket" ] || [ -z "$ipc" ]; then
    echo "skipped: the compositor made no socket:"
    cat "$runtime/compositor.log"
    exit 77
fi

# An absolute WAYLAND_DISPLAY needs no runtime folder of the client's own.
status=0
env -u DISPLAY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" SWAYSOCK="$ipc" \
    "$test_program" || status=$?
[ "$status" -eq 0 ] || cat "$runtime/compositor.log"
exit "$status"
