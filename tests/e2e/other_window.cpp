// A GLUT program like walkthrough but with another title, for the harness's
// own tests: it must find this window and fail on its title.
#include "opengl.h"
#include "test_window.h"

namespace {

void drawEmptyFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

}  // namespace

int main()
{
    openTestWindow("Deplacement de camera (copy)", 450, 200, 50, 50);
    glutDisplayFunc(drawEmptyFrame);
    glutMainLoop();
    return 0;
}
