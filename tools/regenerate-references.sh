#!/usr/bin/env bash
# Redraws the reference pictures in tests/references (the README's screenshot
# among them) from the real program under Xvfb. Run after a change that is
# meant to change the picture, then look at them before committing.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build >/dev/null
cmake --build build -j2 >/dev/null
cmake --install build --prefix build/stage >/dev/null
WALKTHROUGH_REGENERATE="$PWD/tests/references" \
WALKTHROUGH_BINARY="$PWD/build/stage/bin/walkthrough" \
WALKTHROUGH_EVENT_LOG_LIB="$PWD/build/tests/libwalkthrough_event_log.so" \
    tests/xvfb.sh with build/tests/regenerate.state build/tests/e2e_test --gtest_filter='Images.*'
