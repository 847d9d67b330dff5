// The class window procedure of small-caption windows: the strip's geometry in the
// non-client messages, its boxes under the mouse, and the system menu as a popup.
#include "caption/SmallCaption.h"

#include "caption/CaptionGeometry.h"
#include "caption/CaptionPainting.h"
#include "caption/CaptionTracking.h"
#include "caption/WindowDC.h"

namespace {

DWORD StyleOf(HWND hwnd) {
  return DWORD(GetWindowLong(hwnd, GWL_STYLE));
}

int RectWidth(const RECT& rect) {
  return rect.right - rect.left;
}

// A strip window whose boxes, hit codes and strip are live: one that is not iconic.
bool HasLiveStrip(HWND hwnd) {
  return IsStripWindow(hwnd) && !IsIconic(hwnd);
}

LRESULT WMNCCreate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  SetProp(hwnd, MAKEINTATOM(kCaptionThicknessProp), HANDLE(GetSystemMetrics(SM_CYCAPTION) / 2 + 1));
  SetProp(hwnd, MAKEINTATOM(kMenuClosedProp), 0);
  const DWORD style = StyleOf(hwnd);
  // Without the dialog frame a caption style keeps only its border, so the system draws
  // no caption of its own.
  if (IsStripStyle(style) && (style & WS_DLGFRAME))
    SetWindowLong(hwnd, GWL_STYLE, LONG(style & ~WS_DLGFRAME));
  return DefWindowProc(hwnd, WM_NCCREATE, wParam, lParam);
}

LRESULT WMNCDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  RemoveProp(hwnd, MAKEINTATOM(kCaptionThicknessProp));
  RemoveProp(hwnd, MAKEINTATOM(kMenuClosedProp));
  return DefWindowProc(hwnd, WM_NCDESTROY, wParam, lParam);
}

LRESULT WMGetMinMaxInfo(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const DWORD style = StyleOf(hwnd);
  if (IsStripStyle(style)) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    const int t = CaptionThickness(hwnd);
    const int boxes =
        RectWidth(SysMenuBoxRect(hwnd)) + RectWidth(MinBoxRect(hwnd)) + RectWidth(MaxBoxRect(hwnd));
    const POINT inset = FrameInset(style);
    if (IsLeftStrip(style)) {
      info->ptMinTrackSize = POINT{2 * inset.x + t - 1, boxes + 2 * t};
    } else {
      info->ptMinTrackSize = POINT{boxes + 2 * t, 2 * inset.y + t - 1};
    }
  }
  return DefWindowProc(hwnd, WM_GETMINMAXINFO, wParam, lParam);
}

LRESULT WMNCCalcSize(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = DefWindowProc(hwnd, WM_NCCALCSIZE, wParam, lParam);
  if (HasLiveStrip(hwnd)) {
    // With or without NCCALCSIZE_PARAMS, lParam points at the rectangle to shrink first.
    RECT* client = reinterpret_cast<RECT*>(lParam);
    if (IsLeftStrip(StyleOf(hwnd))) {
      client->left += CaptionThickness(hwnd);
    } else {
      client->top += CaptionThickness(hwnd);
    }
  }
  return result;
}

LRESULT WMNCHitTest(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  LRESULT hit = DefWindowProc(hwnd, WM_NCHITTEST, wParam, lParam);
  if (hit == HTNOWHERE && HasLiveStrip(hwnd)) {
    const POINT point = MAKEPOINT(lParam);
    const RECT caption = CaptionRect(hwnd), sysMenu = SysMenuBoxRect(hwnd);
    const RECT minBox = MinBoxRect(hwnd), maxBox = MaxBoxRect(hwnd);
    if (PtInRect(&caption, point)) hit = HTCAPTION;
    if (PtInRect(&sysMenu, point)) hit = HTSYSMENU;
    if (PtInRect(&minBox, point)) {
      hit = HTREDUCE;
    } else if (PtInRect(&maxBox, point)) {
      hit = HTZOOM;
    }
  }
  if (hit != HTSYSMENU) SetMenuClosedFlag(hwnd, false);
  return hit;
}

