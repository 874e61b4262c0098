# Cross-compiling for 64-bit Windows with Debian's MinGW-w64.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(toolchainPrefix x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/cross-gnu.cmake)
set(CMAKE_RC_COMPILER ${toolchainPrefix}-windres)
