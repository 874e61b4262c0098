#!/usr/bin/env bash
# Builds the program and every test with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize, and runs the whole suite there.
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build-sanitize -DWALKTHROUGH_SANITIZE=ON -DWALKTHROUGH_WERROR=ON -DCMAKE_BUILD_TYPE=Debug
cmake --build build-sanitize -j2
ctest --test-dir build-sanitize --output-on-failure
