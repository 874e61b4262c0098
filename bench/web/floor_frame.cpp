// The program's frame without the page around it, for the floors of the
// page's frame (bench/profile_web.mjs): linked against OpenGL calls that do
// nothing (no_op_opengl.cpp), or against the web layer over a WebGL that does
// nothing (no_op_webgl.cpp). The page's script calls floorFrame once an
// animation frame, as the page's GLUT calls the display callback; each frame
// turns the camera a little first, as a walk does.
#include <emscripten/emscripten.h>

#include "controls.h"
#include "opengl.h"
#include "reshape.h"
#include "scene.h"
#include "window_settings.h"

extern "C" EMSCRIPTEN_KEEPALIVE void floorFrame()
{
    applySpecialKey(inputCode::keyLeft);
    displayFrame();
}

int main()
{
    reshapeWindow(programWindow::width, programWindow::height);
    return 0;
}
