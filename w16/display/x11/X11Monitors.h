// The monitors of an X display as RandR 1.5 lists them, asked in the extension's own
// protocol through Xlib's request interface: no RandR library is loaded at start-up. (The
// protocol headers have a BOOL of their own, so no w16 header comes in here.)
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace w16 {

struct X11Monitor {
  int x, y, width, height;  // in root coordinates
};

// The active monitors of the default root window; empty when the server offers no RandR 1.5.
std::vector<X11Monitor> X11Monitors(::Display* dpy);

}  // namespace w16
