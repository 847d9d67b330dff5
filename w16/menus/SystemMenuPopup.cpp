#include "menus/SystemMenuPopup.h"

#include <w16/user.h>

#include "pixels/Geometry.h"
#include "user/MessageQueue.h"
#include "user/NonClient.h"
#include "user/SystemMenuTracker.h"
#include "user/UserState.h"

namespace w16 {

namespace {

void EnableSysMenuItems(HMENU menu, Window* window) {
  auto enable = [menu](UINT command, bool on) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  };
  const bool normal = !window->Iconic() && !window->Zoomed();
  enable(SC_RESTORE, !normal);
  enable(SC_MOVE, !window->Zoomed());
  enable(SC_SIZE, normal && (window->style & WS_THICKFRAME));
  enable(SC_MINIMIZE, !window->Iconic() && (window->style & WS_MINIMIZEBOX));
  enable(SC_MAXIMIZE, !window->Zoomed() && (window->style & WS_MAXIMIZEBOX));
}

// The system menu as a popup under the system-menu box. The popup reports the chosen
// command as WM_COMMAND; DefWindowProc turns that one into WM_SYSCOMMAND.
void TrackSysMenu(Window* window) {
  const HWND hwnd = window->hwnd;
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  if (!menu) return;
  EnableSysMenuItems(menu, window);
  const RECT screen = ScreenRect(window);
  const CaptionLayout layout = LayoutCaption(window);
  POINT at{screen.left, screen.top};
  if (!Empty(layout.sysMenu)) {
    at = POINT{screen.left + layout.sysMenu.left, screen.top + layout.caption.bottom};
  } else {
    ClientToScreen(hwnd, &at);
    at = POINT{screen.left, at.y};
  }
  PaintCaptionBox(window, HTSYSMENU, true);
  window->sysMenuCommandPending = true;
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, 0, hwnd, nullptr);
  if (!(window = WindowOf(hwnd))) return;
  if (!HasPostedMessage(hwnd, WM_COMMAND)) window->sysMenuCommandPending = false;
  PaintCaptionBox(window, HTSYSMENU, false);
}

}  // namespace

void RegisterSystemMenuPopup() {
  SetSystemMenuTracker(TrackSysMenu);
}

}  // namespace w16
