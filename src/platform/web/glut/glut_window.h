// What GLUT's input (glut_input.cpp) takes from its window (glut_window.cpp), and
// what the window asks of the input; only these two include it.
#pragma once

#include "program_callbacks.h"

namespace glutwindow {

// The window's canvas, as the page holds it (glut_page.js says how).
constexpr const char* canvas = "#canvas";

// What an event hands the program's callback, which the matching call
// takes apart.
struct Arguments {
    int values[4];
};
const int* valuesOf(void* arguments);

// Runs the program's `callback` by `call` with `arguments`, unless the
// program has ended; the program's exit() inside it ends the walk-through.
void deliver(ProgramCallback callback, void (*call)(void*), Arguments arguments = {});

// The drawing buffer's device pixels to a CSS pixel of the canvas, across and
// down, as last observed; 1 before the canvas has a size.
struct PixelScale {
    double x;
    double y;
};
PixelScale pixelScale();

// The mouse, touch and key listeners, added once the window is made
// (glut_input.cpp).
void listenForInput();

}  // namespace glutwindow
