/*
 * Finds the program's windows among the root window's children and reads their title, geometry,
 * properties and pixels. All requests share the one connection that connection() opens, with an
 * error handler that lets the tests go on when a window vanishes between being listed and being
 * asked about. Such a window gives an empty title, a zero geometry or no property values, so the
 * searches pass over it. The connection goes to Xlib unchecked, so displayOpen() must have been
 * true first.
 */
#include "x_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "x_connection.h"

namespace e2e {

namespace {

// Windows of other programs come and go while the tests look at the tree;
// one gone before it is asked about is no error of the test's.
int ignoreVanishedWindows(Display* display, XErrorEvent* error)
{
    // Other errors are printed but end nothing either, where Xlib's default handler would exit the
    // test process.
    if (error->error_code != BadWindow) {
        char text[128];
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
    }
    return 0;
}

// The display's top-level windows, as the X server has them now.
std::vector<WindowId> topLevelWindows()
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    std::vector<WindowId> windows;
    if (XQueryTree(connection(), DefaultRootWindow(connection()), &root, &parent, &children, &count) == 0) {
        return windows;
    }
    // Copied before XFree() takes the list back; with no children the pointer is null and the
    // count 0, which gives an empty vector.
    windows.assign(children, children + count);
    if (children != nullptr) {
        XFree(children);
    }
    return windows;
}

// Where a channel's mask puts its bits in a pixel: the lowest bit, and how many.
struct Channel {
    int shift = 0;
    int bits = 0;
};

// 0xff00 gives shift 8 and 8 bits; 0xf800 gives shift 11 and 5 bits. A mask of 0 gives 0 bits, and
// the first loop needs its test for 0 to end at all.
Channel channelOf(unsigned long mask)
{
    Channel channel;
    while (mask != 0 && (mask & 1u) == 0) {
        mask >>= 1u;
        ++channel.shift;
    }
    while ((mask & 1u) != 0) {
        mask >>= 1u;
        ++channel.bits;
    }
    return channel;
}

}  // namespace

Display* connection()
{
    // Runs once, so a display that failed to open stays null for the rest of the process. The
    // handler is set first, to be in place before any request.
    static Display* display = [] {
        XSetErrorHandler(ignoreVanishedWindows);
        return XOpenDisplay(nullptr);
    }();
    return display;
}

bool displayOpen() { return connection() != nullptr; }

std::size_t programWindowCount() { return programWindows().size(); }

std::vector<WindowId> programWindows()
{
    std::vector<WindowId> found;
    for (WindowId window : topLevelWindows()) {
        if (windowTitle(window) == programTitle) {
            found.push_back(window);
        }
    }
    return found;
}

WindowId windowOfProcess(pid_t pid)
{
    for (WindowId window : topLevelWindows()) {
        const std::vector<unsigned long> owner = cardinalProperty(window, "_NET_WM_PID");
        // A window made but not yet mapped is passed over, so 0 may only mean that it is too
        // early.
        if (owner.size() == 1 && owner[0] == static_cast<unsigned long>(pid) && windowGeometry(window).viewable) {
            return window;
        }
    }
    return 0;
}

std::string windowTitle(WindowId window)
{
    char* name = nullptr;
    if (XFetchName(connection(), window, &name) == 0 || name == nullptr) {
        return "";
    }
    std::string found = name;
    XFree(name);
    return found;
}

Geometry windowGeometry(WindowId window)
{
    XWindowAttributes attributes{};
    Geometry geometry;
    if (XGetWindowAttributes(connection(), window, &attributes) != 0) {
        geometry = {attributes.x, attributes.y, attributes.width, attributes.height,
                    attributes.map_state == IsViewable};
    }
    return geometry;
}

// Both sizes must be at least 1, as X has no empty windows. On return the server has handled the
// request, but the program need not have redrawn yet.
void resizeWindow(WindowId window, int width, int height)
{
    XResizeWindow(connection(), window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(connection(), False);
}

// Read from what Xlib got when it connected, without asking the server, so a burst of moves can
// call it freely.
ScreenSize screenSize()
{
    Display* display = connection();
    return {DisplayWidth(display, DefaultScreen(display)), DisplayHeight(display, DefaultScreen(display))};
}

bool readWindow(WindowId window, Image& image, std::string& problem)
{
    const Geometry geometry = windowGeometry(window);
    // Emptied first, so that a failure leaves no older picture behind.
    image = Image{};
    // The server refuses unless the window is viewable and the whole rectangle lies on the screen;
    // the error handler prints the refusal and null comes back.
    XImage* shot = XGetImage(connection(), window, 0, 0, static_cast<unsigned>(geometry.width),
                             static_cast<unsigned>(geometry.height), AllPlanes, ZPixmap);
    if (shot == nullptr) {
        problem = "the X server gave no picture of the window";
        return false;
    }
    const Channel channels[] = {channelOf(shot->red_mask), channelOf(shot->green_mask), channelOf(shot->blue_mask)};
    for (const Channel& channel : channels) {
        if (channel.bits != 8) {
            // The text is made before XDestroyImage() frees the masks it quotes.
            char masks[96];
            std::snprintf(masks, sizeof masks, "0x%lx, 0x%lx and 0x%lx", shot->red_mask, shot->green_mask,
                          shot->blue_mask);
            problem = std::string("the display's visual has the red, green and blue masks ") + masks +
                      ": the pictures are compared at 8 bits a channel, so run the tests on a 24-bit display "
                      "(Xvfb -screen 0 1280x1024x24)";
            XDestroyImage(shot);
            return false;
        }
    }
    image.width = geometry.width;
    image.height = geometry.height;
    image.rgb.reserve(3u * image.width * image.height);
    // Rows from the top, red, green, blue for each pixel, so pixel x,y starts at byte 3 * (y *
    // width + x).
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const unsigned long pixel = XGetPixel(shot, x, y);
            for (const Channel& channel : channels) {
                // The cast drops the channels above: for pixel 0x996633 and the green mask 0xff00,
                // the shift leaves 0x9966 and the cast 0x66.
                image.rgb.push_back(static_cast<std::uint8_t>(pixel >> static_cast<unsigned>(channel.shift)));
            }
        }
    }
    XDestroyImage(shot);
    return true;
}

std::vector<unsigned long> cardinalProperty(WindowId window, const char* name)
{
    const Atom property = XInternAtom(connection(), name, False);
    std::vector<unsigned long> values;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* value = nullptr;
    if (XGetWindowProperty(connection(), window, property, 0, 1L << 24, False, XA_CARDINAL, &type, &format, &items,
                           &remaining, &value) == Success &&
        value != nullptr) {
        // Xlib hands 32-bit items over as longs, eight bytes each where a long has 64 bits, so
        // they must not be read as 32-bit integers.
        const auto* longs = reinterpret_cast<const unsigned long*>(value);
        values.assign(longs, longs + items);
        XFree(value);
    }
    return values;
}

}  // namespace e2e
