// The test process's own connection to the X server, for the harness's files
// that speak Xlib. Only they include this: Xlib's macros (None, Bool, Status)
// would break gtest and anything else included after them.
#pragma once

#include <X11/Xlib.h>

namespace e2e {

// Opened at the first call; null when there is no display.
Display* connection();

}  // namespace e2e
