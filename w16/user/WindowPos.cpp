// SetWindowPos and what is built on it: moving, sizing, stacking, showing and hiding.
#include "user/WindowPos.h"

#include "pixels/Geometry.h"
#include "user/Activation.h"
#include "user/OtherInstanceWindows.h"
#include "user/Painting.h"
#include "user/UserState.h"
#include "user/WindowProcCall.h"
#include "user/ZOrder.h"

namespace w16 {

namespace {

// A hidden window shows nothing, so its pixels get memory only once it is shown: a window
// created at a default size and sized before it shows never holds a surface of that size.
void FitSurface(Window* window) {
  const int width = std::max(1, Width(window->rect)), height = std::max(1, Height(window->rect));
  const int scale = Screen().Scale();
  Surface& surface = *window->surface;
  if (surface.LogicalWidth() != width || surface.LogicalHeight() != height ||
      surface.Scale() != scale)
    surface.ResizeLogical(width, height, scale);
}

void ApplyGeometry(Window* window, const RECT& rect, const RECT& client) {
  window->rect = rect;
  window->client = client;
  if (!window->surface) return;
  if (window->style & WS_VISIBLE) FitSurface(window);
  Screen().MoveNative(window->hwnd, rect);
}

void ShowOrHide(Window* window, bool show, const RECT& oldRect) {
  if (show) {
    window->style |= WS_VISIBLE;
    if (window->surface) {
      FitSurface(window);
      Screen().SetNativeTitle(window->hwnd, window->text);
      Screen().ShowNative(window->hwnd, true);
    }
    InvalidateTree(window);
  } else {
    window->style &= ~WS_VISIBLE;
    if (window->surface) Screen().ShowNative(window->hwnd, false);
    if (!window->IsTopLevel()) InvalidateUncovered(window, oldRect);
  }
}

// The place of the nth iconic top-level window: a row along the bottom of the screen.
RECT IconSlot(const Window* window) {
  const RECT screen = Screen().ScreenRect();
  int slot = 0;
  for (HWND hwnd : TopLevelWindows())
    if (Window* other = WindowOf(hwnd); other != window && other->Iconic()) ++slot;
  const int spacingX = GetSystemMetrics(SM_CXICONSPACING),
            spacingY = GetSystemMetrics(SM_CYICONSPACING);
  const int cx = GetSystemMetrics(SM_CXICON), cy = GetSystemMetrics(SM_CYICON);
  const int x = screen.left + slot * spacingX + (spacingX - cx) / 2;
  const int y = screen.bottom - spacingY + (spacingY - cy) / 2;
  return RECT{x, y, x + cx, y + cy};
}

void SetState(Window* window, DWORD state, const RECT& rect) {
  window->style = (window->style & ~(WS_MINIMIZE | WS_MAXIMIZE)) | state;
  SetWindowPos(window->hwnd, 0, rect.left, rect.top, Width(rect), Height(rect),
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

}  // namespace

MINMAXINFO DefaultMinMaxInfo() {
  const RECT screen = Screen().ScreenRect();
  const int fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
  MINMAXINFO info{};
  info.ptMaxSize = POINT{Width(screen) + 2 * fx, Height(screen) + 2 * fy};
  info.ptMaxPosition = POINT{-fx, -fy};
  info.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  info.ptMaxTrackSize = info.ptMaxSize;
  return info;
}

WPARAM SizeKind(const Window* window) {
  return window->Iconic() ? SIZE_MINIMIZED : window->Zoomed() ? SIZE_MAXIMIZED : SIZE_RESTORED;
}

void MinimizeWindow(Window* window) {
  if (window->Iconic()) return;
  if (!window->Zoomed()) window->restored = window->rect;
  if (User().focus && (User().focus == window->hwnd || IsChild(window->hwnd, User().focus)))
    SetFocus(0);
  SetState(window, WS_MINIMIZE, IconSlot(window));
}

void MaximizeWindow(Window* window) {
  if (window->Zoomed()) return;
  if (!window->Iconic()) window->restored = window->rect;
  MINMAXINFO info = DefaultMinMaxInfo();
  const HWND hwnd = window->hwnd;
  Send(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  if (!(window = WindowOf(hwnd))) return;
  SetState(window, WS_MAXIMIZE,
           RECT{info.ptMaxPosition.x, info.ptMaxPosition.y, info.ptMaxPosition.x + info.ptMaxSize.x,
                info.ptMaxPosition.y + info.ptMaxSize.y});
}

void RestoreWindow(Window* window) {
  if (!window->Iconic() && !window->Zoomed()) return;
  SetState(window, 0, window->restored);
}

}  // namespace w16

using namespace w16;

BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags) {
  Window* window = WindowOf(hwnd);
  if (!window || hwnd == User().desktop) return FALSE;
  if ((flags & SWP_SHOWWINDOW) && window->Visible()) flags &= ~SWP_SHOWWINDOW;
  if ((flags & SWP_HIDEWINDOW) && !window->Visible()) flags &= ~SWP_HIDEWINDOW;
  WINDOWPOS pos{hwnd, insertAfter, x, y, width, height, flags};
  if (flags & SWP_NOMOVE) pos.x = window->rect.left, pos.y = window->rect.top;
  if (flags & SWP_NOSIZE) pos.cx = Width(window->rect), pos.cy = Height(window->rect);
  Send(window, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
  if (!(window = WindowOf(hwnd))) return FALSE;

  const RECT oldRect = window->rect;
  const RECT rect{pos.x, pos.y, pos.x + std::max(0, pos.cx), pos.y + std::max(0, pos.cy)};
  const bool moved = rect.left != oldRect.left || rect.top != oldRect.top;
  const bool sized = Width(rect) != Width(oldRect) || Height(rect) != Height(oldRect);
  if (!moved) pos.flags |= SWP_NOMOVE;
  if (!sized) pos.flags |= SWP_NOSIZE;

  if (sized || (pos.flags & SWP_FRAMECHANGED)) {
    NCCALCSIZE_PARAMS params{{rect, oldRect, window->client}, &pos};
    Send(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    if (!(window = WindowOf(hwnd))) return FALSE;
    ApplyGeometry(window, rect, params.rgrc[0]);
  } else if (moved) {
    ApplyGeometry(window, rect,
                  Offset(window->client, rect.left - oldRect.left, rect.top - oldRect.top));
  }

  if (!(pos.flags & SWP_NOZORDER)) PlaceInZOrder(window, pos.hwndInsertAfter);
  if (pos.flags & SWP_SHOWWINDOW) ShowOrHide(window, true, oldRect);
  if (pos.flags & SWP_HIDEWINDOW) ShowOrHide(window, false, oldRect);

  const bool changedLook = moved || sized || (pos.flags & SWP_FRAMECHANGED) ||
                           (!(pos.flags & SWP_NOZORDER) && !window->IsTopLevel());
  if (changedLook && IsShown(window)) {
    if (window->IsTopLevel()) {
      if (sized || (pos.flags & SWP_FRAMECHANGED)) InvalidateTree(window);
    } else if (!(pos.flags & SWP_NOREDRAW)) {
      InvalidateUncovered(window, oldRect);
      InvalidateTree(window);
    }
  }

  Send(window, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
  if (!(window = WindowOf(hwnd))) return TRUE;
  if (pos.flags & SWP_HIDEWINDOW) LeaveWindowState(window);
  if (!(pos.flags & SWP_NOACTIVATE) && window->IsTopLevel() && window->Visible())
    ActivateWindow(hwnd, WA_ACTIVE);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, 0, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
  if (const OtherInstanceWindows* other = OtherInstanceOf(hwnd))
    return other->bringWindowToTop(hwnd);
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

BOOL ShowWindow(HWND hwnd, int command) {
  if (const OtherInstanceWindows* other = OtherInstanceOf(hwnd))
    return other->showWindow(hwnd, command);
  Window* window = WindowOf(hwnd);
  if (!window || hwnd == User().desktop) return FALSE;
  const BOOL wasVisible = window->Visible();
  if (command == SW_HIDE) {
    if (!wasVisible) return FALSE;
    Send(window, WM_SHOWWINDOW, FALSE, 0);
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return wasVisible;
  }
  bool activate = window->IsTopLevel();
  switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      MinimizeWindow(window);
      activate = activate && command == SW_SHOWMINIMIZED;
      break;
    case SW_SHOWMAXIMIZED:
      MaximizeWindow(window);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      RestoreWindow(window);
      break;
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE:
      activate = false;
      break;
    default:
      break;
  }
  if (!(window = WindowOf(hwnd))) return wasVisible;
  if (!wasVisible) {
    Send(window, WM_SHOWWINDOW, TRUE, 0);
    if (!(window = WindowOf(hwnd))) return wasVisible;
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!(window = WindowOf(hwnd))) return wasVisible;
  if (activate) ActivateWindow(hwnd, WA_ACTIVE);
  if (command == SW_MINIMIZE) ActivateNext(window);
  return wasVisible;
}
