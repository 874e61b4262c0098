#!/usr/bin/env bash
# Profiles the web page in each browser engine (bench/profile_web.mjs): its
# drawing callback with the panel closed and open split into the program's
# code, the layer's, Emscripten's glue, WebGL's calls, the panel and the
# browser's own work, beside the floors of the program's frame over OpenGL
# that does nothing and over the layer with a WebGL that does nothing; and
# its start-up split into its steps. The page and the floors are built with
# their functions' names into build-web-profile. On a display of its own
# (Xvfb) unless DISPLAY is given. Arguments go to the profiler: engine names
# for only those, --short for a quick run.
#   bash tools/profile-web.sh [--short] [chromium] [firefox] [webkit]
set -eu
cd "$(dirname "$0")/.."
bash tools/install-deps.sh emscripten nodejs cmake xvfb xauth chromium-headless-shell firefox-esr webkit2gtk-driver
export NODE_PATH=/usr/share/nodejs
out=$PWD/build-web-profile
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=MinSizeRel -DWALKTHROUGH_TESTS=ON -DWALKTHROUGH_WERROR=ON \
    -DWALKTHROUGH_WEB_PROFILE=ON >/dev/null
cmake --build "$out" -j4 >/dev/null
state=$(mktemp -d)
trap 'rm -rf "$state"' EXIT
bash tests/xvfb.sh with "$state/xvfb" node bench/profile_web.mjs "$out/src/app/walkthrough.html" \
    bench/hand_written_page.html "$out/bench/web/floor_no_gl.html" "$out/bench/web/floor_no_webgl.html" "$@"
