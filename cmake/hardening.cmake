# Hardening and reproducibility for every target that takes the build options.
#
# By default the program is built as Debian builds its own packages
# (dpkg-buildflags with hardening=+all): stack protector, fortified libc
# calls where there is optimisation, stack clash protection, control-flow
# protection, format checks, read-only relocations bound at start, PIE.
# Each flag is added only where this compiler and linker accept it, so that
# a toolchain without one (Apple's linker has no -z, an Arm compiler no
# -fcf-protection) builds without it. A Windows or WebAssembly build takes
# only the format checks; MSVC has its own warnings for them.
include(CheckCompilerFlag)
include(CheckLinkerFlag)
option(WALKTHROUGH_HARDENING "Build with the hardening flags Debian builds its packages with" ON)

# Adds each flag that this compiler accepts to the build options. A flag it
# takes only to warn of it (Clang's "argument unused" for another CPU's flag)
# is not accepted.
function(walkthrough_compile_options_if_accepted)
  set(CMAKE_REQUIRED_FLAGS -Werror)
  foreach(flag IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "WALKTHROUGH_ACCEPTS${flag}" accepted)
    check_compiler_flag(CXX "${flag}" ${accepted})
    if(${accepted})
      target_compile_options(walkthrough_build_options INTERFACE ${flag})
    endif()
  endforeach()
endfunction()

if(NOT MSVC)
  target_compile_options(walkthrough_build_options INTERFACE -Wformat -Werror=format-security)
endif()
if(WALKTHROUGH_HARDENING AND NOT WIN32 AND NOT EMSCRIPTEN)
  walkthrough_compile_options_if_accepted(-fstack-protector-strong -fstack-clash-protection -fcf-protection
                                          -mbranch-protection=standard)
  target_compile_options(walkthrough_build_options INTERFACE
                         $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
  foreach(flag IN ITEMS relro now)
    check_linker_flag(CXX "LINKER:-z,${flag}" WALKTHROUGH_LINKER_ACCEPTS_Z_${flag})
    if(WALKTHROUGH_LINKER_ACCEPTS_Z_${flag})
      target_link_options(walkthrough_build_options INTERFACE "LINKER:-z,${flag}")
    endif()
  endforeach()
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
endif()

# With SOURCE_DATE_EPOCH set, as reproducible-builds builders set it, the
# build's own folders are mapped away, so that two builds of the same source
# in two places give the same bytes. (Dates come from SOURCE_DATE_EPOCH: the
# compiler, gzip -n and CPack take it from the environment.)
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  target_compile_options(walkthrough_build_options INTERFACE -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
                         -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
endif()
