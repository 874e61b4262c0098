# Finds OpenGL, GLU and GLUT and gives GLUT as GLUT::GLUT.
#
# On Windows, freeglut's own CMake package comes first, as vcpkg, MSYS2 and a
# plain freeglut build install it; a static freeglut brings its FREEGLUT_STATIC
# define and its system libraries with it. Elsewhere, and failing that,
# CMake's FindGLUT (the Linux distributions' freeglut, Apple's framework).
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
if(NOT TARGET OpenGL::GLU)
  message(FATAL_ERROR "GLU was not found. Install it: on Debian and Ubuntu `apt-get install libglu1-mesa-dev`.")
endif()

if(WIN32)
  find_package(FreeGLUT CONFIG QUIET)
  foreach(freeglut FreeGLUT::freeglut FreeGLUT::freeglut_static)
    if(TARGET ${freeglut} AND NOT TARGET GLUT::GLUT)
      add_library(GLUT::GLUT ALIAS ${freeglut})
      message(STATUS "Found GLUT: ${freeglut} from ${FreeGLUT_DIR}")
    endif()
  endforeach()
endif()

if(NOT TARGET GLUT::GLUT)
  find_package(GLUT)
  if(NOT GLUT_FOUND)
    message(FATAL_ERROR "GLUT was not found. Install freeglut:\n"
            "  Debian, Ubuntu: apt-get install freeglut3-dev\n"
            "  MSYS2: pacman -S mingw-w64-ucrt-x86_64-freeglut\n"
            "  vcpkg: vcpkg install freeglut\n"
            "  macOS: Apple's GLUT framework comes with the Xcode tools, or brew install freeglut\n"
            "and give its prefix in CMAKE_PREFIX_PATH if CMake does not look there.")
  endif()
  # A static freeglut found without its package: an archive that is not an
  # import library (.dll.a) needs what the package would have brought.
  if(WIN32 AND (GLUT_glut_LIBRARY MATCHES "static" OR
                (GLUT_glut_LIBRARY MATCHES "\\.a$" AND NOT GLUT_glut_LIBRARY MATCHES "\\.dll\\.a$")))
    set_property(TARGET GLUT::GLUT APPEND PROPERTY INTERFACE_COMPILE_DEFINITIONS FREEGLUT_STATIC)
    set_property(TARGET GLUT::GLUT APPEND PROPERTY INTERFACE_LINK_LIBRARIES OpenGL::GL winmm gdi32)
  endif()
endif()
