// Random sequences of key, special-key, button and motion events through the
// controls and the camera rules, checking after each event that only the
// fields the event may change have changed, that a frame is asked for exactly
// when it should be, and that every value stays finite.
//
// Input: records of one opcode byte followed by its operands.
//   0 key       one byte: the key
//   1 special   one byte: the GLUT special-key code
//   2 button    two signed bytes (button, state), then x and y as 16-bit ints
//   3 motion    x and y as 16-bit ints
// Coordinates are 16-bit because that is all the X protocol carries.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "camera.h"
#include "controls.h"

namespace {

struct Reader {
    const std::uint8_t* data;
    std::size_t size;

    bool take(void* out, std::size_t count)
    {
        if (size < count) {
            return false;
        }
        std::memcpy(out, data, count);
        data += count;
        size -= count;
        return true;
    }
};

void check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

bool sameCamera(const CameraState& a, const CameraState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameDrag(const DragState& a, const DragState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool finiteCamera()
{
    return std::isfinite(camera.x) && std::isfinite(camera.z) && std::isfinite(camera.heading) &&
           camera.eyeHeight == 0.5f && camera.fieldOfView == 60.0f;
}

bool isArrow(int key)
{
    return key == inputCode::keyLeft || key == inputCode::keyUp || key == inputCode::keyRight ||
           key == inputCode::keyDown;
}

void keyEvent(unsigned char key)
{
    const CameraState camera0 = camera;
    const DragState drag0 = dragState;
    const int toggle0 = enterToggle;
    const KeyAction action = applyKey(key);
    check(sameCamera(camera, camera0) && sameDrag(dragState, drag0));
    check(action == (key == inputCode::escape  ? KeyAction::quit
                     : key == inputCode::enter ? KeyAction::redraw
                                               : KeyAction::none));
    check(enterToggle == (key == inputCode::enter ? 1 - toggle0 : toggle0));
}

void specialEvent(int key)
{
    const CameraState camera0 = camera;
    const DragState drag0 = dragState;
    const bool frame = applySpecialKey(key);
    check(frame == isArrow(key));
    check(sameDrag(dragState, drag0));
    if (key == inputCode::keyLeft || key == inputCode::keyRight) {
        check(camera.x == camera0.x && camera.z == camera0.z);
    } else if (!frame) {
        check(sameCamera(camera, camera0));
    } else {
        check(camera.heading == camera0.heading);
    }
}

void buttonEvent(int button, int state, int x, int y)
{
    const CameraState camera0 = camera;
    const DragState drag0 = dragState;
    applyMouseButton(button, state, x, y);
    check(sameCamera(camera, camera0));
    check(dragState.lastButton == button && dragState.lastX == x && dragState.lastY == y);
    check(dragState.buttonDown == (state == inputCode::pressed    ? 1
                                   : state == inputCode::released ? 0
                                                                  : drag0.buttonDown));
}

void motionEvent(int x, int y)
{
    const CameraState camera0 = camera;
    const DragState drag0 = dragState;
    const bool dragging = drag0.lastButton == inputCode::leftButton && drag0.buttonDown == 1;
    const bool frame = applyMouseMotion(x, y);
    check(frame == dragging);
    if (!dragging) {
        check(sameCamera(camera, camera0) && sameDrag(dragState, drag0));
        return;
    }
    check(dragState.lastX == x && dragState.lastY == y);
    check(dragState.lastButton == drag0.lastButton && dragState.buttonDown == drag0.buttonDown);
    // No horizontal movement, no turn; no vertical movement, no walk.
    if (x == drag0.lastX) {
        check(camera.heading == camera0.heading);
    }
    if (y == drag0.lastY) {
        check(camera.x == camera0.x && camera.z == camera0.z);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const CameraState startCamera = camera;
    camera = startCamera;
    dragState = DragState{0, 0, 0, 0};
    enterToggle = 1;

    Reader in{data, size};
    std::uint8_t opcode = 0;
    while (in.take(&opcode, 1)) {
        std::uint8_t key = 0;
        std::int8_t button = 0;
        std::int8_t state = 0;
        std::int16_t x = 0;
        std::int16_t y = 0;
        switch (opcode % 4) {
        case 0:
            if (!in.take(&key, 1)) {
                return 0;
            }
            keyEvent(key);
            break;
        case 1:
            if (!in.take(&key, 1)) {
                return 0;
            }
            specialEvent(key);
            break;
        case 2:
            if (!in.take(&button, 1) || !in.take(&state, 1) || !in.take(&x, 2) || !in.take(&y, 2)) {
                return 0;
            }
            buttonEvent(button, state, x, y);
            break;
        default:
            if (!in.take(&x, 2) || !in.take(&y, 2)) {
                return 0;
            }
            motionEvent(x, y);
            break;
        }
        check(finiteCamera());
    }
    return 0;
}
