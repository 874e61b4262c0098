#!/usr/bin/env bash
# Redraws the reference pictures in tests/references (the README's screenshot
# among them) and the README's animation, docs/walk.gif, from the real
# program under Xvfb, driven by real input. Run after a change that is meant
# to change the picture, then look at them before committing.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build -j2 >/dev/null
cmake --install build --prefix build/stage >/dev/null
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
WALKTHROUGH_REGENERATE="$PWD/tests/references" \
WALKTHROUGH_WALK_FRAMES="$frames" \
WALKTHROUGH_BINARY="$PWD/build/stage/bin/walkthrough" \
WALKTHROUGH_EVENT_LOG_LIB="$PWD/build/tests/libwalkthrough_event_log.so" \
    tests/xvfb.sh with build/tests/regenerate.state build/tests/e2e_test --gtest_filter='Images.*'
# 96 colours without dithering keep the floor's shading smooth and the file small.
convert -delay 12 -loop 0 "$frames"/*.png +dither -colors 96 -layers Optimize docs/walk.gif
echo "docs/walk.gif: $(identify docs/walk.gif | wc -l) frames, $(stat -c %s docs/walk.gif) bytes"
