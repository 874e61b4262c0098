#!/usr/bin/env bash
# Builds the Windows program from Linux: MinGW-w64, freeglut from Debian's own
# source package built as a static library, and the project's CMake with
# cmake/mingw-w64-x86_64.cmake. Leaves build-windows/walkthrough-<version>-win64.zip,
# what it holds in build-windows/unzipped for the tests under Wine, and the
# installer, build-windows/walkthrough-<version>-win64-setup.exe (makensis).
# Run as root (or with sudo) on Debian 12 or 13, where its archive serves source packages; nothing
# comes from outside Debian's archive.
set -eu
cd "$(dirname "$0")/.."
top=$PWD
out=$top/build-windows
toolchain=$top/cmake/mingw-w64-x86_64.cmake

# nsis makes the installer; icoutils' wrestool and icotool are for the tests.
bash tools/install-deps.sh gcc-mingw-w64-x86-64 g++-mingw-w64-x86-64 wine wine64 zip unzip cmake dpkg-dev xvfb xauth \
    nsis icoutils

# Dates from the changelog, as the Debian package takes them: strip stamps a
# Windows program with the time it runs unless this is set, and the zip and
# the installer each strip their own copy.
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(dpkg-parsechangelog -l data/changelog -S Timestamp)}
export SOURCE_DATE_EPOCH

bash tools/add-deb-src.sh

# freeglut, static, for x86_64-w64-mingw32. FREEGLUT_REPLACE_GLUT installs
# GL/glut.h beside GL/freeglut.h, as on Linux.
freeglut=$out/freeglut
if [ ! -f "$freeglut/lib/libglut.a" ]; then
    rm -rf "$out/freeglut-source"
    mkdir -p "$out/freeglut-source"
    (cd "$out/freeglut-source" && apt-get source -qq freeglut)
    sourceDir=$(find "$out/freeglut-source" -mindepth 1 -maxdepth 1 -type d -name 'freeglut-*' | head -n1)
    cmake -S "$sourceDir" -B "$out/freeglut-build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$freeglut" -DFREEGLUT_BUILD_SHARED_LIBS=OFF -DFREEGLUT_BUILD_STATIC_LIBS=ON \
        -DFREEGLUT_BUILD_DEMOS=OFF -DFREEGLUT_REPLACE_GLUT=ON >/dev/null
    cmake --build "$out/freeglut-build" -j2 >/dev/null
    cmake --install "$out/freeglut-build" >/dev/null
fi

cmake -S . -B "$out/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$freeglut" -DWALKTHROUGH_TESTS=OFF -DWALKTHROUGH_WERROR=ON
cmake --build "$out/build" -j2
rm -f "$out"/walkthrough-*-win64.zip "$out"/walkthrough-*-win64-setup.exe
(cd "$out/build" && cpack -G "ZIP;NSIS" -B "$out" >/dev/null)
rm -rf "$out/_CPack_Packages" "$out/unzipped"
zip=$(ls "$out"/walkthrough-*-win64.zip)
unzip -q -j "$zip" -d "$out/unzipped"
echo "$zip"
ls "$out"/walkthrough-*-win64-setup.exe
