// The walk-through: one window, a camera over a checkered floor among pillars.
#include "input_callbacks.h"
#include "opengl.h"
#include "reshape.h"
#include "scene.h"
#include "window_settings.h"

int main(int argc, char** argv)
{
    // GLUT reads its own options (-display, -geometry, ...); the program reads none.
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    // Requested after glutInit, so they win over any -geometry option.
    glutInitWindowSize(programWindow::width, programWindow::height);
    glutInitWindowPosition(programWindow::x, programWindow::y);
    glutCreateWindow(programWindow::title);
    glutReshapeFunc(reshapeWindow);
    registerInputCallbacks();
    glutDisplayFunc(displayFrame);
    glutMainLoop();
    return 0;
}
