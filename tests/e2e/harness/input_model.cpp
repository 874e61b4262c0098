#include "input_model.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "opengl.h"

namespace e2e {

namespace {

// The program's records as they are before any input: initialised
// statically, so they hold their first values when this is.
const CameraState startCamera = camera;
const DragState startDrag = dragState;

// What GLUT hands the program for a key: a special key's code, or a character.
struct GlutKey {
    const char* keysym;
    int special;  // 0 for a character
    unsigned char character;
};

constexpr GlutKey namedKeys[] = {
    {"Left", GLUT_KEY_LEFT, 0},
    {"Up", GLUT_KEY_UP, 0},
    {"Right", GLUT_KEY_RIGHT, 0},
    {"Down", GLUT_KEY_DOWN, 0},
    {"Prior", GLUT_KEY_PAGE_UP, 0},
    {"Next", GLUT_KEY_PAGE_DOWN, 0},
    {"Home", GLUT_KEY_HOME, 0},
    {"End", GLUT_KEY_END, 0},
    {"Insert", GLUT_KEY_INSERT, 0},
    {"space", 0, ' '},
    {"Tab", 0, '\t'},
    {"BackSpace", 0, '\b'},
    {"Return", 0, '\r'},
    {"Escape", 0, '\033'},
    {"Delete", 0, '\177'},
};

// Runs one of the controls on the model's records in place of the program's.
template <typename Control>
void onModel(InputModel& model, Control control)
{
    const CameraState heldCamera = camera;
    const DragState heldDrag = dragState;
    camera = model.camera;
    dragState = model.drag;
    control();
    model.camera = camera;
    model.drag = dragState;
    camera = heldCamera;
    dragState = heldDrag;
}

}  // namespace

InputModel startedModel()
{
    InputModel model;
    model.camera = startCamera;
    model.drag = startDrag;
    return model;
}

bool modelKey(InputModel& model, const char* keysym)
{
    // F1 to F12, GLUT's special keys 1 to 12.
    int function = 0;
    char rest = 0;
    if (std::sscanf(keysym, "F%d%c", &function, &rest) == 1 && function >= 1 && function <= 12) {
        onModel(model, [&] { (void)applySpecialKey(GLUT_KEY_F1 + function - 1); });
        return true;
    }
    for (const GlutKey& key : namedKeys) {
        if (std::strcmp(key.keysym, keysym) == 0) {
            onModel(model,
                    [&] { key.special != 0 ? (void)applySpecialKey(key.special) : (void)applyKey(key.character); });
            return true;
        }
    }
    // A lower-case letter or a digit is its own character.
    const bool plain =
        std::strlen(keysym) == 1 && ((keysym[0] >= 'a' && keysym[0] <= 'z') || (keysym[0] >= '0' && keysym[0] <= '9'));
    if (plain) {
        onModel(model, [&] { (void)applyKey(static_cast<unsigned char>(keysym[0])); });
    }
    return plain;
}

void modelButton(InputModel& model, int number, bool press, int x, int y, bool inWindow)
{
    if (press && model.buttonsHeld == 0) {
        model.programGrabbed = inWindow;
    }
    if (model.programGrabbed) {
        // GLUT numbers the buttons from 0.
        onModel(model, [&] { applyMouseButton(number - 1, press ? GLUT_DOWN : GLUT_UP, x, y); });
    }
    model.buttonsHeld = std::max(0, model.buttonsHeld + (press ? 1 : -1));
}

void modelMotion(InputModel& model, int x, int y)
{
    // Without a button held GLUT has no callback for the motion.
    if (model.programGrabbed && model.buttonsHeld > 0) {
        onModel(model, [&] { (void)applyMouseMotion(x, y); });
    }
}

}  // namespace e2e
