// CreateWindow and DestroyWindow, with Windows' order of creation and destruction messages.
#include <vector>

#include "pixels/Geometry.h"
#include "user/Activation.h"
#include "user/InputQueue.h"
#include "user/MessageQueue.h"
#include "user/Painting.h"
#include "user/SystemMenuRecord.h"
#include "user/UserState.h"
#include "user/WindowClass.h"
#include "user/WindowPos.h"
#include "user/WindowProcCall.h"
#include "user/ZOrder.h"

namespace w16 {

namespace {

// Popups without a dialog frame are menus and drop-down lists; framed ones are dialogs. An
// overlapped window that can be neither sized, minimized nor maximized is a tool of a
// fixed size.
NativeRole NativeRoleOf(DWORD style) {
  if ((style & WS_POPUP) && !(style & WS_DLGFRAME)) return NativeRole::kMenu;
  if (style & WS_POPUP) return NativeRole::kDialog;
  if (!(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) return NativeRole::kTool;
  return NativeRole::kMain;
}

bool IsOverlapped(DWORD style) {
  return !(style & (WS_POPUP | WS_CHILD));
}

// Where a top-level window given CW_USEDEFAULT goes: cascaded from the top left corner,
// three quarters of the screen in size.
RECT DefaultRect(int x, int y, int width, int height, DWORD style) {
  const RECT screen = Screen().ScreenRect();
  if (IsOverlapped(style) && x == CW_USEDEFAULT) {
    const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
    int& cascade = User().cascade;
    x = y = step * (cascade++ % 8);
  } else if (x == CW_USEDEFAULT) {
    x = y = 0;
  }
  if (IsOverlapped(style) && width == CW_USEDEFAULT) {
    width = Width(screen) * 3 / 4;
    height = Height(screen) * 3 / 4;
  } else if (width == CW_USEDEFAULT) {
    width = height = 0;
  }
  return RECT{x, y, x + width, y + height};
}

void NotifyParents(Window* window, UINT event) {
  if (!window->IsChild() || (window->exStyle & WS_EX_NOPARENTNOTIFY)) return;
  const HWND hwnd = window->hwnd;
  const WORD id = window->id;
  for (Window* parent = WindowOf(window->parent); parent; parent = WindowOf(parent->parent)) {
    Send(parent, WM_PARENTNOTIFY, WPARAM(event), MAKELPARAM(hwnd, id));
    if (!parent->IsChild() || (parent->exStyle & WS_EX_NOPARENTNOTIFY)) break;
  }
}

void SendDestroy(HWND hwnd) {
  Window* window = WindowOf(hwnd);
  if (!window) return;
  Send(window, WM_DESTROY);
  if (!(window = WindowOf(hwnd))) return;
  std::vector<HWND> children = window->children;
  for (HWND child : children) {
    if (Window* each = WindowOf(child)) each->destroying = true;
    SendDestroy(child);
  }
}

void FreeWindow(HWND hwnd) {
  Window* window = WindowOf(hwnd);
  if (!window) return;
  std::vector<HWND> children = window->children;
  for (HWND child : children) FreeWindow(child);
  if (!(window = WindowOf(hwnd))) return;
  Send(window, WM_NCDESTROY);
  if (!(window = WindowOf(hwnd))) return;
  KillWindowTimers(hwnd);
  ForgetPostedMessages(hwnd);
  ForgetWindowInput(hwnd);
  ReleaseWindowDCs(hwnd);
  DestroySystemMenuOf(*window);
  RemoveFromZOrder(window);
  if (window->surface) {
    Screen().DestroyNative(hwnd);
    SyncStacking();
  }
  if (window->windowClass) --window->windowClass->windows;
  UserState& state = User();
  if (state.focus == hwnd) state.focus = 0;
  if (state.active == hwnd) state.active = 0;
  if (state.capture == hwnd) ReleaseCapture();
  state.windows.Remove(hwnd);
}

}  // namespace

}  // namespace w16

using namespace w16;

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param) {
  return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId,
                        instance, param);
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance,
                    LPVOID param) {
  User();
  WindowClass* windowClass = FindWindowClass(className);
  if (!windowClass) return 0;
  Window* parentWindow = WindowOf(parent);
  // A child needs a parent window; the desktop takes top-level windows only.
  if ((style & WS_CHILD) && (!parentWindow || parent == User().desktop)) return 0;

  auto made = std::make_unique<Window>();
  Window* window = made.get();
  window->windowClass = windowClass;
  window->style = style & ~WS_VISIBLE;
  if (IsOverlapped(style)) window->style |= WS_CAPTION | WS_CLIPSIBLINGS;
  window->exStyle = exStyle;
  window->instance = instance;
  window->proc = windowClass->wc.lpfnWndProc;
  window->extra.assign(std::size_t(windowClass->wc.cbWndExtra), 0);
  if (style & WS_CHILD) {
    window->parent = parent;
    window->id = WORD(menuOrId);
  } else if (parentWindow && parent != User().desktop) {
    window->owner = TopLevelOf(parentWindow)->hwnd;
  }
  window->rect = window->client = DefaultRect(x, y, width, height, style);
  window->restored = window->rect;
  const HWND hwnd = window->hwnd = User().windows.Add(std::move(made));
  if (!hwnd) return 0;
  ++windowClass->windows;

  if (window->IsTopLevel()) {
    window->surface = std::make_unique<Surface>();  // sized when the window shows
    Screen().CreateNative(hwnd, window->surface.get(), window->rect, NativeRoleOf(style),
                          window->owner);
    PlaceInZOrder(window, HWND_TOP);
  } else {
    SiblingsOf(window).push_back(hwnd);
  }

  CREATESTRUCT create{param,
                      instance,
                      menuOrId,
                      parent,
                      Height(window->rect),
                      Width(window->rect),
                      window->rect.top,
                      window->rect.left,
                      LONG(style),
                      windowName,
                      className,
                      exStyle};
  if (window->IsTopLevel()) {
    MINMAXINFO info = DefaultMinMaxInfo();
    Send(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  }
  if (!WindowOf(hwnd)) return 0;
  if (!Send(window, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    window->destroying = true;
    FreeWindow(hwnd);
    return 0;
  }
  if (!(window = WindowOf(hwnd))) return 0;
  RECT client = window->rect;
  Send(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
  if (!(window = WindowOf(hwnd))) return 0;
  window->client = client;
  if (Send(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(hwnd);
    return 0;
  }
  if (!(window = WindowOf(hwnd))) return 0;
  Send(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(Width(window->client), Height(window->client)));
  if (!(window = WindowOf(hwnd))) return 0;
  Send(window, WM_MOVE, 0, MAKELPARAM(window->client.left, window->client.top));
  if (!(window = WindowOf(hwnd))) return 0;
  NotifyParents(window, WM_CREATE);
  if (!WindowOf(hwnd)) return 0;
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return WindowOf(hwnd) ? hwnd : 0;
}

BOOL DestroyWindow(HWND hwnd) {
  Window* window = WindowOf(hwnd);
  if (!window || window->destroying || hwnd == User().desktop) return FALSE;
  NotifyParents(window, WM_DESTROY);
  if (!(window = WindowOf(hwnd)) || window->destroying) return FALSE;
  if (window->Visible())
    SetWindowPos(hwnd, 0, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (!(window = WindowOf(hwnd)) || window->destroying) return FALSE;
  window->destroying = true;
  LeaveWindowState(window);
  if (window->IsTopLevel()) {
    std::vector<HWND> owned;
    for (HWND each : TopLevelWindows())
      if (WindowOf(each)->owner == hwnd) owned.push_back(each);
    for (HWND each : owned) DestroyWindow(each);
  }
  SendDestroy(hwnd);
  FreeWindow(hwnd);
  return TRUE;
}
