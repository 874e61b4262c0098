#include "controls.h"

#include "camera.h"

DragState dragState = {0, 0, 0, 0};
int enterToggle = 1;

KeyAction applyKey(unsigned char key)
{
    switch (key) {
    case inputCode::escape:
        return KeyAction::quit;
    case inputCode::enter:
        enterToggle = enterToggle == 0 ? 1 : 0;
        return KeyAction::redraw;
    default:
        return KeyAction::none;
    }
}

bool applySpecialKey(int key)
{
    switch (key) {
    case inputCode::keyLeft:
        turnCamera(+arrowTurn);
        return true;
    case inputCode::keyUp:
        stepCamera(+arrowStep);
        return true;
    case inputCode::keyRight:
        turnCamera(-arrowTurn);
        return true;
    case inputCode::keyDown:
        stepCamera(-arrowStep);
        return true;
    default:
        return false;
    }
}

void applyMouseButton(int button, int state, int x, int y)
{
    dragState.lastButton = button;
    dragState.lastX = x;
    dragState.lastY = y;
    if (state == inputCode::pressed) {
        dragState.buttonDown = 1;
    } else if (state == inputCode::released) {
        dragState.buttonDown = 0;
    }
}

bool applyMouseMotion(int x, int y)
{
    if (dragState.lastButton != inputCode::leftButton || dragState.buttonDown != 1) {
        return false;
    }
    // Window y grows downward, so dragging up walks forward.
    const float dy = static_cast<float>(dragState.lastY - y);
    const int dx = x - dragState.lastX;
    dragCamera(dx, dy);
    dragState.lastY = y;
    dragState.lastX = x;
    return true;
}
