/*
 * Hands glutInit a made-up one-entry argument list, so callers need no main arguments, then opens
 * the window they describe.
 */
#include "test_window.h"

#include "opengl.h"

void openTestWindow(const char* title, int width, int height, int x, int y)
{
    int argc = 1;
    char name[] = "walkthrough-test";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(width, height);
    glutInitWindowPosition(x, y);
    glutCreateWindow(title);
}
