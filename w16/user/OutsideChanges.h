// What the window system changes without w16 asking: a window manager moving a window or
// giving the keyboard to another one, monitors coming and going. Each becomes what Windows
// would have sent had the user done it inside Windows.
#pragma once

#include <w16/user.h>

namespace w16 {

// A top-level window is now at rect: WM_WINDOWPOSCHANGING, WM_MOVE and WM_SIZE,
// WM_WINDOWPOSCHANGED, as a move by its system menu would send them.
void FollowOutsideMove(HWND hwnd, const RECT& rect);

// The keyboard went to a top-level window, or to another program for 0: the activation
// follows (WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, the focus). A disabled window (the
// owner of a modal dialog) passes it on to its enabled popup, as a click on it would.
void FollowOutsideFocus(HWND hwnd);

// The screen is now screen: the desktop window takes its size, and a shown top-level window
// left outside it is brought back the way a window is kept on the screen at its start.
void FollowScreenChange(const RECT& screen);

}  // namespace w16
