// The system menu of each window: made on first use, kept until the window goes (or until
// GetSystemMenu reverts it).
#pragma once

#include <w16/user.h>

namespace w16 {

// The window's own system menu when it has one already; 0 otherwise. Does not make one.
HMENU ExistingSystemMenu(HWND hwnd);

// Whether menu is the system menu of some window.
bool IsSystemMenu(HMENU menu);

}  // namespace w16
