// Window and client rectangles, coordinate conversions and finding windows by point.
#include "pixels/Geometry.h"
#include "user/NonClient.h"
#include "user/UserState.h"

using namespace w16;

namespace {

RECT ScreenRectOf(HWND hwnd) {
  Window* window = WindowOf(hwnd);
  return window ? ScreenRect(window) : RECT{};
}

POINT ClientOrigin(HWND hwnd) {
  Window* window = WindowOf(hwnd);
  if (!window) return POINT{0, 0};
  RECT client = ScreenClient(window);
  return POINT{client.left, client.top};
}

Window* ShownChildAt(Window* parent, POINT screenPoint, bool skipHidden) {
  for (HWND hwnd : parent->children) {
    Window* child = WindowOf(hwnd);
    if (skipHidden && !child->Visible()) continue;
    if (Contains(ScreenRect(child), screenPoint)) return child;
  }
  return nullptr;
}

}  // namespace

void GetWindowRect(HWND hwnd, LPRECT rect) {
  *rect = ScreenRectOf(hwnd);
}

void GetClientRect(HWND hwnd, LPRECT rect) {
  Window* window = WindowOf(hwnd);
  *rect = window ? RECT{0, 0, Width(window->client), Height(window->client)} : RECT{};
}

void ClientToScreen(HWND hwnd, LPPOINT point) {
  const POINT origin = ClientOrigin(hwnd);
  point->x += origin.x;
  point->y += origin.y;
}

void ScreenToClient(HWND hwnd, LPPOINT point) {
  const POINT origin = ClientOrigin(hwnd);
  point->x -= origin.x;
  point->y -= origin.y;
}

void MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  const POINT a = from ? ClientOrigin(from) : POINT{0, 0};
  const POINT b = to ? ClientOrigin(to) : POINT{0, 0};
  for (UINT i = 0; i < count; ++i) {
    points[i].x += a.x - b.x;
    points[i].y += a.y - b.y;
  }
}

HWND WindowFromPoint(POINT point) {
  for (HWND hwnd : TopLevelWindows()) {
    Window* window = WindowOf(hwnd);
    if (!window->Visible() || !Contains(window->rect, point)) continue;
    while (Contains(ScreenClient(window), point) && !window->Iconic()) {
      Window* child = ShownChildAt(window, point, true);
      if (!child || (child->style & WS_DISABLED)) break;
      window = child;
    }
    return window->hwnd;
  }
  return User().desktop;
}

HWND ChildWindowFromPoint(HWND parent, POINT point) {
  Window* window = WindowOf(parent);
  if (!window) return 0;
  POINT screen = point;
  ClientToScreen(parent, &screen);
  if (!Contains(ScreenRect(window), screen)) return 0;
  Window* child = ShownChildAt(window, screen, false);
  return child ? child->hwnd : parent;
}

void AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle) {
  Window probe;
  probe.style = style;
  probe.exStyle = exStyle;
  const POINT frame = FrameSize(&probe);
  *rect = Inflate(*rect, frame.x, frame.y);
  if (HasCaption(&probe)) rect->top -= GetSystemMetrics(SM_CYCAPTION) - 1;
}

void AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) {
  AdjustWindowRectEx(rect, style, menu, 0);
}
