# What every cross toolchain file here shares: the GNU compilers named by
# `toolchainPrefix` (set before this is included), and finding libraries,
# headers and CMake packages only under the target's roots. Libraries built
# for the target elsewhere (freeglut, GoogleTest) are further roots, given
# with -DCMAKE_FIND_ROOT_PATH=<prefix>; programs come from the build machine.
set(CMAKE_C_COMPILER ${toolchainPrefix}-gcc)
set(CMAKE_CXX_COMPILER ${toolchainPrefix}-g++)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${toolchainPrefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
