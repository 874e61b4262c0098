// A GLUT window of the program's kind (RGBA, double-buffered, with depth) for
// tests and the benchmark that draw in their own process. Its OpenGL context
// is current on return.
#pragma once

void openTestWindow(const char* title, int width, int height, int x, int y);
