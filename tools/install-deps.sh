#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, if
# any is missing; with package names, those instead (the other tools use it
# so). Runs apt-get as root (through sudo when not root).
set -eu
packages=("$@")
[ $# -gt 0 ] || packages=(
    build-essential cmake pkg-config
    freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri
    libx11-dev libxtst-dev libpng-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth x11-utils xdotool apitrace
    desktop-file-utils man-db dpkg-dev file clang-format clang-tidy clang libclang-rt-14-dev valgrind
    lintian devscripts appstream appstream-compose imagemagick chromium-headless-shell firefox-esr webkit2gtk-driver nodejs
)
missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

asRoot=()
[ "$(id -u)" -eq 0 ] || asRoot=(sudo)
echo "Installing: ${missing[*]}"
"${asRoot[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${asRoot[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
