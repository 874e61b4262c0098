// The pictures the program must show, drawn in the test's own process by the
// program's own renderer on the same OpenGL, and read back before they are
// presented.
#pragma once

#include "camera.h"
#include "image.h"

namespace e2e {

// The program's frame drawn in the test's own window from `view` at the
// given size.
Image referenceFrame(const CameraState& view, int width, int height);
// The same in the current GLUT window, which must be at least that large.
Image frameInCurrentWindow(const CameraState& view, int width, int height);

}  // namespace e2e
