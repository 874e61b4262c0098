// The walk-through with one fault, for the page's tests: its first frame
// enables a capability that OpenGL does not have, so that the page has an
// error of the program's own calls to report, and none after.
#include "input_callbacks.h"
#include "opengl.h"
#include "reshape.h"
#include "scene.h"
#include "test_window.h"
#include "window_settings.h"

namespace {

constexpr GLenum noCapability = 0x1234;
bool erred = false;

void displayFrameErringOnce()
{
    if (!erred) {
        erred = true;
        glEnable(noCapability);
    }
    displayFrame();
}

}  // namespace

int main()
{
    openTestWindow(programWindow::title, programWindow::width, programWindow::height, programWindow::x,
                   programWindow::y);
    glutReshapeFunc(reshapeWindow);
    registerInputCallbacks();
    glutDisplayFunc(displayFrameErringOnce);
    glutMainLoop();
    return 0;
}
