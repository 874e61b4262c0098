// What the program's own controls make of the input that the harness sends
// it: the same keys, buttons and pointer moves, as GLUT would hand them over,
// applied to a camera and a drag record of the model's own. A test compares
// the program's window with the renderer's picture of the model's camera.
#pragma once

#include "camera.h"
#include "controls.h"

namespace e2e {

struct InputModel {
    CameraState camera;
    DragState drag;
    int buttonsHeld = 0;          // on the X server, wherever they were pressed
    bool programGrabbed = false;  // the held buttons were first pressed in the program's window
};

// The model of a program that has just started.
InputModel startedModel();

// A key by its X name; false when the model does not know what GLUT makes of it.
bool modelKey(InputModel& model, const char* keysym);
// A button pressed or released with the pointer at (x, y) in the window's
// coordinates; the press reaches the program only inside its window, unless
// it holds a button already.
void modelButton(InputModel& model, int number, bool press, int x, int y, bool inWindow);
// The pointer moved to (x, y): a drag step for the program while it holds a button.
void modelMotion(InputModel& model, int x, int y);

}  // namespace e2e
