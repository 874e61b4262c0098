#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, if
# any is missing; with package names, those instead (the other tools use it
# so). Runs apt-get as root (through sudo when not root). The same names serve
# Debian 12 and 13. Whenever Node is asked for, the Node packages that the
# lock names (package-lock.json) are installed too, unless they already are.
set -eu
cd "$(dirname "$0")/.."
packages=("$@")
[ $# -gt 0 ] || packages=(
    build-essential cmake pkg-config
    freeglut3-dev libglu1-mesa-dev libgl1-mesa-dev libgl1-mesa-dri
    libx11-dev libxtst-dev libpng-dev
    libgtest-dev libbenchmark-dev
    xvfb xauth x11-utils xdotool apitrace
    desktop-file-utils man-db dpkg-dev file clang-format clang-tidy clang libclang-rt-dev valgrind
    lintian devscripts appstream appstream-compose imagemagick chromium-headless-shell firefox-esr webkit2gtk-driver locales nodejs
)
wantsNode=false
for package in "${packages[@]}"; do
    [ "$package" != nodejs ] || wantsNode=true
done
# Debian ships npm apart from Node; a Node from elsewhere brings its own.
if $wantsNode && ! command -v npm >/dev/null 2>&1; then
    packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    asRoot=()
    [ "$(id -u)" -eq 0 ] || asRoot=(sudo)
    echo "Installing: ${missing[*]}"
    "${asRoot[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${asRoot[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if $wantsNode && ! node tools/node-modules-current.mjs; then
    npm ci --no-audit --no-fund
fi
