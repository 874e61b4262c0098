// A GLUT program like walkthrough but with one fault, for the harness's own
// tests: the harness must report each at once. The argument names the fault:
//   another-title    its window has another title
//   ignores-keys     no key does anything, so Escape does not end it
//   no-frame         it draws but never presents a frame
//   ends-on-a-click  pressing a mouse button ends it, with status 3
//   tiny-window      its window is 20 by 20, so that a press meant for the
//                    program's 450 by 200 misses it
#include <cstdlib>
#include <cstring>

#include "opengl.h"
#include "test_window.h"

namespace {

void drawEmptyFrame() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void presentEmptyFrame()
{
    drawEmptyFrame();
    glutSwapBuffers();
}

void endOnClick(int /*button*/, int /*state*/, int /*x*/, int /*y*/) { std::exit(3); }

}  // namespace

int main(int argc, char** argv)
{
    const auto is = [&](const char* fault) { return argc > 1 && std::strcmp(argv[1], fault) == 0; };
    const int width = is("tiny-window") ? 20 : 450;
    const int height = is("tiny-window") ? 20 : 200;
    openTestWindow(is("another-title") ? "Deplacement de camera (copy)" : "Deplacement de camera", width, height, 50,
                   50);
    glutDisplayFunc(is("no-frame") ? drawEmptyFrame : presentEmptyFrame);
    if (is("ends-on-a-click")) {
        glutMouseFunc(endOnClick);
    }
    glutMainLoop();
    return 0;
}
