// GLUT's input in a page: the browser's mouse, wheel, touch and key events,
// through Emscripten's HTML5 API, become GLUT's keyboard, special, mouse and
// motion callbacks, at the pointer's place in the window's pixels. Left out:
// the passive-motion, entry and key-release callbacks, glutGetModifiers,
// glutIgnoreKeyRepeat, and more than one finger (one touch acts as the left
// button).
#include <emscripten/html5.h>

#include <cmath>

#include "glut_window.h"
#include "key_translation.h"
#include "web_opengl.h"

// The page's side (glut_page.js): where the canvas is in the viewport, in
// CSS pixels.
extern "C" void canvasOrigin(double* left, double* top);

namespace {

using glutwindow::deliver;
using glutwindow::valuesOf;

const char* const anywhere = EMSCRIPTEN_EVENT_TARGET_WINDOW;

struct InputCallbacks {
    void (*keyboard)(unsigned char, int, int);
    void (*special)(int, int, int);
    void (*mouse)(int, int, int, int);
    void (*motion)(int, int);
};

// A place in the window: pixels of the drawing buffer from its top-left corner.
struct WindowPoint {
    int x;
    int y;
};

// What the mouse and the finger have done in the window.
struct Pointer {
    int buttonsDown;     // bit n set while DOM button n, pressed in the canvas, is held
    WindowPoint latest;  // the latest pointer position
    long touch;          // the touch that acts as the left button, -1 when none
};

InputCallbacks callbacks = {};
Pointer pointer = {0, {0, 0}, -1};

void callKeyboard(void* arguments)
{
    const int* a = valuesOf(arguments);
    callbacks.keyboard(static_cast<unsigned char>(a[0]), a[1], a[2]);
}
void callSpecial(void* arguments)
{
    const int* a = valuesOf(arguments);
    callbacks.special(a[0], a[1], a[2]);
}
void callMouse(void* arguments)
{
    const int* a = valuesOf(arguments);
    callbacks.mouse(a[0], a[1], a[2], a[3]);
}
void callMotion(void* arguments)
{
    const int* a = valuesOf(arguments);
    callbacks.motion(a[0], a[1]);
}

// From page coordinates to the window's. The canvas's size is the one last
// observed, and its origin the page's: neither asks the browser for a layout.
WindowPoint windowPoint(double clientX, double clientY)
{
    double left = 0;
    double top = 0;
    canvasOrigin(&left, &top);
    const glutwindow::PixelScale scale = glutwindow::pixelScale();
    return {static_cast<int>(std::floor((clientX - left) * scale.x)),
            static_cast<int>(std::floor((clientY - top) * scale.y))};
}

// Keeps `at` as the pointer's position; true when that is somewhere else in
// the window than it was: only then is there motion, as from a window system,
// where browsers also report moves to where the pointer already is (Firefox,
// for a touch held still).
bool pointerMovedTo(WindowPoint at)
{
    const bool moved = at.x != pointer.latest.x || at.y != pointer.latest.y;
    pointer.latest = at;
    return moved;
}

EM_BOOL onKeyDown(int /*type*/, const EmscriptenKeyboardEvent* event, void* /*data*/)
{
    const keytranslation::GlutKey key = keytranslation::glutKey(event->key, event->ctrlKey != EM_FALSE);
    if (key.special != 0) {
        if (callbacks.special != nullptr) {
            deliver(ProgramCallback::special, callSpecial, {{key.special, pointer.latest.x, pointer.latest.y}});
        }
    } else if (key.character >= 0 && callbacks.keyboard != nullptr) {
        deliver(ProgramCallback::keyboard, callKeyboard, {{key.character, pointer.latest.x, pointer.latest.y}});
    }
    return keytranslation::scrollsPage(event->key) ? EM_TRUE : EM_FALSE;
}

// DOM buttons 0, 1 and 2 are GLUT's left, middle and right.
bool glutButton(int domButton) { return domButton >= 0 && domButton <= 2; }

void pressOrRelease(int button, int state)
{
    if (callbacks.mouse != nullptr) {
        deliver(ProgramCallback::mouse, callMouse, {{button, state, pointer.latest.x, pointer.latest.y}});
    }
}

void motion()
{
    if (callbacks.motion != nullptr) {
        deliver(ProgramCallback::motion, callMotion, {{pointer.latest.x, pointer.latest.y}});
    }
}

// A press in the canvas holds the mouse, as a window does: its motion and its
// release are the window's wherever the pointer goes until then.
EM_BOOL onMouseDown(int /*type*/, const EmscriptenMouseEvent* event, void* /*data*/)
{
    if (!glutButton(event->button)) {
        return EM_FALSE;
    }
    pointer.latest = windowPoint(event->clientX, event->clientY);
    pointer.buttonsDown |= 1 << event->button;
    pressOrRelease(event->button, GLUT_DOWN);
    return EM_TRUE;  // no text selection, no autoscroll
}

EM_BOOL onMouseUp(int /*type*/, const EmscriptenMouseEvent* event, void* /*data*/)
{
    if (!glutButton(event->button) || (pointer.buttonsDown & (1 << event->button)) == 0) {
        return EM_FALSE;
    }
    pointer.buttonsDown &= ~(1 << event->button);
    pointer.latest = windowPoint(event->clientX, event->clientY);
    pressOrRelease(event->button, GLUT_UP);
    return EM_TRUE;
}

EM_BOOL onMouseMove(int /*type*/, const EmscriptenMouseEvent* event, void* /*data*/)
{
    const bool moved = pointerMovedTo(windowPoint(event->clientX, event->clientY));
    if (pointer.buttonsDown == 0) {
        return EM_FALSE;  // GLUT's motion callback is for drags only
    }
    if (moved) {
        motion();
    }
    return EM_TRUE;
}

// The wheel is GLUT's buttons 3 (away from the user) and 4, a press and a
// release for each notch.
EM_BOOL onWheel(int /*type*/, const EmscriptenWheelEvent* event, void* /*data*/)
{
    if (event->deltaY == 0) {
        return EM_FALSE;
    }
    pointer.latest = windowPoint(event->mouse.clientX, event->mouse.clientY);
    const int button = event->deltaY < 0 ? 3 : 4;
    pressOrRelease(button, GLUT_DOWN);
    pressOrRelease(button, GLUT_UP);
    return EM_TRUE;
}

// One finger acts as the left button: its touch presses, drags and releases.
const EmscriptenTouchPoint* trackedTouch(const EmscriptenTouchEvent& event, bool changedOnly)
{
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& point = event.touches[i];
        if (point.identifier == pointer.touch && (!changedOnly || point.isChanged != EM_FALSE)) {
            return &point;
        }
    }
    return nullptr;
}

