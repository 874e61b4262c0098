#!/usr/bin/env bash
# Builds and runs every test on a fresh Debian 12 machine (as root or with
# sudo): the Linux program's, the Windows program's and its installer's under
# Wine, and the web page's in Chromium, Firefox and WebKit.
set -eu
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build-windows.sh
bash tools/build-web.sh
cmake -S . -B build -DWALKTHROUGH_WERROR=ON \
    -DWALKTHROUGH_WINDOWS_PROGRAM="$PWD/build-windows/unzipped/walkthrough.exe" \
    -DWALKTHROUGH_WINDOWS_INSTALLER="$(ls "$PWD"/build-windows/walkthrough-*-win64-setup.exe)" \
    -DWALKTHROUGH_WEB_PAGE="$PWD/build-web/walkthrough.html"
cmake --build build -j2
ctest --test-dir build --output-on-failure
