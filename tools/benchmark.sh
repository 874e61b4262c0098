#!/usr/bin/env bash
# Builds and runs the benchmark on DISPLAY, or on an Xvfb of its own.
# Extra arguments go to the benchmark (--short for a quick run).
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 >/dev/null
WALKTHROUGH_BINARY="$PWD/build/src/app/walkthrough" \
WALKTHROUGH_BARE_BINARY="$PWD/build/bench/bare_window" \
WALKTHROUGH_EVENT_LOG_LIB="$PWD/build/support/libwalkthrough_event_log.so" \
    tests/xvfb.sh with build/tests/benchmark.state build/bench/walkthrough_bench "$@"
