#!/usr/bin/env bash
# clang-tidy on the given web layer sources, with the committed configuration
# and the target, headers and warnings that the page's build compiles them with.
set -eu
sysroot=$(em-config CACHE)/sysroot
exec clang-tidy --quiet "$@" -- -std=c++17 -Wall -Wextra -Wpedantic --target=wasm32-unknown-emscripten \
    --sysroot="$sysroot" -D__EMSCRIPTEN__ -isystem "$sysroot/include/compat"
