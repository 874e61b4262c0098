/*
 * Passes GLUT's input events to the controls and acts on their answer: a redraw is posted only
 * when they ask for one, and the quit key ends the process.
 */
#include "input_callbacks.h"

#include <cstdlib>

#include "controls.h"
#include "opengl.h"

static_assert(inputCode::keyLeft == GLUT_KEY_LEFT && inputCode::keyUp == GLUT_KEY_UP &&
                  inputCode::keyRight == GLUT_KEY_RIGHT && inputCode::keyDown == GLUT_KEY_DOWN,
              "arrow key codes must be GLUT's");
static_assert(inputCode::leftButton == GLUT_LEFT_BUTTON && inputCode::pressed == GLUT_DOWN &&
                  inputCode::released == GLUT_UP,
              "mouse codes must be GLUT's");

void handleKey(unsigned char key, int /*x*/, int /*y*/)
{
    switch (applyKey(key)) {
    case KeyAction::quit:
        // Never returns, so no break is needed before the next case.
        std::exit(0);
    case KeyAction::redraw:
        glutPostRedisplay();
        break;
    case KeyAction::none:
        break;
    }
}

void handleSpecialKey(int key, int /*x*/, int /*y*/)
{
    if (applySpecialKey(key)) {
        glutPostRedisplay();
    }
}

// Posts no redraw, because a button event changes only the drag record and not the camera.
void handleMouseButton(int button, int state, int x, int y) { applyMouseButton(button, state, x, y); }

void handleMouseMotion(int x, int y)
{
    if (applyMouseMotion(x, y)) {
        glutPostRedisplay();
    }
}

void registerInputCallbacks()
{
    glutKeyboardFunc(handleKey);
    glutMouseFunc(handleMouseButton);
    // GLUT calls this one only for motion with a button held down.
    glutMotionFunc(handleMouseMotion);
    glutSpecialFunc(handleSpecialKey);
}
