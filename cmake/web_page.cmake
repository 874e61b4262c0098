# How a program built by Emscripten becomes one self-contained page, with the
# scripts of tools/web-page.
find_program(NODE_EXECUTABLE NAMES node nodejs REQUIRED)
set(WALKTHROUGH_WEB_PAGE_TOOLS ${CMAKE_CURRENT_LIST_DIR}/../tools/web-page)
cmake_path(NORMAL_PATH WALKTHROUGH_WEB_PAGE_TOOLS)
# Terser, which minifies the page's scripts (minify_page.mjs), from package-lock.json.
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/node_modules/terser/package.json)
  message(FATAL_ERROR "The web page needs the Node packages that package-lock.json names (Terser): install them "
                      "with `bash tools/install-deps.sh nodejs` (or `npm ci`).")
endif()

# `target` becomes NAME.html around the page `shell`: the WebAssembly and its
# JavaScript inside the page (SINGLE_FILE), optimised for size (build
# MinSizeRel), with a fixed memory and no JavaScript made at run time; then
# the style and scripts that `shell` names beside it put inside it
# (inline_page.mjs), its scripts minified by Terser (Debian's Emscripten has
# no Closure Compiler to shorten their names), and the page sealed by its
# Content-Security-Policy. The WebAssembly is compiled at once from the page
# itself: compiled asynchronously, Emscripten would first try to fetch it.
# Debian's Emscripten 3.1.6 cannot minify HTML, hence MINIFY_HTML=0. The
# program allocates nothing itself, so the runtime's few records come from a
# fixed block (runtime_memory.cpp) in place of an allocator.
# Linked for size (-Oz), without what nothing here uses of Emscripten's
# runtime: the WebGL extensions it turns on by default (the pipeline asks for
# none), the GL errors it records of its own (the pipeline keeps its own and
# hands WebGL nothing it refuses), its pools of arrays for glUniform (the
# pipeline calls none: webgl_page.js hands WebGL its states), calls put off until a user's gesture (fullscreen,
# pointer lock), a decoder of UTF-8 for browsers without TextDecoder, a
# wrapper of the canvas's getContext against Safari's handing back a
# canvas's first context whatever version is asked (the page only ever asks
# for WebGL 1), and whatever Module holds besides what the page's launch.js
# gives it. Sines, cosines and tangents are the browser's Math functions
# (JS_MATH) rather than the C library's compiled in: the camera rounds its
# sines and cosines to single precision, where the two agree (as they do
# for hundreds of millions of angles within 8 radians of 0). Built for
# profiling (WALKTHROUGH_WEB_PROFILE), its functions keep their names.
function(walkthrough_web_page target shell)
  # The files that the shell names, to be inlined from beside it.
  cmake_path(GET shell PARENT_PATH folder)
  file(STRINGS ${shell} inlined REGEX "<link rel=\"stylesheet\" href=\"|<script src=\"")
  list(TRANSFORM inlined REPLACE ".*(href|src)=\"([^\"]+)\".*" "${folder}/\\2")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${shell})
  # Linked again when the shell, what it names or the scripts that finish the page change.
  set(tools ${WALKTHROUGH_WEB_PAGE_TOOLS})
  set_target_properties(${target} PROPERTIES SUFFIX .html LINK_DEPENDS
                        "${shell};${inlined};${tools}/inline_page.mjs;${tools}/minify_page.mjs;${tools}/seal_page.mjs")
  target_link_options(${target} PRIVATE "SHELL:--shell-file ${shell}" -sSINGLE_FILE=1 -sWASM_ASYNC_COMPILATION=0 -sMINIFY_HTML=0
                      -sENVIRONMENT=web -sDYNAMIC_EXECUTION=0 -sINITIAL_MEMORY=1MB -sTOTAL_STACK=256KB
                      -sFILESYSTEM=0 -sMALLOC=none -Oz -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
                      -sGL_TRACK_ERRORS=0 -sGL_POOL_TEMP_BUFFERS=0 -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0
                      -sTEXTDECODER=2 -sGL_WORKAROUND_SAFARI_GETCONTEXT_BUG=0 -sJS_MATH=1
                      -sINCOMING_MODULE_JS_API=[canvas,print,printErr]
                      $<$<BOOL:${WALKTHROUGH_WEB_PROFILE}>:--profiling-funcs>)
  add_custom_command(TARGET ${target} POST_BUILD
                     COMMAND ${NODE_EXECUTABLE} ${tools}/inline_page.mjs $<TARGET_FILE:${target}> ${folder}
                     COMMAND ${NODE_EXECUTABLE} ${tools}/minify_page.mjs $<TARGET_FILE:${target}>
                             $<$<BOOL:${WALKTHROUGH_WEB_PROFILE}>:--keep-names>
                     COMMAND ${NODE_EXECUTABLE} ${tools}/seal_page.mjs $<TARGET_FILE:${target}>
                     VERBATIM)
endfunction()
