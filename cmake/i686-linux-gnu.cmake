# Cross-compiling for 32-bit x86 Linux (x87 floating point, as i686 has it)
# with Debian's i686-linux-gnu compilers. Programs are linked statically so
# that they run on an x86-64 Linux kernel as they are, or under qemu-i386.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(toolchainPrefix i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross-gnu.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