// A touch on the canvas is the walk-through's, with no mouse emulated for
// it; what follows it comes to the window, where other touches on the page
// keep their own way (the canvas's touch-action keeps scrolling and zooming
// off it).
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* /*data*/)
{
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        for (int i = 0; i < event->numTouches && pointer.touch < 0 && pointer.buttonsDown == 0; ++i) {
            if (event->touches[i].isChanged != EM_FALSE) {
                pointer.touch = event->touches[i].identifier;
                pointer.latest = windowPoint(event->touches[i].clientX, event->touches[i].clientY);
                pressOrRelease(GLUT_LEFT_BUTTON, GLUT_DOWN);
            }
        }
        return EM_TRUE;
    }
    const EmscriptenTouchPoint* point = trackedTouch(*event, true);
    if (point != nullptr) {
        const bool moved = pointerMovedTo(windowPoint(point->clientX, point->clientY));
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            if (moved) {
                motion();
            }
        } else {
            pointer.touch = -1;
            pressOrRelease(GLUT_LEFT_BUTTON, GLUT_UP);
        }
    }
    return EM_FALSE;
}

}  // namespace

void glutwindow::listenForInput()
{
    emscripten_set_keydown_callback(anywhere, nullptr, EM_FALSE, onKeyDown);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, onMouseDown);
    emscripten_set_mouseup_callback(anywhere, nullptr, EM_FALSE, onMouseUp);
    emscripten_set_mousemove_callback(anywhere, nullptr, EM_FALSE, onMouseMove);
    emscripten_set_wheel_callback(canvas, nullptr, EM_FALSE, onWheel);
    // A touch begins on the canvas; its moves and its end are taken at the
    // window, where no canvas's place is read for each of them.
    emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchmove_callback(anywhere, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchend_callback(anywhere, nullptr, EM_FALSE, onTouch);
    emscripten_set_touchcancel_callback(anywhere, nullptr, EM_FALSE, onTouch);
}

namespace browsergl {

void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) { callbacks.keyboard = callback; }
void glutSpecialFunc(void (*callback)(int, int, int)) { callbacks.special = callback; }
void glutMouseFunc(void (*callback)(int, int, int, int)) { callbacks.mouse = callback; }
void glutMotionFunc(void (*callback)(int, int)) { callbacks.motion = callback; }

}  // namespace browsergl
