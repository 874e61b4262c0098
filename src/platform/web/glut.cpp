// GLUT in a page: the window is the page's <canvas id="canvas">, and the
// browser's events, through Emscripten's HTML5 API, become GLUT's callbacks.
// Every callback of the program runs through runProgramCallback, so that the
// program's exit() ends the walk-through cleanly wherever it is called, and
// an observer of the page's (program_callbacks.h) may watch each one.
// Left out: more than one window, menus, the idle, timer, passive-motion,
// entry and visibility callbacks, fonts, cursors, full screen and
// glutGet/glutGetModifiers; the window's position is the page's to choose.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>

#include "key_translation.h"
#include "page_start.h"
#include "program_callbacks.h"
#include "web_opengl.h"
#include "webgl_backend.h"

// The page's side (glut_page.js).
extern "C" {
// Runs `callback` with `context`; true once the program has called exit(),
// with its status.
bool runProgramCallback(void (*callback)(void*), void* context, int* status);
void setPageTitle(const char* title);
// The canvas at its first size in CSS pixels, the walk-through's own while
// it runs: no menu, no scrolling by touch, and its WebGL context asked back
// when the browser takes it away; `restored` is called once it is back.
void prepareCanvas(int width, int height, void (*restored)());
// Where the canvas is in the viewport, in CSS pixels.
void canvasOrigin(double* left, double* top);
void observeCanvasSize(void (*resized)());
// The page is told; `needs`, when not null, names what the browser lacks.
void announceProgramEnd(int status, const char* needs);
}

