// The floor for start-up and memory: a GLUT program that opens the same
// window as walkthrough and draws only an empty frame. With --lit-triangle
// it also draws one lit triangle: what any program that draws at all pays
// for, since a renderer such as llvmpipe compiles its shaders at the first draw.
#include "opengl.h"
#include "window_settings.h"

#include <cstring>

namespace {

bool drawTriangle = false;

void displayEmptyFrame()
{
    glClearColor(0.6f, 0.6f, 0.6f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (drawTriangle) {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_DEPTH_TEST);
        glBegin(GL_TRIANGLES);
        glNormal3f(0.0f, 0.0f, 1.0f);
        glVertex3f(0.0f, 0.0f, -0.5f);
        glVertex3f(0.5f, 0.0f, -0.5f);
        glVertex3f(0.0f, 0.5f, -0.5f);
        glEnd();
    }
    glFlush();
    glutSwapBuffers();
}

void reshapeViewport(int width, int height) { glViewport(0, 0, width, height); }

}  // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    drawTriangle = argc > 1 && std::strcmp(argv[1], "--lit-triangle") == 0;
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(programWindow::width, programWindow::height);
    glutInitWindowPosition(programWindow::x, programWindow::y);
    glutCreateWindow(programWindow::title);
    glutReshapeFunc(reshapeViewport);
    glutDisplayFunc(displayEmptyFrame);
    glutMainLoop();
    return 0;
}
