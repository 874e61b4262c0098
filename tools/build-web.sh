#!/usr/bin/env bash
# Builds the walk-through as one web page with Emscripten, from the same
# sources as the desktop program and its own OpenGL, GLU and GLUT over WebGL
# (src/platform/web). Leaves build-web/walkthrough.html: open it in a
# browser, straight from disk, or put that one file on a web site; and, in
# build-web/tests, the pages that the web tests open beside it.
# Installs what is missing (Debian's emscripten; apt-get as root or through sudo).
set -eu
cd "$(dirname "$0")/.."
out=$PWD/build-web
maximumBytes=73728

bash tools/install-deps.sh emscripten nodejs cmake
# Debian's emcc runs its JavaScript tools on the system's Node with Debian's
# Node modules (acorn and the like).
export NODE_PATH=/usr/share/nodejs

emcmake cmake -S . -B "$out/build" -DCMAKE_BUILD_TYPE=MinSizeRel -DWALKTHROUGH_TESTS=ON -DWALKTHROUGH_WERROR=ON >/dev/null
cmake --build "$out/build" -j2
cp "$out/build/src/app/walkthrough.html" "$out/walkthrough.html"
mkdir -p "$out/tests"
cp "$out/build/tests/web/pages/erring_page.html" "$out/tests/"
bytes=$(stat -c %s "$out/walkthrough.html")
if [ "$bytes" -gt "$maximumBytes" ]; then
    echo "build-web/walkthrough.html is $bytes bytes, more than $maximumBytes" >&2
    exit 1
fi
echo "$out/walkthrough.html ($bytes bytes)"
