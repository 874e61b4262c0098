// The program's windows on the X server: found by their title or by the
// process that made them, and what such a window is and shows. Windows are
// X's ids as plain numbers, so that no includer sees Xlib.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "image.h"

namespace e2e {

using WindowId = unsigned long;

// Whether the test process has its connection to the display; opened at the first call.
bool displayOpen();

// How many windows titled as the program's are on the display.
std::size_t programWindowCount();
// The program's windows on the display, found by their title.
std::vector<WindowId> programWindows();
// The viewable top-level window that carries the process's _NET_WM_PID, or 0.
WindowId windowOfProcess(pid_t pid);

std::string windowTitle(WindowId window);

struct Point {
    int x = 0;
    int y = 0;
};

// A window as the X server has it: its place in its parent (the screen,
// where no window manager frames it), its size, and whether it is viewable.
struct Geometry {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool viewable = false;
};
Geometry windowGeometry(WindowId window);
void resizeWindow(WindowId window, int width, int height);

// The screen's size in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
};
ScreenSize screenSize();

// The window's pixels as 8-bit RGB; false, with the reason, when the display
// cannot give them so (a visual with other than 8 bits a channel).
bool readWindow(WindowId window, Image& image, std::string& problem);

// A property of 32-bit items (CARDINAL), one to a long; empty when the window has none.
std::vector<unsigned long> cardinalProperty(WindowId window, const char* name);

// The title the program gives its window; the harness finds it by that.
constexpr const char* programTitle = "Deplacement de camera";

}  // namespace e2e
