// The default handling of every message a window procedure passes on.
#include <w16/gdi.h>

#include <cstring>

#include "kernel/Utf8.h"
#include "pixels/Geometry.h"
#include "user/Activation.h"
#include "user/NonClient.h"
#include "user/SysCommand.h"
#include "user/UserState.h"
#include "user/WindowClass.h"
#include "user/WindowPos.h"
#include "user/WindowProcCall.h"
#include "user/WindowScrollBars.h"

namespace w16 {

namespace {

// Brushes of the system colours, for class brushes given as COLOR_xxx + 1 and WM_CTLCOLOR.
HBRUSH SysColorBrush(int index) {
  static HBRUSH brushes[COLOR_ENDCOLORS + 1] = {};
  static COLORREF colors[COLOR_ENDCOLORS + 1] = {};
  const COLORREF color = GetSysColor(index);
  HBRUSH& brush = brushes[index];
  if (brush && colors[index] != color) {
    DeleteObject(brush);
    brush = 0;
  }
  if (!brush) {
    brush = CreateSolidBrush(color);
    colors[index] = color;
  }
  return brush;
}

HBRUSH ResolveBrush(HBRUSH brush) {
  if (brush >= 1 && brush <= COLOR_ENDCOLORS + 1) return SysColorBrush(brush - 1);
  return brush;
}

LRESULT OnEraseBackground(Window* window, HDC dc) {
  HBRUSH brush = window->windowClass ? window->windowClass->wc.hbrBackground : 0;
  if (window->Iconic()) brush = COLOR_BACKGROUND + 1;
  if (!brush) return 0;
  RECT client{0, 0, Width(window->client), Height(window->client)};
  FillRect(dc, &client, ResolveBrush(brush));
  return 1;
}

LRESULT OnPaint(Window* window) {
  PAINTSTRUCT paint;
  const HWND hwnd = window->hwnd;
  HDC dc = BeginPaint(hwnd, &paint);
  if (!dc) return 0;
  if ((window = WindowOf(hwnd)) && window->Iconic() && window->windowClass &&
      window->windowClass->wc.hIcon)
    DrawIcon(dc, 0, 0, window->windowClass->wc.hIcon);
  EndPaint(hwnd, &paint);
  return 0;
}

LRESULT OnSetCursor(Window* window, WPARAM wParam, LPARAM lParam) {
  if (Window* parent = WindowOf(window->parent)) {
    if (Send(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
  }
  const int hit = int(short(LOWORD(lParam)));
  const UINT mouse = HIWORD(lParam);
  if (hit == HTERROR) {
    if (mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN)
      MessageBeep(0);
    return FALSE;
  }
  if (hit == HTCLIENT) {
    HCURSOR cursor = window->windowClass ? window->windowClass->wc.hCursor : 0;
    if (!cursor) return FALSE;
    SetCursor(cursor);
    return TRUE;
  }
  LPCSTR shape = IDC_ARROW;
  switch (hit) {
    case HTLEFT:
    case HTRIGHT:
      shape = IDC_SIZEWE;
      break;
    case HTTOP:
    case HTBOTTOM:
      shape = IDC_SIZENS;
      break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
      shape = IDC_SIZENWSE;
      break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      shape = IDC_SIZENESW;
      break;
    default:
      break;
  }
  SetCursor(LoadCursor(0, shape));
  return FALSE;
}

LRESULT OnNcLButtonDown(Window* window, WPARAM hit, LPARAM lParam) {
  switch (hit) {
    case HTCAPTION:
      Send(window, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      break;
    case HTVSCROLL:
      TrackVerticalScrollBar(window->hwnd, MAKEPOINT(lParam));
      break;
    case HTSYSMENU:
      if (window->style & WS_SYSMENU) Send(window, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, lParam);
      break;
    case HTREDUCE:
      if (TrackCaptionBox(window, HTREDUCE)) Send(window, WM_SYSCOMMAND, SC_MINIMIZE, lParam);
      break;
    case HTZOOM:
      if (TrackCaptionBox(window, HTZOOM))
        Send(window, WM_SYSCOMMAND, window->Zoomed() ? SC_RESTORE : SC_MAXIMIZE, lParam);
      break;
    default:
      break;
  }
  return 0;
}

LRESULT OnNcLButtonDblClk(Window* window, WPARAM hit, LPARAM lParam) {
  if (hit == HTREDUCE || hit == HTZOOM) return OnNcLButtonDown(window, hit, lParam);
  if (hit == HTSYSMENU && (window->style & WS_SYSMENU)) {
    Send(window, WM_SYSCOMMAND, SC_CLOSE, lParam);
  } else if (hit == HTCAPTION && window->Iconic()) {
    Send(window, WM_SYSCOMMAND, SC_RESTORE, lParam);
  } else if (hit == HTCAPTION && (window->style & WS_MAXIMIZEBOX)) {
    Send(window, WM_SYSCOMMAND, window->Zoomed() ? SC_RESTORE : SC_MAXIMIZE, lParam);
  }
  return 0;
}

// Shift+F10 and the menu key ask for the context menu of the window with the focus, as they
// go down: the shift key may well come up first.
LRESULT OnKeyDown(Window* window, WPARAM key) {
  const bool shifted = GetKeyState(VK_SHIFT) < 0;
  if (key == VK_APPS || (key == VK_F10 && shifted))
    Send(window, WM_CONTEXTMENU, window->hwnd, MAKELPARAM(-1, -1));
  return 0;
}

LRESULT OnSysKeyDown(Window* window, WPARAM key, LPARAM lParam) {
  const bool alt = (lParam & (LPARAM(1) << 29)) != 0;
  if (alt && key == VK_F4) Send(TopLevelOf(window), WM_SYSCOMMAND, SC_CLOSE, 0);
  if (key == VK_F10) return OnKeyDown(window, key);
  return 0;
}

LRESULT OnSysChar(Window* window, WPARAM character) {
  if (character != ' ') return 0;
  Window* target = (window->style & WS_SYSMENU) ? window : TopLevelOf(window);
  if (target->style & WS_SYSMENU) Send(target, WM_SYSCOMMAND, SC_KEYMENU, ' ');
  return 0;
}

LRESULT OnGetText(Window* window, WPARAM size, LPSTR buffer) {
  if (!buffer || size == 0) return 0;
  return LRESULT(CopyCut(buffer, size, window->text));
}

LRESULT OnWindowPosChanged(Window* window, const WINDOWPOS* pos) {
  const HWND hwnd = window->hwnd;
  if (!(pos->flags & SWP_NOMOVE))
    Send(window, WM_MOVE, 0, MAKELPARAM(window->client.left, window->client.top));
  if (!(window = WindowOf(hwnd))) return 0;
  if (!(pos->flags & SWP_NOSIZE) || (pos->flags & SWP_FRAMECHANGED))
    Send(window, WM_SIZE, SizeKind(window),
         MAKELPARAM(Width(window->client), Height(window->client)));
  return 0;
}

LRESULT OnCtlColor(HDC dc, int kind) {
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  return SysColorBrush(kind == CTLCOLOR_SCROLLBAR ? COLOR_SCROLLBAR : COLOR_WINDOW);
}

}  // namespace

}  // namespace w16

using namespace w16;

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Window* window = WindowOf(hwnd);
  if (!window) return 0;
  switch (message) {
    case WM_NCCREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
      if (create && create->lpszName) window->text = create->lpszName;
      return TRUE;
    }
    case WM_NCCALCSIZE:
      if (wParam) {
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam);
        params->rgrc[0] = DefaultClientRect(window, params->rgrc[0]);
      } else {
        auto* rect = reinterpret_cast<RECT*>(lParam);
        *rect = DefaultClientRect(window, *rect);
      }
      return 0;
    case WM_NCHITTEST:
      return DefaultHitTest(window, MAKEPOINT(lParam));
    case WM_NCPAINT:
      PaintFrame(window, window->frameActive);
      return 0;
    case WM_NCACTIVATE:
      window->frameActive = wParam != 0;
      if (IsShown(window)) PaintFrame(window, window->frameActive);
      return TRUE;
    case WM_PAINT:
      return OnPaint(window);
    case WM_ERASEBKGND:
      return OnEraseBackground(window, HDC(wParam));
    case WM_SETTEXT:
      window->text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      if (window->surface) Screen().SetNativeTitle(hwnd, window->text);  // what a taskbar shows
      if (HasCaption(window) && IsShown(window)) PaintFrame(window, window->frameActive);
      return TRUE;
    case WM_GETTEXT:
      return OnGetText(window, wParam, reinterpret_cast<LPSTR>(lParam));
    case WM_GETTEXTLENGTH:
      return LRESULT(window->text.size());
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_QUERYENDSESSION:
    case WM_QUERYOPEN:
      return TRUE;
    case WM_SETCURSOR:
      return OnSetCursor(window, wParam, lParam);
    case WM_MOUSEACTIVATE:
      if (Window* parent = WindowOf(window->parent)) {
        if (LRESULT answer = Send(parent, WM_MOUSEACTIVATE, wParam, lParam)) return answer;
      }
      return MA_ACTIVATE;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE && !window->Iconic()) SetFocus(hwnd);
      return 0;
    case WM_WINDOWPOSCHANGED:
      return OnWindowPosChanged(window, reinterpret_cast<const WINDOWPOS*>(lParam));
    case WM_CTLCOLOR:
      return OnCtlColor(HDC(wParam), HIWORD(lParam));
    case WM_NCLBUTTONDOWN:
      return OnNcLButtonDown(window, wParam, lParam);
    case WM_NCLBUTTONDBLCLK:
      return OnNcLButtonDblClk(window, wParam, lParam);
    case WM_SYSCOMMAND:
      DefaultSysCommand(window, wParam, lParam);
      return 0;
    case WM_SYSKEYDOWN:
      return OnSysKeyDown(window, wParam, lParam);
    case WM_SYSCHAR:
      return OnSysChar(window, wParam);
    case WM_KEYDOWN:
      return OnKeyDown(window, wParam);
    case WM_CONTEXTMENU:
      if (Window* parent = WindowOf(window->parent)) return Send(parent, message, wParam, lParam);
      return 0;
    case WM_COMMAND:
      if (window->sysMenuCommandPending && wParam >= 0xF000 && lParam == 0) {
        window->sysMenuCommandPending = false;
        Send(window, WM_SYSCOMMAND, wParam, 0);
      }
      return 0;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_QUERYDRAGICON:
      return window->windowClass ? window->windowClass->wc.hIcon : 0;
    default:
      return 0;
  }
}
