#include "user/SysCommand.h"

#include "pixels/Geometry.h"
#include "user/NonClient.h"
#include "user/SystemMenuTracker.h"
#include "user/UserState.h"
#include "user/WindowPos.h"
#include "user/WindowProcCall.h"

namespace w16 {

namespace {

// Moves the window itself with the mouse (not an outline) until the button goes up, Enter
// is pressed, or, when the move started from the keyboard, the button goes down. Escape
// puts it back where it was.
void MoveLoop(Window* window, bool byMouse, POINT start) {
  const HWND hwnd = window->hwnd;
  const POINT origin{window->rect.left, window->rect.top};
  if (!byMouse) GetCursorPos(&start);
  SetCapture(hwnd);
  MSG msg;
  for (bool moving = true; moving;) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      PostQuitMessage(int(msg.wParam));
      break;
    }
    if (GetCapture() != hwnd || !IsWindow(hwnd)) break;
    switch (msg.message) {
      case WM_MOUSEMOVE:
        SetWindowPos(hwnd, 0, origin.x + msg.pt.x - start.x, origin.y + msg.pt.y - start.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        break;
      case WM_LBUTTONUP:
        moving = !byMouse;
        break;
      case WM_LBUTTONDOWN:
        moving = byMouse;
        break;
      case WM_KEYDOWN:
      case WM_SYSKEYDOWN:
        if (msg.wParam == VK_ESCAPE) {
          SetWindowPos(hwnd, 0, origin.x, origin.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
          moving = false;
        }
        if (msg.wParam == VK_RETURN) moving = false;
        break;
      default:
        if ((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
            (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST))
          break;
        DispatchMessage(&msg);
        break;
    }
  }
  if (GetCapture() == hwnd) ReleaseCapture();
}

}  // namespace

bool TrackCaptionBox(Window* window, int hit) {
  const HWND hwnd = window->hwnd;
  const CaptionLayout layout = LayoutCaption(window);
  const RECT screen = ScreenRect(window);
  const RECT screenBox =
      Offset(hit == HTREDUCE ? layout.minBox : layout.maxBox, screen.left, screen.top);
  bool pressed = true;
  PaintCaptionBox(window, hit, true);
  SetCapture(hwnd);
  MSG msg;
  while (GetMessage(&msg, 0, WM_MOUSEFIRST, WM_MOUSELAST)) {
    if (!(window = WindowOf(hwnd)) || GetCapture() != hwnd) break;
    if (msg.message == WM_LBUTTONUP) break;
    if (msg.message != WM_MOUSEMOVE || Contains(screenBox, msg.pt) == pressed) continue;
    pressed = !pressed;
    PaintCaptionBox(window, hit, pressed);
  }
  if (GetCapture() == hwnd) ReleaseCapture();
  if (!(window = WindowOf(hwnd))) return false;
  if (pressed) PaintCaptionBox(window, hit, false);
  return pressed && Contains(screenBox, msg.pt);
}

void DefaultSysCommand(Window* window, UINT command, LPARAM lParam) {
  switch (command & 0xFFF0) {
    case SC_MOVE:
      if (!window->Zoomed()) MoveLoop(window, (command & 0x000F) == HTCAPTION, MAKEPOINT(lParam));
      break;
    case SC_CLOSE:
      Send(window, WM_CLOSE);
      break;
    case SC_MINIMIZE:
      ShowWindow(window->hwnd, SW_MINIMIZE);
      break;
    case SC_MAXIMIZE:
      ShowWindow(window->hwnd, SW_SHOWMAXIMIZED);
      break;
    case SC_RESTORE:
      ShowWindow(window->hwnd, SW_RESTORE);
      break;
    case SC_MOUSEMENU:
      TrackSystemMenu(window);
      break;
    case SC_KEYMENU:
      if (LOWORD(lParam) == ' ' && (window->style & WS_SYSMENU)) TrackSystemMenu(window);
      break;
    default:
      break;  // sizing, the task list and window switching: none here
  }
}

}  // namespace w16
