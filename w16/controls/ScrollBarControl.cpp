// The scroll bar control: its range and position, the mouse through the shared tracker,
// the keyboard as the arrows and page keys, and its drawing in the parent's colours.
#include "controls/ScrollBarControl.h"

#include <w16/gdi.h>

#include <algorithm>

#include "user/ClassRegistration.h"
#include "user/ScopedDC.h"
#include "user/ScrollBarControlCalls.h"
#include "user/ScrollBarPainter.h"
#include "user/ScrollBarTracker.h"
#include "user/UserState.h"
#include "user/WindowClass.h"

namespace w16 {

namespace {

bool IsScrollBarControl(HWND hwnd) {
  const Window* window = WindowOf(hwnd);
  return window && window->windowClass && window->windowClass->wc.lpfnWndProc == ScrollBarWndProc;
}

ScrollRange GetScrollBarControlRange(HWND hwnd) {
  if (!IsScrollBarControl(hwnd)) return ScrollRange{0, 0, 0};
  return ScrollRange{short(GetWindowWord(hwnd, scrollbar_data::kMin)),
                     short(GetWindowWord(hwnd, scrollbar_data::kMax)),
                     short(GetWindowWord(hwnd, scrollbar_data::kPos))};
}

ScrollBarGeometry GeometryOf(HWND hwnd) {
  ScrollBarGeometry bar;
  GetClientRect(hwnd, &bar.rect);
  bar.vertical = (GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) != 0;
  const ScrollRange range = GetScrollBarControlRange(hwnd);
  bar.min = range.min;
  bar.max = range.max;
  bar.pos = range.pos;
  return bar;
}

// The parent's brush for the track (WM_CTLCOLOR with CTLCOLOR_SCROLLBAR).
HBRUSH TrackBrush(HWND hwnd, HDC dc) {
  const HWND parent = GetParent(hwnd);
  return parent ? HBRUSH(SendMessage(parent, WM_CTLCOLOR, dc, MAKELPARAM(hwnd, CTLCOLOR_SCROLLBAR)))
                : HBRUSH(0);
}

void PaintInto(HWND hwnd, HDC dc, ScrollBarLook look) {
  look.track = TrackBrush(hwnd, dc);
  look.enabled = IsWindowEnabled(hwnd) != 0;
  PaintScrollBar(dc, GeometryOf(hwnd), look);
}

void Repaint(HWND hwnd, const ScrollBarLook& look) {
  const ScopedDC dc(hwnd);
  if (!dc) return;
  PaintInto(hwnd, dc, look);
}

void OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  PaintInto(hwnd, dc, ScrollBarLook{});
  EndPaint(hwnd, &ps);
}

void OnLButtonDown(HWND hwnd, LPARAM lParam) {
  if ((GetWindowLong(hwnd, GWL_STYLE) & WS_TABSTOP) && GetFocus() != hwnd) SetFocus(hwnd);
  POINT screen = MAKEPOINT(lParam);
  ClientToScreen(hwnd, &screen);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  ScrollBarPress press;
  press.captureWindow = hwnd;
  press.origin = origin;
  press.notifyWindow = GetParent(hwnd);
  press.control = hwnd;
  press.geometry = [hwnd] { return IsWindow(hwnd) ? GeometryOf(hwnd) : ScrollBarGeometry{}; };
  press.paint = [hwnd](const ScrollBarLook& look) {
    if (IsWindow(hwnd)) Repaint(hwnd, look);
  };
  TrackScrollBar(press, screen);
}

// The keys act as the parts of the bar do, followed by SB_ENDSCROLL.
bool OnKeyDown(HWND hwnd, WPARAM key) {
  const bool vertical = (GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) != 0;
  int code = -1;
  switch (key) {
    case VK_UP:
      code = vertical ? SB_LINEUP : -1;
      break;
    case VK_DOWN:
      code = vertical ? SB_LINEDOWN : -1;
      break;
    case VK_LEFT:
      code = vertical ? -1 : SB_LINELEFT;
      break;
    case VK_RIGHT:
      code = vertical ? -1 : SB_LINERIGHT;
      break;
    case VK_PRIOR:
      code = SB_PAGEUP;
      break;
    case VK_NEXT:
      code = SB_PAGEDOWN;
      break;
    case VK_HOME:
      code = SB_TOP;
      break;
    case VK_END:
      code = SB_BOTTOM;
      break;
  }
  if (code < 0) return false;
  const HWND parent = GetParent(hwnd);
  const UINT message = vertical ? WM_VSCROLL : WM_HSCROLL;
  SendMessage(parent, message, WPARAM(code), MAKELPARAM(0, hwnd));
  SendMessage(parent, message, SB_ENDSCROLL, MAKELPARAM(0, hwnd));
  return true;
}

int SetScrollBarControlPos(HWND hwnd, int pos, BOOL redraw) {
  if (!IsScrollBarControl(hwnd)) return 0;
  const ScrollRange range = GetScrollBarControlRange(hwnd);
  const int clamped =
      std::clamp(pos, std::min(range.min, range.max), std::max(range.min, range.max));
  SetWindowWord(hwnd, scrollbar_data::kPos, WORD(clamped));
  if (redraw) Repaint(hwnd, ScrollBarLook{});
  return range.pos;
}

void SetScrollBarControlRange(HWND hwnd, int minPos, int maxPos, BOOL redraw) {
  if (!IsScrollBarControl(hwnd)) return;
  SetWindowWord(hwnd, scrollbar_data::kMin, WORD(minPos));
  SetWindowWord(hwnd, scrollbar_data::kMax, WORD(maxPos));
  SetScrollBarControlPos(hwnd, GetScrollBarControlRange(hwnd).pos, redraw);
}

}  // namespace

LRESULT CALLBACK ScrollBarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole bar
    case WM_PAINT:
      OnPaint(hwnd);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnLButtonDown(hwnd, lParam);
      return 0;
    case WM_KEYDOWN:
      if (OnKeyDown(hwnd, wParam)) return 0;
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterScrollBarClass() {
  RegisterClassOnce({"SCROLLBAR", ScrollBarWndProc, CS_DBLCLKS | CS_GLOBALCLASS,
                     scrollbar_data::kSize, IDC_ARROW});
  SetScrollBarControlCalls(
      {SetScrollBarControlPos, SetScrollBarControlRange, GetScrollBarControlRange});
}

}  // namespace w16
