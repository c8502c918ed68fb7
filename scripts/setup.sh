#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Zeziver need, and any
# further packages named as arguments.
set -euo pipefail

# xdotool, x11-apps (xwd) and netpbm drive and photograph the real window in the end-to-end test.
# zeziver-cli: CLI11 for its arguments, nlohmann-json, zlib's CRC32 and Nettle's SHA-1 (found
# through pkg-config); python3 runs its tests. rhash is the baseline of its checksum benchmark.
# pugixml reads the cartridge databases; nestopia installs the Nestopia cartridge database
# (/usr/share/nestopia/NstDatabase.xml) that the database tests read when it is there.
packages=(g++ cmake ninja-build qt6-base-dev libgl-dev libgtest-dev libbenchmark-dev
          fonts-dejavu-core xvfb x11-utils xdotool x11-apps netpbm clang libclang-rt-dev
          libcli11-dev nlohmann-json3-dev zlib1g-dev nettle-dev pkg-config python3 clang-format
          libpugixml-dev nestopia rhash)
# librsvg2-bin draws the icons at build time. The package tests: dpkg-dev (dpkg-shlibdeps
# writes the .deb's library dependencies) and lintian check the .deb, desktop-file-utils,
# appstream and appstream-util the desktop entry and the metainfo.
packages+=(librsvg2-bin dpkg-dev lintian desktop-file-utils appstream appstream-util)
# qt6-wayland makes the window native on a Wayland session; sway (headless) is the compositor
# the Wayland test starts the window under, and wtype types into it through the compositor.
packages+=(qt6-wayland sway wtype)
# cc65 (ca65, ld65) assembles the playable multicart's menu and the emulator test's games;
# libretro-nestopia is the emulator core those tests run, through libretro.h of retroarch-dev;
# libpng writes the frames they dump.
packages+=(cc65 libretro-nestopia retroarch-dev libpng-dev
          "$@")

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "error: these packages are missing and installing them needs root (run as root or install sudo): ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
