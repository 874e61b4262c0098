// OpenGL, GLU and GLUT, wherever the platform keeps them. The GLUT header
// brings in OpenGL's and GLU's (and, on Windows, what they need first).
#pragma once

#if defined(__EMSCRIPTEN__)
#include "web/web_opengl.h"  // the program's own, over WebGL
#elif defined(__APPLE__)
// Apple's OpenGL still works but warns on every call.
#define GL_SILENCE_DEPRECATION
#if __has_include(<GL/glut.h>)
#include <GL/glut.h>  // freeglut, as Homebrew installs it
#else
#include <GLUT/glut.h>  // Apple's GLUT framework
#endif
#elif __has_include(<GL/glut.h>)
#include <GL/glut.h>
#else
#include <GL/freeglut.h>  // freeglut installed without its GLUT-named header
#endif
