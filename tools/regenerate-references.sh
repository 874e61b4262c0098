#!/usr/bin/env bash
# Redraws the reference pictures in tests/references (the README's screenshot
# among them) and the README's animation, docs/walk.gif, from the real
# program under Xvfb, driven by real input; and the icon, the start view drawn
# square by the program's renderer at each size in data/icons, gathered for
# Windows in data/walkthrough.ico; and the README's picture of the web page
# with its panel, docs/web-panel.png (tools/screenshot-web.sh). Run after a
# change that is meant to change the picture, then look at them before
# committing.
set -eu
cd "$(dirname "$0")/.."
# By hand only: under CI the pictures are compared, never written.
if [ "${CI:-}" = true ]; then
    echo "CI=true: the reference pictures are compared under CI, never redrawn; run this by hand" >&2
    exit 1
fi
bash tools/install-deps.sh icoutils imagemagick
cmake -S . -B build >/dev/null
cmake --build build -j2 >/dev/null
# The icons first: the installed tree holds them.
WALKTHROUGH_REGENERATE=1 WALKTHROUGH_ICONS="$PWD/data/icons" \
    tests/xvfb.sh with build/tests/regenerate.state build/tests/e2e/icon_test
# Every size but the largest as a bitmap, which every Windows reads; 256 pixels
# as PNG, as Windows keeps its largest icons.
icotool -c -o data/walkthrough.ico data/icons/walkthrough-{16,24,32,48,64,128}.png -r data/icons/walkthrough-256.png
echo "data/walkthrough.ico: $(icotool -l data/walkthrough.ico | wc -l) pictures"
cmake --install build --prefix build/stage >/dev/null
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
WALKTHROUGH_REGENERATE="$PWD/tests/references" \
WALKTHROUGH_WALK_FRAMES="$frames" \
WALKTHROUGH_BINARY="$PWD/build/stage/bin/walkthrough" \
WALKTHROUGH_EVENT_LOG_LIB="$PWD/build/support/libwalkthrough_event_log.so" \
    tests/xvfb.sh with build/tests/regenerate.state build/tests/e2e/e2e_test --gtest_filter='Images.*'
# 96 colours without dithering keep the floor's shading smooth and the file small.
convert -delay 12 -loop 0 "$frames"/*.png +dither -colors 96 -layers Optimize docs/walk.gif
echo "docs/walk.gif: $(identify docs/walk.gif | wc -l) frames, $(stat -c %s docs/walk.gif) bytes"
bash tools/screenshot-web.sh
