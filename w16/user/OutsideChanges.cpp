#include "user/OutsideChanges.h"

#include "pixels/Geometry.h"
#include "user/Activation.h"
#include "user/UserState.h"

namespace w16 {

namespace {

// The shown, enabled window owned by a disabled one: the dialog that disabled it.
HWND EnabledPopupOf(HWND owner) {
  for (HWND hwnd : TopLevelWindows())
    if (Window* window = WindowOf(hwnd);
        window->owner == owner && window->Visible() && !(window->style & WS_DISABLED))
      return hwnd;
  return 0;
}

}  // namespace

void FollowOutsideMove(HWND hwnd, const RECT& rect) {
  Window* window = WindowOf(hwnd);
  if (!window || !window->IsTopLevel() || SameRect(window->rect, rect)) return;
  SetWindowPos(hwnd, 0, rect.left, rect.top, Width(rect), Height(rect),
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void FollowOutsideFocus(HWND hwnd) {
  Window* window = WindowOf(hwnd);
  if (!window || !window->Visible()) {
    ActivateWindow(0, WA_INACTIVE);
    return;
  }
  if (window->style & WS_DISABLED) {
    hwnd = EnabledPopupOf(hwnd);
    if (!hwnd) return;
  }
  ActivateWindow(hwnd, WA_ACTIVE);
}

void FollowScreenChange(const RECT& screen) {
  Window* desktop = WindowOf(User().desktop);
  desktop->rect = desktop->client = screen;
  const std::vector<HWND> windows = TopLevelWindows();
  for (HWND hwnd : windows) {
    Window* window = WindowOf(hwnd);
    if (!window || !window->Visible() || window->Iconic() || window->owner) continue;
    RECT rect = window->rect;
    if (rect.right > screen.right) rect = Offset(rect, screen.right - rect.right, 0);
    if (rect.top < screen.top || rect.top > screen.bottom)
      rect = Offset(rect, screen.left - rect.left, screen.top - rect.top);
    if (!SameRect(rect, window->rect))
      SetWindowPos(hwnd, 0, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace w16
