#!/usr/bin/env bash
# Builds the camera rules and the controls with their unit tests (no GL
# needed) with each compiler and CPU the program is meant for, and runs them:
# the exactness tests among them hold every rounding of the rules to the bit.
#   GCC -O0 and -O3 (Release), Clang, GCC for x86-64-v3 (when this CPU has it),
#   GCC for i386 (x87) run natively where the kernel can, GCC for arm64 run
#   under qemu-user, and Emscripten's WebAssembly, as the web page runs them,
#   under Node.
# The cross builds link statically; their GoogleTest is built from Debian's
# sources in /usr/src/googletest. Installs what is missing (apt-get, as root
# or through sudo).
set -eu
cd "$(dirname "$0")/.."
top=$PWD
out=$top/build-toolchains

bash tools/install-deps.sh cmake g++ clang googletest g++-i686-linux-gnu g++-aarch64-linux-gnu qemu-user emscripten nodejs
# Debian's emcc runs its JavaScript tools with Debian's Node modules.
export NODE_PATH=/usr/share/nodejs

rulesOnly=(-DWALKTHROUGH_RULES_ONLY=ON -DWALKTHROUGH_WERROR=ON)

# name, then the configure arguments.
run() {
    local name=$1
    shift
    echo "== $name"
    cmake -S . -B "$out/$name" "${rulesOnly[@]}" "$@" >"$out/$name.log" 2>&1 || { cat "$out/$name.log"; return 1; }
    cmake --build "$out/$name" -j2 >>"$out/$name.log" 2>&1 || { cat "$out/$name.log"; return 1; }
    ctest --test-dir "$out/$name" --output-on-failure -j2 | tail -n 3
    [ "${PIPESTATUS[0]}" -eq 0 ]
}

# GoogleTest for a cross target, from Debian's sources, installed where the
# toolchain file's find root can take it: target name, toolchain file, then
# any other configure arguments.
crossGoogleTest() {
    local target=$1
    local toolchain=$2
    shift 2
    local prefix=$out/googletest-$target
    if [ ! -f "$prefix/lib/cmake/GTest/GTestConfig.cmake" ]; then
        cmake -S /usr/src/googletest -B "$out/googletest-$target-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_GMOCK=OFF "$@" >/dev/null
        cmake --build "$out/googletest-$target-build" -j2 >/dev/null
        cmake --install "$out/googletest-$target-build" >/dev/null
    fi
    echo "$prefix"
}

mkdir -p "$out"
failed=()
run gcc-O0 -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS=-O0 || failed+=(gcc-O0)
run gcc-O3 -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release || failed+=(gcc-O3)
run clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo || failed+=(clang)
if grep -qw avx2 /proc/cpuinfo && grep -qw fma /proc/cpuinfo; then
    run gcc-x86-64-v3 -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-march=x86-64-v3 ||
        failed+=(gcc-x86-64-v3)
else
    echo "== gcc-x86-64-v3: this CPU lacks AVX2 or FMA, so it cannot run that build"
fi
# A kernel without 32-bit support (some containers) cannot run i386 programs
# itself; qemu-user then runs them, x87 and all.
echo 'int main(void) { return 0; }' >"$out/probe.c"
i686-linux-gnu-gcc -static "$out/probe.c" -o "$out/probe-i686"
i686Runner=()
if ! "$out/probe-i686" 2>/dev/null; then
    echo "(this kernel does not run i386 programs: they run under qemu-i386)"
    i686Runner=(-DCMAKE_CROSSCOMPILING_EMULATOR=qemu-i386)
fi
googletest=$(crossGoogleTest i686-linux-gnu "$top/cmake/i686-linux-gnu.cmake")
run gcc-i686-linux-gnu -DCMAKE_TOOLCHAIN_FILE="$top/cmake/i686-linux-gnu.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_FIND_ROOT_PATH="$googletest" "${i686Runner[@]}" || failed+=(gcc-i686-linux-gnu)
googletest=$(crossGoogleTest aarch64-linux-gnu "$top/cmake/aarch64-linux-gnu.cmake")
run gcc-aarch64-linux-gnu -DCMAKE_TOOLCHAIN_FILE="$top/cmake/aarch64-linux-gnu.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_FIND_ROOT_PATH="$googletest" || failed+=(gcc-aarch64-linux-gnu)
# WebAssembly, optimised as the page is. Node 20's fetch cannot read a file
# path, which this Emscripten's loader would try first.
emscripten=$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake
googletest=$(crossGoogleTest wasm32-emscripten "$emscripten" -Dgtest_disable_pthreads=ON)
run emscripten-wasm32 -DCMAKE_TOOLCHAIN_FILE="$emscripten" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_FIND_ROOT_PATH="$googletest" -DCMAKE_EXE_LINKER_FLAGS=-sALLOW_MEMORY_GROWTH=1 \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" || failed+=(emscripten-wasm32)

if [ ${#failed[@]} -gt 0 ]; then
    echo "FAILED: ${failed[*]}" >&2
    exit 1
fi
echo "every toolchain gives the rules exactly"
