# Cross-compiling for 64-bit Arm Linux with Debian's aarch64-linux-gnu
# compilers. Programs are linked statically and run under qemu-user with no
# target libraries installed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(toolchainPrefix aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross-gnu.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
