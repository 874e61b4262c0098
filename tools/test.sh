#!/usr/bin/env bash
# Builds and runs every test on a fresh Debian 12 or 13 machine (as root or
# with sudo): the Linux program's, the Windows program's and its installer's
# under Wine, and the web page's in Chromium, Firefox and WebKit.
# WALKTHROUGH_WITHOUT_WINDOWS="reason" leaves the Windows build and its tests
# out, and says why: for a machine whose archive serves no source packages.
set -eu
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
windows=()
if [ -n "${WALKTHROUGH_WITHOUT_WINDOWS:-}" ]; then
    echo "Left out: the Windows build and its tests ($WALKTHROUGH_WITHOUT_WINDOWS)"
else
    bash tools/build-windows.sh
    windows=(-DWALKTHROUGH_WINDOWS_PROGRAM="$PWD/build-windows/unzipped/walkthrough.exe"
        -DWALKTHROUGH_WINDOWS_INSTALLER="$(ls "$PWD"/build-windows/walkthrough-*-win64-setup.exe)")
fi
bash tools/build-web.sh
cmake -S . -B build -DWALKTHROUGH_WERROR=ON "${windows[@]}" -DWALKTHROUGH_WEB_PAGE="$PWD/build-web/walkthrough.html"
cmake --build build -j2
ctest --test-dir build --output-on-failure
