#!/usr/bin/env bash
# Builds the controls fuzzer with clang (libFuzzer, ASan, UBSan) in build-fuzz
# and runs it for a bounded time (seconds, default 30) from the committed
# seed corpus; what it finds goes to build-fuzz/corpus, crashes to build-fuzz.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-30}
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DWALKTHROUGH_FUZZ=ON \
    -DWALKTHROUGH_SANITIZE=ON -DWALKTHROUGH_TESTS=OFF -DWALKTHROUGH_WERROR=ON >/dev/null
cmake --build build-fuzz -j2 --target controls_fuzzer
mkdir -p build-fuzz/corpus
build-fuzz/fuzz/controls_fuzzer -max_total_time="$seconds" -max_len=4096 -artifact_prefix=build-fuzz/ \
    build-fuzz/corpus fuzz/corpus
