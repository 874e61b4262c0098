/*
 * Queues keys, buttons and pointer moves as XTest requests on the shared connection, and keeps its
 * own account of the pointer in pointerState. That account is right only while fakeMotion() alone
 * moves the pointer, since the server is not asked a second time.
 */
#include "xtest_input.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>

#include "x_connection.h"

namespace e2e {

namespace {

// Where the requests sent leave the pointer; asked of the server the first
// time, then followed, so that a burst of moves need not wait for it.
struct PointerState {
    bool known = false;
    Point at;
};
PointerState pointerState;

}  // namespace

void fakeKey(const char* keysym)
{
    // No modifier is pressed with it, so the keysym should be one the key gives unshifted.
    const KeyCode code = XKeysymToKeycode(connection(), XStringToKeysym(keysym));
    XTestFakeKeyEvent(connection(), code, True, CurrentTime);
    XTestFakeKeyEvent(connection(), code, False, CurrentTime);
}

void fakeButton(int number, bool press)
{
    XTestFakeButtonEvent(connection(), static_cast<unsigned>(number), press ? True : False, CurrentTime);
}

Point pointer()
{
    if (!pointerState.known) {
        Window root = 0;
        Window child = 0;
        int windowX = 0;
        int windowY = 0;
        unsigned int buttons = 0;
        XQueryPointer(connection(), DefaultRootWindow(connection()), &root, &child, &pointerState.at.x,
                      &pointerState.at.y, &windowX, &windowY, &buttons);
        pointerState.known = true;
    }
    return pointerState.at;
}

bool fakeMotion(Point to)
{
    const ScreenSize screen = screenSize();
    // On a screen 1280 wide, x is kept within 0 to 1279, so 1300 becomes 1279.
    to.x = std::clamp(to.x, 0, screen.width - 1);
    to.y = std::clamp(to.y, 0, screen.height - 1);
    // Read before the move is queued: a first call asks the server, which would otherwise answer
    // with the new place and hide the move.
    const Point from = pointer();
    XTestFakeMotionEvent(connection(), DefaultScreen(connection()), to.x, to.y, CurrentTime);
    pointerState.at = to;
    return to.x != from.x || to.y != from.y;
}

Point onScreen(WindowId window, Point inWindow)
{
    Point at;
    Window child = 0;
    XTranslateCoordinates(connection(), window, DefaultRootWindow(connection()), inWindow.x, inWindow.y, &at.x, &at.y,
                          &child);
    return at;
}

// The window must be viewable, or the server refuses it the focus.
void focusWindow(WindowId window)
{
    XSetInputFocus(connection(), window, RevertToPointerRoot, CurrentTime);
    XSync(connection(), False);
}

void syncInput() { XSync(connection(), False); }
void flushInput() { XFlush(connection()); }

unsigned keyCode(const char* keysym) { return XKeysymToKeycode(connection(), XStringToKeysym(keysym)); }

std::string keyName(unsigned code)
{
    // Takes the key's first, unshifted symbol; a code without one is named by its number, such as
    // "200".
    const char* name = XKeysymToString(XkbKeycodeToKeysym(connection(), static_cast<KeyCode>(code), 0, 0));
    return name != nullptr ? name : std::to_string(code);
}

}  // namespace e2e
