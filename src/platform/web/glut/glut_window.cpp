// GLUT's window in a page: the page's <canvas id="canvas"> (glut_page.js says
// what a page holds for it), its frames, its size in device pixels as the
// page and the pixel ratio change it, the loss of its WebGL context, and the
// program's end. Every callback of the program runs through
// runProgramCallback, so that the program's exit() ends the walk-through
// cleanly wherever it is called, and an observer of the page's
// (program_callbacks.h) may watch each one; the input's callbacks come from
// glut_input.cpp. Left out: more than one window, menus, the idle, timer and
// visibility callbacks, fonts, cursors, full screen and glutGet; the window's
// position is the page's to choose.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>

#include "glut_window.h"
#include "immediate_mode.h"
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
void observeCanvasSize(void (*resized)());
// The page is told; `needs`, when not null, names what the browser lacks.
void announceProgramEnd(int status, const char* needs);
}

namespace {

using glutwindow::canvas;
using glutwindow::deliver;

struct WindowCallbacks {
    void (*reshape)(int, int);
    void (*display)();
};

// The one window: what was asked for it and what it is now.
struct Window {
    int requestedWidth;
    int requestedHeight;
    bool depth;
    bool created;
    int width;  // drawing buffer, in device pixels
    int height;
    double cssWidth;  // the canvas on the page, in CSS pixels
    double cssHeight;
    long frameRequest;    // the pending animation frame, 0 when none
    bool redisplayAsked;  // by the callback that runs
    bool ended;
};

WindowCallbacks callbacks = {};
ProgramCallbackObserver callbackObserver = nullptr;
Window window = {300, 300, false, false, 0, 0, 0, 0, 0, false, false};

void callReshape(void* arguments)
{
    const int* a = glutwindow::valuesOf(arguments);
    callbacks.reshape(a[0], a[1]);
}
void callDisplay(void* /*arguments*/) { callbacks.display(); }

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

// CSS pixels of the canvas as device pixels of its drawing buffer.
int devicePixels(double cssPixels)
{
    return static_cast<int>(std::lround(cssPixels * emscripten_get_device_pixel_ratio()));
}

// The drawing buffer follows the canvas's size on the page, in device
// pixels; a new size is a reshape followed at once by a frame, so that the
// resized canvas is never shown blank.
void onCanvasResized()
{
    emscripten_get_element_css_size(canvas, &window.cssWidth, &window.cssHeight);
    const int width = devicePixels(window.cssWidth);
    const int height = devicePixels(window.cssHeight);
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

// While the context is lost nothing is drawn, though input still moves the
// camera; once it is back, the backend makes again what drawing needs and
// the camera is drawn as it is then.
void onContextRestored()
{
    webgl::restoreContext();
    drawFrame();
}

}  // namespace

namespace glutwindow {

const int* valuesOf(void* arguments) { return static_cast<const Arguments*>(arguments)->values; }

void deliver(ProgramCallback callback, void (*call)(void*), Arguments arguments)
{
    if (window.ended) {
        return;
    }
    if (callbackObserver != nullptr) {
        callbackObserver(callback, CallbackPhase::before, arguments.values, CallbackOutcome{});
    }
    window.redisplayAsked = false;
    int status = 0;
    const bool ended = runProgramCallback(call, &arguments, &status);
    // What the callback drew is drawn before the browser shows the canvas.
    fixedfunction::drawGathered();
    if (callbackObserver != nullptr) {
        callbackObserver(callback, CallbackPhase::after, arguments.values,
                         CallbackOutcome{window.redisplayAsked, ended, status});
    }
    if (ended) {
        endProgram(status);
    }
}

PixelScale pixelScale()
{
    return {window.cssWidth > 0 ? window.width / window.cssWidth : 1,
            window.cssHeight > 0 ? window.height / window.cssHeight : 1};
}

}  // namespace glutwindow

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
    // The drawing buffer at the size asked for, which the first reshape most
    // likely keeps, before the context is made: else the context would make
    // it at the canvas's default size and the first reshape make it again.
    emscripten_set_canvas_element_size(canvas, devicePixels(window.requestedWidth),
                                       devicePixels(window.requestedHeight));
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
    glutwindow::listenForInput();
    return 1;
}

void glutReshapeFunc(void (*callback)(int, int)) { callbacks.reshape = callback; }
void glutDisplayFunc(void (*callback)()) { callbacks.display = callback; }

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
    if (window.ended) {
        return;
    }
    window.redisplayAsked = true;
    if (window.frameRequest == 0) {
        window.frameRequest = emscripten_request_animation_frame(onAnimationFrame, nullptr);
    }
}

// The browser presents the canvas itself once the animation frame is over.
void glutSwapBuffers() {}

}  // namespace browsergl
