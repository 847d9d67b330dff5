// USER's process-wide state and the lookups every part of USER shares.
#pragma once

#include <w16/user.h>

#include <vector>

#include "display/DisplayBackend.h"
#include "kernel/HandleTable.h"
#include "user/Window.h"

namespace w16 {

struct UserState {
  HandleTable<Window> windows{handle_range::kWindowFirst, handle_range::kWindowLast};
  HWND desktop = 0;
  HWND active = 0;
  HWND focus = 0;
  HWND capture = 0;
  HCURSOR cursor = 0;
  int cascade = 0;  // where the next CW_USEDEFAULT window goes
};

// The state, made on first use together with the desktop window.
UserState& User();

Window* WindowOf(HWND hwnd);  // nullptr for a handle that is no live window
Window* DesktopWindow();
Window* TopLevelOf(Window* window);
// The list that holds the window in z-order: its parent's children, or the top-level list.
std::vector<HWND>& SiblingsOf(Window* window);
std::vector<HWND>& TopLevelWindows();
// This process's top-level window of the class and title (either may be null: any), or 0.
// FindWindow goes on to ask a first instance; this never does.
HWND FindLocalWindow(LPCSTR className, LPCSTR windowName);

// Screen coordinates of a window's rectangle and client rectangle.
RECT ScreenRect(const Window* window);
RECT ScreenClient(const Window* window);
// A window's rectangle and client rectangle in the coordinates of its top-level window.
RECT RectInTopLevel(const Window* window);
RECT ClientInTopLevel(const Window* window);

// Visible on screen: it and every ancestor have WS_VISIBLE.
bool IsShown(const Window* window);

// The display. When none could be opened, a stand-in that shows nothing, reports its
// connection lost and ends the message loop: the caller learns of the failure from it
// (W16Main and W16StartPlatform check first and say why), and the process is not ended
// from inside a library.
DisplayBackend& Screen();

}  // namespace w16
