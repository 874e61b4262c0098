/*
 * Turns key codes, button events and pointer positions into camera moves, through a table of arrow
 * keys and a small drag record. The functions that decide only read; those that apply then change
 * the camera, the record or the toggle. A drag needs a press first, since it is measured from the
 * position stored then.
 */
#include "controls.h"

#include "camera.h"

DragState dragState = {0, 0, 0, 0};
int enterToggle = 1;

namespace {

constexpr ArrowKeyRule arrowKeyRules[] = {
    {turnCamera, "turnCamera", inputCode::keyLeft, +arrowTurn},
    {stepCamera, "stepCamera", inputCode::keyUp, +arrowStep},
    {turnCamera, "turnCamera", inputCode::keyRight, -arrowTurn},
    {stepCamera, "stepCamera", inputCode::keyDown, -arrowStep},
};

}  // namespace

KeyAction keyAction(unsigned char key)
{
    switch (key) {
    case inputCode::escape:
        return KeyAction::quit;
    case inputCode::enter:
        return KeyAction::redraw;
    default:
        return KeyAction::none;
    }
}

KeyAction applyKey(unsigned char key)
{
    const KeyAction action = keyAction(key);
    if (action == KeyAction::redraw) {
        enterToggle = enterToggle == 0 ? 1 : 0;
    }
    return action;
}

const ArrowKeyRule* arrowKeyRule(int key)
{
    for (const ArrowKeyRule& arrow : arrowKeyRules) {
        if (arrow.key == key) {
            return &arrow;
        }
    }
    return nullptr;
}

bool applySpecialKey(int key)
{
    const ArrowKeyRule* arrow = arrowKeyRule(key);
    if (arrow == nullptr) {
        return false;
    }
    arrow->rule(arrow->amount);
    return true;
}

void applyMouseButton(int button, int state, int x, int y)
{
    // Stored for every button: pressing another one while the left is held stops the drag until
    // the left is pressed again.
    dragState.lastButton = button;
    dragState.lastX = x;
    dragState.lastY = y;
    if (state == inputCode::pressed) {
        dragState.buttonDown = 1;
    } else if (state == inputCode::released) {
        dragState.buttonDown = 0;
    }
}

bool motionWalks() { return dragState.lastButton == inputCode::leftButton && dragState.buttonDown == 1; }

// Window y grows downward, so dragging up walks forward.
DragStep dragStepTo(int x, int y) { return DragStep{x - dragState.lastX, static_cast<float>(dragState.lastY - y)}; }

bool applyMouseMotion(int x, int y)
{
    if (!motionWalks()) {
        return false;
    }
    // Measured before the record moves on, or the step would be zero. From (10, 20) to (13, 18) it
    // is dx 3 and dy 2: 0.04 forward, then a turn of 0.015 radians.
    const DragStep step = dragStepTo(x, y);
    dragCamera(step.dx, step.dy);
    dragState.lastY = y;
    dragState.lastX = x;
    return true;
}
