#include "user/Activation.h"

#include "user/UserState.h"
#include "user/WindowProcCall.h"
#include "user/ZOrder.h"

namespace w16 {

namespace {

bool InTree(HWND hwnd, Window* root) {
  for (Window* window = WindowOf(hwnd); window; window = WindowOf(window->parent))
    if (window == root) return true;
  return false;
}

bool CanActivate(Window* window, Window* leaving) {
  return window && window != leaving && window->Visible() && !(window->style & WS_DISABLED) &&
         !InTree(window->hwnd, leaving);
}

// The window to activate when the active one goes away: its owner, else the first other
// shown, enabled top-level window in z-order.
HWND NextToActivate(Window* leaving) {
  if (Window* owner = WindowOf(leaving->owner); CanActivate(owner, leaving)) return owner->hwnd;
  for (HWND hwnd : TopLevelWindows())
    if (Window* window = WindowOf(hwnd); CanActivate(window, leaving) && !window->Iconic())
      return hwnd;
  return 0;
}

void SendActivateApp(BOOL active) {
  std::vector<HWND> all = TopLevelWindows();
  for (HWND hwnd : all)
    if (Window* window = WindowOf(hwnd)) Send(window, WM_ACTIVATEAPP, WPARAM(active), 0);
}

void ChangeFocus(HWND hwnd) {
  UserState& state = User();
  HWND old = state.focus;
  if (old == hwnd) return;
  if (Window* losing = WindowOf(old)) Send(losing, WM_KILLFOCUS, hwnd, 0);
  state.focus = WindowOf(hwnd) ? hwnd : 0;
  if (Window* gaining = WindowOf(state.focus))
    Send(gaining, WM_SETFOCUS, WindowOf(old) ? old : 0, 0);
}

}  // namespace

void ActivateWindow(HWND hwnd, WORD how) {
  UserState& state = User();
  HWND old = state.active;
  if (old == hwnd) return;
  Window* gaining = WindowOf(hwnd);
  if (gaining && !IsAtTopOfGroup(gaining))
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (Window* losing = WindowOf(old)) {
    Send(losing, WM_NCACTIVATE, FALSE, 0);
    Send(losing, WM_ACTIVATE, WA_INACTIVE, MAKELPARAM(hwnd, losing->Iconic()));
  }
  state.active = gaining ? hwnd : 0;
  if (!old && gaining) SendActivateApp(TRUE);
  if (old && !gaining) SendActivateApp(FALSE);
  if (!gaining) {
    ChangeFocus(0);
    return;
  }
  if (gaining->surface) Screen().ActivateNative(hwnd);
  Send(gaining, WM_NCACTIVATE, TRUE, 0);
  if (!(gaining = WindowOf(hwnd))) return;
  Send(gaining, WM_ACTIVATE, how, MAKELPARAM(WindowOf(old) ? old : 0, gaining->Iconic()));
  // The focus may not stay in a window that is no longer active.
  if (!(gaining = WindowOf(hwnd))) return;
  if (WindowOf(state.focus) && !InTree(state.focus, gaining)) ChangeFocus(0);
}

void ActivateNext(Window* leaving) {
  if (User().active == leaving->hwnd) ActivateWindow(NextToActivate(leaving), WA_ACTIVE);
}

void LeaveWindowState(Window* window) {
  UserState& state = User();
  if (InTree(state.capture, window)) ReleaseCapture();
  if (InTree(state.focus, window)) {
    Window* parent = WindowOf(window->parent);
    ChangeFocus(parent && !parent->destroying ? parent->hwnd : 0);
  }
  if (state.active && InTree(state.active, window))
    ActivateWindow(NextToActivate(window), WA_ACTIVE);
}

}  // namespace w16

using namespace w16;

HWND SetActiveWindow(HWND hwnd) {
  HWND old = User().active;
  Window* window = WindowOf(hwnd);
  if (!window) return 0;
  window = TopLevelOf(window);
  ActivateWindow(window->hwnd, WA_ACTIVE);
  return old;
}

HWND GetActiveWindow() {
  return User().active;
}

HWND SetFocus(HWND hwnd) {
  HWND old = User().focus;
  if (hwnd) {
    Window* window = WindowOf(hwnd);
    if (!window) return 0;
    Window* top = TopLevelOf(window);
    if (top->hwnd != User().active) ActivateWindow(top->hwnd, WA_ACTIVE);
    if (!WindowOf(hwnd)) return old;
  }
  ChangeFocus(hwnd);
  return old;
}

HWND GetFocus() {
  return User().focus;
}

HWND SetCapture(HWND hwnd) {
  HWND old = User().capture;
  if (!WindowOf(hwnd)) return old;
  User().capture = hwnd;
  Screen().SetCapture(true);
  return old;
}

void ReleaseCapture() {
  if (!User().capture) return;
  User().capture = 0;
  Screen().SetCapture(false);
}

HWND GetCapture() {
  return User().capture;
}

BOOL IsWindowEnabled(HWND hwnd) {
  Window* window = WindowOf(hwnd);
  return window && !(window->style & WS_DISABLED);
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* window = WindowOf(hwnd);
  if (!window) return FALSE;
  const BOOL wasDisabled = (window->style & WS_DISABLED) != 0;
  if (enable && wasDisabled) {
    window->style &= ~WS_DISABLED;
    Send(window, WM_ENABLE, TRUE, 0);
  } else if (!enable && !wasDisabled) {
    window->style |= WS_DISABLED;
    Send(window, WM_ENABLE, FALSE, 0);
    if (WindowOf(hwnd)) {
      UserState& state = User();
      if (state.capture == hwnd) ReleaseCapture();
      if (state.focus && (state.focus == hwnd || IsChild(hwnd, state.focus))) ChangeFocus(0);
    }
  }
  return wasDisabled;
}