LRESULT WMNCLButtonDown(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (!HasLiveStrip(hwnd)) return DefWindowProc(hwnd, WM_NCLBUTTONDOWN, wParam, lParam);
  switch (wParam) {
    case HTSYSMENU:
      // A click right after the popup closed on this box only closes it for good.
      SetMenuClosedFlag(hwnd, !MenuClosedFlag(hwnd) && ShowCaptionSysMenu(hwnd));
      return 0;
    case HTREDUCE: {
      const RECT box = MinBoxRect(hwnd);
      if (TrackCaptionBox(hwnd, HTREDUCE, &box))
        SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
      return 0;
    }
    case HTZOOM: {
      const RECT box = MaxBoxRect(hwnd);
      if (TrackCaptionBox(hwnd, HTZOOM, &box))
        SendMessage(hwnd, WM_SYSCOMMAND, IsZoomed(hwnd) ? SC_RESTORE : SC_MAXIMIZE, lParam);
      return 0;
    }
    default:
      return DefWindowProc(hwnd, WM_NCLBUTTONDOWN, wParam, lParam);
  }
}

LRESULT WMNCLButtonDblClk(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (HasLiveStrip(hwnd) && wParam == HTSYSMENU) {
    SendMessage(hwnd, WM_CLOSE, 0, 0);
    return 0;
  }
  return DefWindowProc(hwnd, WM_NCLBUTTONDBLCLK, wParam, lParam);
}

// Keys go to the default handling as if the window had no system menu, so that it never
// opens the system's own.
LRESULT KeyMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LONG style = GetWindowLong(hwnd, GWL_STYLE);
  SetWindowLong(hwnd, GWL_STYLE, style & ~LONG(WS_SYSMENU));
  const LRESULT result = DefWindowProc(hwnd, msg, wParam, lParam);
  SetWindowLong(hwnd, GWL_STYLE, style);
  return result;
}

LRESULT WMSysChar(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (IsStripWindow(hwnd) && wParam == ' ') {
    ShowCaptionSysMenu(hwnd);
    return 0;
  }
  return KeyMessage(hwnd, WM_SYSCHAR, wParam, lParam);
}

// The system menu pops up as an ordinary popup, so its commands arrive here as WM_COMMAND.
LRESULT WMCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (wParam >= 0xF000) PostMessage(hwnd, WM_SYSCOMMAND, wParam, lParam);
  return DefWindowProc(hwnd, WM_COMMAND, wParam, lParam);
}

void PaintStrip(HWND hwnd, BOOL active) {
  const WindowDC dc(hwnd);
  if (!dc.Get()) return;
  const DWORD style = StyleOf(hwnd);
  const RECT caption = ToWindowCoords(hwnd, CaptionRect(hwnd));
  PaintSmallCaption(dc.Get(), hwnd, &caption, IsLeftStrip(style), (style & WS_SYSMENU) != 0,
                    (style & WS_MINIMIZEBOX) != 0, (style & WS_MAXIMIZEBOX) != 0, active);
}

LRESULT WMNCPaint(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (HasLiveStrip(hwnd)) PaintStrip(hwnd, GetActiveWindow() == hwnd);
  return DefWindowProc(hwnd, WM_NCPAINT, wParam, lParam);
}

LRESULT WMNCActivate(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  if (HasLiveStrip(hwnd)) PaintStrip(hwnd, wParam != 0);
  return DefWindowProc(hwnd, WM_NCACTIVATE, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK SmallCaptionWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_NCCREATE:
      return WMNCCreate(hwnd, wParam, lParam);
    case WM_NCDESTROY:
      return WMNCDestroy(hwnd, wParam, lParam);
    case WM_GETMINMAXINFO:
      return WMGetMinMaxInfo(hwnd, wParam, lParam);
    case WM_NCCALCSIZE:
      return WMNCCalcSize(hwnd, wParam, lParam);
    case WM_NCHITTEST:
      return WMNCHitTest(hwnd, wParam, lParam);
    case WM_NCLBUTTONDOWN:
      return WMNCLButtonDown(hwnd, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      return WMNCLButtonDblClk(hwnd, wParam, lParam);
    case WM_SYSCHAR:
      return WMSysChar(hwnd, wParam, lParam);
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
      return KeyMessage(hwnd, msg, wParam, lParam);
    case WM_COMMAND:
      return WMCommand(hwnd, wParam, lParam);
    case WM_NCPAINT:
      return WMNCPaint(hwnd, wParam, lParam);
    case WM_NCACTIVATE:
      return WMNCActivate(hwnd, wParam, lParam);
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
