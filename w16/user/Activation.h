// The active window, the focus and the mouse capture.
#pragma once

#include <w16/user.h>

#include "user/Window.h"

namespace w16 {

// Makes a top-level window the active one; how is WA_ACTIVE or WA_CLICKACTIVE.
void ActivateWindow(HWND hwnd, WORD how);

// The window (and its descendants) is about to be hidden or destroyed: the activation
// moves on to another top-level window, and the focus and capture are dropped.
void LeaveWindowState(Window* window);

// The window is no longer fit to be active (minimized): another one takes over.
void ActivateNext(Window* leaving);

}  // namespace w16
