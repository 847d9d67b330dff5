// A tip shows when the pointer has rested on a tool for half a second without a button
// down, below the pointer and on the screen. It goes when the pointer leaves the tool (a
// timer watches the pointer, which may leave the tool's window without a message to it),
// and at any press; after a press it stays away until the pointer has left the tool.
#include "controls/TooltipControl.h"

#include <w16/gdi.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "user/ClassRegistration.h"
#include "user/WindowStates.h"

namespace w16 {

namespace {

constexpr UINT kShowTimer = 1;
constexpr UINT kWatchTimer = 2;
constexpr UINT kInitialDelay = 500;
constexpr UINT kWatchInterval = 100;
constexpr int kBelowPointer = 20;  // from the pointer's hot spot to below the arrow
constexpr int kMarginX = 3, kMarginY = 1;
constexpr COLORREF kBackground = RGB(255, 255, 225);

struct Tool {
  UINT flags = 0;
  HWND hwnd = 0;
  UINT id = 0;
  RECT rect{};
  std::string text;

  HWND Window() const { return (flags & TTF_IDISHWND) ? HWND(id) : hwnd; }
  bool Names(const TOOLINFO& info) const { return info.hwnd == hwnd && info.uId == id; }
  // Whether the screen point lies on the tool.
  bool Under(POINT screen) const {
    const HWND window = Window();
    if (!IsWindow(window) || !IsWindowVisible(window)) return false;
    if (WindowFromPoint(screen) != window) return false;
    if (flags & TTF_IDISHWND) return true;
    POINT client = screen;
    ScreenToClient(window, &client);
    return PtInRect(&rect, client);
  }
};

struct Tip {
  std::vector<Tool> tools;
  int current = -1;  // the tool the pointer is on
  bool shown = false;
  bool suppressed = false;  // a press came while on the current tool
  HFONT font = 0;
};

WindowStates<Tip>& Tips() {
  static WindowStates<Tip> tips;
  return tips;
}

// Tool windows watched by a tooltip: their own procedure and the tooltip. A window is
// watched from TTM_ADDTOOL until its tool is deleted or it gets WM_NCDESTROY.
struct Watched {
  WNDPROC previous;
  HWND tip;
};

WindowStates<Watched>& WatchedWindows() {
  static WindowStates<Watched> watched;
  return watched;
}

bool AnyButtonDown() {
  return GetKeyState(VK_LBUTTON) < 0 || GetKeyState(VK_RBUTTON) < 0 || GetKeyState(VK_MBUTTON) < 0;
}

void Hide(HWND hwnd, Tip& tip) {
  KillTimer(hwnd, kShowTimer);
  if (tip.shown) ShowWindow(hwnd, SW_HIDE);
  tip.shown = false;
}

void Leave(HWND hwnd, Tip& tip) {
  Hide(hwnd, tip);
  KillTimer(hwnd, kWatchTimer);
  tip.current = -1;
  tip.suppressed = false;
}

// The tip's size for its text: the text in the dialog font, a margin and the frame.
SIZE SizeFor(HWND hwnd, const Tip& tip, const std::string& text) {
  const HDC dc = GetDC(hwnd);
  const HGDIOBJ old = SelectObject(dc, tip.font);
  SIZE extent{};
  GetTextExtentPoint(dc, text.c_str(), int(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return SIZE{extent.cx + 2 * (kMarginX + 1), extent.cy + 2 * (kMarginY + 1)};
}

void Show(HWND hwnd, Tip& tip) {
  const Tool& tool = tip.tools[std::size_t(tip.current)];
  if (tool.text.empty()) return;
  SetWindowText(hwnd, tool.text.c_str());
  const SIZE size = SizeFor(hwnd, tip, tool.text);
  POINT at{};
  GetCursorPos(&at);
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int x = std::clamp(int(at.x), 0, std::max(0, screenWidth - int(size.cx)));
  int y = at.y + kBelowPointer;
  if (y + size.cy > screenHeight) y = std::max(0, int(at.y) - int(size.cy) - 2);
  SetWindowPos(hwnd, HWND_TOPMOST, x, y, size.cx, size.cy, SWP_NOACTIVATE | SWP_SHOWWINDOW);
  tip.shown = true;
}

int ToolAt(const Tip& tip, POINT screen) {
  for (std::size_t i = 0; i < tip.tools.size(); ++i)
    if (tip.tools[i].Under(screen)) return int(i);
  return -1;
}

void OnMouse(HWND hwnd, Tip& tip, UINT message) {
  POINT at{};
  GetCursorPos(&at);
  const int tool = ToolAt(tip, at);
  if (tool != tip.current) {
    Leave(hwnd, tip);
    tip.current = tool;
    if (tool >= 0) SetTimer(hwnd, kWatchTimer, kWatchInterval, nullptr);
  }
  if (tool < 0) return;
  if (message != WM_MOUSEMOVE) {
    Hide(hwnd, tip);
    tip.suppressed = true;
    return;
  }
  // The wait starts again at every move: a tip comes once the pointer rests.
  if (!tip.shown && !tip.suppressed && !AnyButtonDown())
    SetTimer(hwnd, kShowTimer, kInitialDelay, nullptr);
}

void OnTimer(HWND hwnd, Tip& tip, UINT id) {
  POINT at{};
  GetCursorPos(&at);
  if (tip.current < 0 || !tip.tools[std::size_t(tip.current)].Under(at)) {
    Leave(hwnd, tip);
    return;
  }
  if (id != kShowTimer) return;
  KillTimer(hwnd, kShowTimer);
  if (!tip.suppressed && !AnyButtonDown()) Show(hwnd, tip);
}

LRESULT CALLBACK WatchedWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const Watched* found = WatchedWindows().Find(hwnd);
  if (!found) return DefWindowProc(hwnd, message, wParam, lParam);
  const Watched watched = *found;
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST)
    if (Tip* tip = Tips().Find(watched.tip)) OnMouse(watched.tip, *tip, message);
  if (message == WM_NCDESTROY) {
    SetWindowLong(hwnd, GWL_WNDPROC, reinterpret_cast<LONG>(watched.previous));
    WatchedWindows().Drop(hwnd);
  }
  return CallWindowProc(watched.previous, hwnd, message, wParam, lParam);
}

void Watch(HWND tip, HWND window) {
  if (!IsWindow(window) || WatchedWindows().Find(window)) return;
  const auto previous = reinterpret_cast<WNDPROC>(GetWindowLong(window, GWL_WNDPROC));
  WatchedWindows().Make(window, Watched{previous, tip});
  SetWindowLong(window, GWL_WNDPROC, reinterpret_cast<LONG>(&WatchedWndProc));
}

void Unwatch(HWND window) {
  const Watched* watched = WatchedWindows().Find(window);
  if (!watched) return;
  // Only when no one subclassed the window after the tooltip can it step out of the chain.
  if (reinterpret_cast<WNDPROC>(GetWindowLong(window, GWL_WNDPROC)) != &WatchedWndProc) return;
  SetWindowLong(window, GWL_WNDPROC, reinterpret_cast<LONG>(watched->previous));
  WatchedWindows().Drop(window);
}

BOOL AddTool(HWND hwnd, Tip& tip, const TOOLINFO* info) {
  if (!info) return FALSE;
  Tool tool;
  tool.flags = info->uFlags;
  tool.hwnd = info->hwnd;
  tool.id = info->uId;
  tool.rect = info->rect;
  tool.text = info->lpszText ? info->lpszText : "";
  if (!IsWindow(tool.Window())) return FALSE;
  std::erase_if(tip.tools, [&](const Tool& t) { return t.Names(*info); });
  if (tool.flags & TTF_SUBCLASS) Watch(hwnd, tool.Window());
  tip.tools.push_back(std::move(tool));
  return TRUE;
}

void DeleteTool(HWND hwnd, Tip& tip, const TOOLINFO* info) {
  if (!info) return;
  for (std::size_t i = 0; i < tip.tools.size(); ++i) {
    if (!tip.tools[i].Names(*info)) continue;
    if (tip.current == int(i)) Leave(hwnd, tip);
    if (tip.current > int(i)) --tip.current;
    if (tip.tools[i].flags & TTF_SUBCLASS) Unwatch(tip.tools[i].Window());
    tip.tools.erase(tip.tools.begin() + long(i));
    return;
  }
}

void UpdateText(HWND hwnd, Tip& tip, const TOOLINFO* info) {
  if (!info) return;
  for (std::size_t i = 0; i < tip.tools.size(); ++i) {
    if (!tip.tools[i].Names(*info)) continue;
    tip.tools[i].text = info->lpszText ? info->lpszText : "";
    if (tip.current == int(i) && tip.shown) {
      Hide(hwnd, tip);
      Show(hwnd, tip);
    }
  }
}

void Paint(HWND hwnd, const Tip& tip) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  RECT all;
  GetClientRect(hwnd, &all);
  const HBRUSH background = CreateSolidBrush(kBackground);
  FillRect(dc, &all, background);
  DeleteObject(background);
  FrameRect(dc, &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
  char text[256];
  GetWindowText(hwnd, text, sizeof text);
  const HGDIOBJ old = SelectObject(dc, tip.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOut(dc, kMarginX + 1, kMarginY + 1, text, int(std::strlen(text)));
  SelectObject(dc, old);
  EndPaint(hwnd, &ps);
}

void OnNcCreate(HWND hwnd) {
  Tip& tip = Tips().Make(hwnd);
  tip.font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
}

void OnNcDestroy(HWND hwnd, Tip& tip) {
  for (const Tool& tool : tip.tools)
    if (tool.flags & TTF_SUBCLASS) Unwatch(tool.Window());
  DeleteObject(tip.font);
  Tips().Drop(hwnd);
}

}  // namespace

LRESULT CALLBACK TooltipWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) OnNcCreate(hwnd);
  Tip* tip = Tips().Find(hwnd);
  if (!tip) return DefWindowProc(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY:
      OnNcDestroy(hwnd, *tip);
      break;
    case WM_PAINT:
      Paint(hwnd, *tip);
      return 0;
    case WM_TIMER:
      OnTimer(hwnd, *tip, UINT(wParam));
      return 0;
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case TTM_ADDTOOL:
      return AddTool(hwnd, *tip, reinterpret_cast<const TOOLINFO*>(lParam));
    case TTM_DELTOOL:
      DeleteTool(hwnd, *tip, reinterpret_cast<const TOOLINFO*>(lParam));
      return 0;
    case TTM_UPDATETIPTEXT:
      UpdateText(hwnd, *tip, reinterpret_cast<const TOOLINFO*>(lParam));
      return 0;
    case TTM_RELAYEVENT:
      if (const MSG* msg = reinterpret_cast<const MSG*>(lParam);
          msg && msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST)
        OnMouse(hwnd, *tip, msg->message);
      return 0;
    case TTM_POP:
      Hide(hwnd, *tip);
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterTooltipClass() {
  RegisterClassOnce({TOOLTIPS_CLASS, TooltipWndProc, CS_GLOBALCLASS | CS_SAVEBITS, 0, IDC_ARROW});
}

}  // namespace w16
