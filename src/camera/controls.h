// What the keyboard and the mouse do to the camera. The apply* functions hold
// the whole logic and say whether a new frame is wanted; the GLUT callbacks
// (input_callbacks.h) forward to them.
#pragma once

// The mouse button state remembered between events: one button only, the
// button of the latest button event, whichever it was.
struct DragState {
    int lastButton;  // GLUT button number of the latest button event
    int buttonDown;  // 1 after a press, 0 after a release
    int lastX;       // x of the latest button event or applied drag step
    int lastY;       // y likewise
};

extern DragState dragState;  // NOLINT(bugprone-dynamic-static-initializers): constant-initialised where defined

// Flipped by Enter and read by nothing: the frame keeps lighting on.
extern int enterToggle;  // NOLINT(bugprone-dynamic-static-initializers): constant-initialised where defined

enum class KeyAction { none, redraw, quit };

KeyAction applyKey(unsigned char key);
bool applySpecialKey(int key);
void applyMouseButton(int button, int state, int x, int y);
bool applyMouseMotion(int x, int y);

// What an input would do, without doing it: the apply* functions decide by
// these, so that whatever tells of an input tells what they do.
KeyAction keyAction(unsigned char key);

// The camera rule an arrow key applies and its argument; nullptr for any
// other special key.
struct ArrowKeyRule {
    void (*rule)(float amount);
    const char* ruleName;
    int key;
    float amount;
};
const ArrowKeyRule* arrowKeyRule(int key);

// Whether motion walks now: the latest button event was a press of the left button.
bool motionWalks();

// The dragCamera arguments of motion to (x, y) from the latest event's position.
struct DragStep {
    int dx;
    float dy;
};
DragStep dragStepTo(int x, int y);

// Key, button and state codes, the values GLUT delivers.
namespace inputCode {
constexpr unsigned char escape = 27;
constexpr unsigned char enter = 13;
constexpr int keyLeft = 100;
constexpr int keyUp = 101;
constexpr int keyRight = 102;
constexpr int keyDown = 103;
constexpr int leftButton = 0;
constexpr int pressed = 0;
constexpr int released = 1;
}  // namespace inputCode
