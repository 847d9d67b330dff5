// The system menu of each window: made on first use, kept until the window goes.
#pragma once

#include <w16/user.h>

namespace w16 {

// The window's own system menu when it has one already; 0 otherwise. Does not make one.
HMENU ExistingSystemMenu(HWND hwnd);

// Whether menu is the system menu of some window.
bool IsSystemMenu(HMENU menu);

// Destroys the window's system menu; USER calls it when the window is destroyed.
void ForgetSystemMenu(HWND hwnd);

}  // namespace w16