namespace {

constexpr const char* canvas = "#canvas";
const char* const anywhere = EMSCRIPTEN_EVENT_TARGET_WINDOW;

struct Callbacks {
    void (*reshape)(int, int);
    void (*display)();
    void (*keyboard)(unsigned char, int, int);
    void (*special)(int, int, int);
    void (*mouse)(int, int, int, int);
    void (*motion)(int, int);
};

// The one window: what was asked for it, what it is now, and what the mouse
// has done in it.
struct Window {
    int requestedWidth;
    int requestedHeight;
    bool depth;
    bool created;
    int width;  // drawing buffer, in device pixels
    int height;
    double cssWidth;  // the canvas on the page, in CSS pixels
    double cssHeight;
    long frameRequest;  // the pending animation frame, 0 when none
    bool ended;
    int buttonsDown;  // bit n set while DOM button n, pressed in the canvas, is held
    int pointerX;     // the latest pointer position, in window coordinates
    int pointerY;
    long touch;  // the touch that acts as the left button, -1 when none
};

Callbacks callbacks = {};
ProgramCallbackObserver callbackObserver = nullptr;
Window window = {300, 300, false, false, 0, 0, 0, 0, 0, false, 0, 0, 0, -1};

// What an event hands the program's callback, which the matching call below
// takes apart.
struct Arguments {
    int values[4];
};

const int* valuesOf(void* arguments) { return static_cast<const Arguments*>(arguments)->values; }

void callReshape(void* arguments)
{
    const int* a = valuesOf(arguments);
    callbacks.reshape(a[0], a[1]);
}
void callDisplay(void* /*arguments*/) { callbacks.display(); }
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

// After exit() nothing more is drawn or handled: every listener goes, and
// the page is told.
void endProgram(int status, const char* needs = nullptr)
{
    window.ended = true;
    if (window.frameRequest != 0) {
        emscripten_cancel_animation_frame(window.frameRequest);
        window.frameRequest = 0;
    }
    emscripten_html5_remove_all_event_listeners();
    announceProgramEnd(status, needs);
}

void deliver(ProgramCallback callback, void (*call)(void*), Arguments arguments = {})
{
    if (window.ended) {
        return;
    }
    if (callbackObserver != nullptr) {
        callbackObserver(callback, CallbackPhase::before, arguments.values);
    }
    int status = 0;
    if (runProgramCallback(call, &arguments, &status)) {
        endProgram(status);
    } else if (callbackObserver != nullptr) {
        callbackObserver(callback, CallbackPhase::after, arguments.values);
    }
}

// A frame drawn while the context is lost would be lost too; the frame
// comes once the context is back.
void drawFrame()
{
    if (callbacks.display != nullptr && !webgl::contextLost()) {
        deliver(ProgramCallback::display, callDisplay);
    }
}

EM_BOOL onAnimationFrame(double /*time*/, void* /*data*/)
{
    window.frameRequest = 0;
    drawFrame();
    return EM_FALSE;
}

// The drawing buffer follows the canvas's size on the page, in device
// pixels; a new size is a reshape followed at once by a frame, so that the
// resized canvas is never shown blank.
void onCanvasResized()
{
    emscripten_get_element_css_size(canvas, &window.cssWidth, &window.cssHeight);
    const double ratio = emscripten_get_device_pixel_ratio();
    const int width = static_cast<int>(std::lround(window.cssWidth * ratio));
    const int height = static_cast<int>(std::lround(window.cssHeight * ratio));
    if (window.ended || (width == window.width && height == window.height)) {
        return;
    }
    window.width = width;
    window.height = height;
    emscripten_set_canvas_element_size(canvas, width, height);
    if (callbacks.reshape != nullptr) {
        deliver(ProgramCallback::reshape, callReshape, {{width, height}});
    } else {
        glViewport(0, 0, width, height);  // GLUT's own reshape
    }
    if (window.frameRequest != 0) {
        emscripten_cancel_animation_frame(window.frameRequest);
        window.frameRequest = 0;
    }
    drawFrame();
}

// From page coordinates to the window's: pixels of the drawing buffer from
// its top-left corner. The canvas's size is the one last observed, and its
// origin the page's: neither asks the browser for a layout. True when the
// pointer is somewhere else in the window than it was: only then is there
// motion, as from a window system, where browsers also report moves to
// where the pointer already is (Firefox, for a touch held still).
bool toWindow(double clientX, double clientY)
{
    double left = 0;
    double top = 0;
    canvasOrigin(&left, &top);
    const double scaleX = window.cssWidth > 0 ? window.width / window.cssWidth : 1;
    const double scaleY = window.cssHeight > 0 ? window.height / window.cssHeight : 1;
    const int x = static_cast<int>(std::floor((clientX - left) * scaleX));
    const int y = static_cast<int>(std::floor((clientY - top) * scaleY));
    const bool moved = x != window.pointerX || y != window.pointerY;
    window.pointerX = x;
    window.pointerY = y;
    return moved;
}

EM_BOOL onKeyDown(int /*type*/, const EmscriptenKeyboardEvent* event, void* /*data*/)
{
    const keytranslation::GlutKey key = keytranslation::glutKey(event->key, event->ctrlKey != 0);
    if (key.special != 0) {
        if (callbacks.special != nullptr) {
            deliver(ProgramCallback::special, callSpecial, {{key.special, window.pointerX, window.pointerY}});
        }
    } else if (key.character >= 0 && callbacks.keyboard != nullptr) {
        deliver(ProgramCallback::keyboard, callKeyboard, {{key.character, window.pointerX, window.pointerY}});
    }
    return keytranslation::scrollsPage(event->key) ? EM_TRUE : EM_FALSE;
}

// DOM buttons 0, 1 and 2 are GLUT's left, middle and right.
bool glutButton(int domButton) { return domButton >= 0 && domButton <= 2; }

void pressOrRelease(int button, int state)
{
    if (callbacks.mouse != nullptr) {
        deliver(ProgramCallback::mouse, callMouse, {{button, state, window.pointerX, window.pointerY}});
    }
}

void motion()
{
    if (callbacks.motion != nullptr) {
        deliver(ProgramCallback::motion, callMotion, {{window.pointerX, window.pointerY}});
    }
}

// A press in the canvas holds the mouse, as a window does: its motion and its
// release are the window's wherever the pointer goes until then.
EM_BOOL onMouseDown(int /*type*/, const EmscriptenMouseEvent* event, void* /*data*/)
{
    if (!glutButton(event->button)) {
        return EM_FALSE;
    }
    toWindow(event->clientX, event->clientY);
    window.buttonsDown |= 1 << event->button;
    pressOrRelease(event->button, GLUT_DOWN);
    return EM_TRUE;  // no text selection, no autoscroll
}

EM_BOOL onMouseUp(int /*type*/, const EmscriptenMouseEvent* event, void* /*data*/)
{
    if (!glutButton(event->button) || (window.buttonsDown & (1 << event->button)) == 0) {
        return EM_FALSE;
    }
    window.buttonsDown &= ~(1 << event->button);
    toWindow(event->clientX, event->clientY);
    pressOrRelease(event->button, GLUT_UP);
    return EM_TRUE;
}

EM_BOOL onMouseMove(int /*type*/, const EmscriptenMouseEvent* event, void* /*data*/)
{
    const bool moved = toWindow(event->clientX, event->clientY);
    if (window.buttonsDown == 0) {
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
    toWindow(event->mouse.clientX, event->mouse.clientY);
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
        if (point.identifier == window.touch && (!changedOnly || point.isChanged != 0)) {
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
        for (int i = 0; i < event->numTouches && window.touch < 0 && window.buttonsDown == 0; ++i) {
            if (event->touches[i].isChanged != 0) {
                window.touch = event->touches[i].identifier;
                toWindow(event->touches[i].clientX, event->touches[i].clientY);
                pressOrRelease(GLUT_LEFT_BUTTON, GLUT_DOWN);
            }
        }
        return EM_TRUE;
    }
    const EmscriptenTouchPoint* point = trackedTouch(*event, true);
    if (point != nullptr) {
        const bool moved = toWindow(point->clientX, point->clientY);
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
            if (moved) {
                motion();
            }
        } else {
            window.touch = -1;
            pressOrRelease(GLUT_LEFT_BUTTON, GLUT_UP);
        }
    }
    return EM_FALSE;
}

// While the context is lost nothing is drawn, though input still moves the
// camera; once it is back, what drawing needs is made again and the camera
// drawn as it is then.
void onContextRestored()
{
    webgl::restoreContext();
    drawFrame();
}

}  // namespace

