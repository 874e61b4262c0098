# Hardening and reproducibility for every target that takes the build options.
#
# By default the program is built as Debian builds its own packages
# (dpkg-buildflags with hardening=+all): stack protector, fortified libc
# calls where there is optimisation, stack clash protection, control-flow
# protection, format checks, read-only relocations bound at start, PIE.
# These are ELF flags; a Windows or WebAssembly build takes only the format checks.
option(WALKTHROUGH_HARDENING "Build with the hardening flags Debian builds its packages with" ON)
target_compile_options(walkthrough_build_options INTERFACE -Wformat -Werror=format-security)
if(WALKTHROUGH_HARDENING AND NOT WIN32 AND NOT EMSCRIPTEN)
  target_compile_options(walkthrough_build_options INTERFACE -fstack-protector-strong -fstack-clash-protection
                         $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2>)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|i[3-6]86)$")
    target_compile_options(walkthrough_build_options INTERFACE -fcf-protection)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    target_compile_options(walkthrough_build_options INTERFACE -mbranch-protection=standard)
  endif()
  target_link_options(walkthrough_build_options INTERFACE -Wl,-z,relro,-z,now)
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
