// Minimizing, maximizing and restoring a window.
#pragma once

#include "user/Window.h"

namespace w16 {

void MinimizeWindow(Window* window);
void MaximizeWindow(Window* window);
void RestoreWindow(Window* window);

// What Windows fills into MINMAXINFO before WM_GETMINMAXINFO: a maximized window covers the
// screen with its frame outside it.
MINMAXINFO DefaultMinMaxInfo();

// The WM_SIZE kind of a window's state: SIZE_MINIMIZED, SIZE_MAXIMIZED or SIZE_RESTORED.
WPARAM SizeKind(const Window* window);

}  // namespace w16