void observeProgramCallbacks(ProgramCallbackObserver observer) { callbackObserver = observer; }

namespace browsergl {

// A page has no command line; the page's own code starts here (page_start.h).
void glutInit(int* /*argc*/, char** /*argv*/) { startPage(); }

void glutInitDisplayMode(unsigned int mode) { window.depth = (mode & GLUT_DEPTH) != 0; }

void glutInitWindowSize(int width, int height)
{
    window.requestedWidth = width;
    window.requestedHeight = height;
}

// A canvas stands where the page puts it.
void glutInitWindowPosition(int /*x*/, int /*y*/) {}

int glutCreateWindow(const char* title)
{
    if (window.created) {
        return 0;
    }
    if (!webgl::createContext(canvas, window.depth)) {
        // As a GLUT that gets no OpenGL context, the program ends with a
        // failure; the page says why.
        endProgram(EXIT_FAILURE, "webgl");
        std::exit(EXIT_FAILURE);
    }
    window.created = true;
    setPageTitle(title);
    // The size asked for is the canvas's on the page; on a screen of more
    // pixels to the CSS pixel, its drawing buffer has as many more.
    prepareCanvas(window.requestedWidth, window.requestedHeight, onContextRestored);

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
    return 1;
}

void glutReshapeFunc(void (*callback)(int, int)) { callbacks.reshape = callback; }
void glutDisplayFunc(void (*callback)()) { callbacks.display = callback; }
void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) { callbacks.keyboard = callback; }
void glutSpecialFunc(void (*callback)(int, int, int)) { callbacks.special = callback; }
void glutMouseFunc(void (*callback)(int, int, int, int)) { callbacks.mouse = callback; }
void glutMotionFunc(void (*callback)(int, int)) { callbacks.motion = callback; }

// The window is shown once the page has laid the canvas out: its first size
// brings the first reshape and frame. main() then gives way to the browser's
// own event loop, which runs everything else.
void glutMainLoop()
{
    observeCanvasSize(onCanvasResized);
    emscripten_exit_with_live_runtime();
    __builtin_unreachable();
}

// However often it is asked, one frame per animation frame.
void glutPostRedisplay()
{
    if (!window.ended && window.frameRequest == 0) {
        window.frameRequest = emscripten_request_animation_frame(onAnimationFrame, nullptr);
    }
}

// The browser presents the canvas itself once the animation frame is over.
void glutSwapBuffers() {}

}  // namespace browsergl
