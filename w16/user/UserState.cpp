#include "user/UserState.h"

#include <w16/resource.h>

#include "display/LostDisplay.h"
#include "pixels/Geometry.h"

namespace w16 {

namespace {

LRESULT CALLBACK DesktopWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT || message == WM_ERASEBKGND || message == WM_NCPAINT) return 0;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void CreateDesktop(UserState& state) {
  auto desktop = std::make_unique<Window>();
  desktop->style = WS_VISIBLE;
  desktop->proc = DesktopWndProc;
  desktop->rect = Screen().ScreenRect();
  desktop->client = desktop->rect;
  Window* raw = desktop.get();
  state.desktop = raw->hwnd = state.windows.Add(std::move(desktop));
}

}  // namespace

DisplayBackend& Screen() {
  if (DisplayBackend* display = Display()) return *display;
  static LostDisplay absent;
  return absent;
}

UserState& User() {
  static UserState* state = [] {
    auto* made = new UserState;
    CreateDesktop(*made);
    // The arrow from the start, as in Windows: code that restores the cursor it found
    // must not hide the pointer.
    made->cursor = LoadCursor(0, IDC_ARROW);
    Screen().SetCursor(made->cursor);
    return made;
  }();
  return *state;
}

Window* WindowOf(HWND hwnd) {
  return User().windows.Find(hwnd);
}

Window* DesktopWindow() {
  return User().windows.Find(User().desktop);
}

Window* TopLevelOf(Window* window) {
  while (window && window->parent) window = WindowOf(window->parent);
  return window;
}

std::vector<HWND>& TopLevelWindows() {
  return DesktopWindow()->children;
}

std::vector<HWND>& SiblingsOf(Window* window) {
  return window->parent ? WindowOf(window->parent)->children : TopLevelWindows();
}

RECT ScreenRect(const Window* window) {
  RECT rect = window->rect;
  for (Window* up = WindowOf(window->parent); up; up = WindowOf(up->parent))
    rect = Offset(rect, up->client.left, up->client.top);
  return rect;
}

RECT ScreenClient(const Window* window) {
  RECT screen = ScreenRect(window);
  return Offset(window->client, screen.left - window->rect.left, screen.top - window->rect.top);
}

RECT RectInTopLevel(const Window* window) {
  const Window* top = window;
  RECT rect = window->rect;
  while (top->parent) {
    top = WindowOf(top->parent);
    rect = Offset(rect, top->client.left, top->client.top);
  }
  return Offset(rect, -top->rect.left, -top->rect.top);
}

RECT ClientInTopLevel(const Window* window) {
  RECT rect = RectInTopLevel(window);
  return Offset(window->client, rect.left - window->rect.left, rect.top - window->rect.top);
}

bool IsShown(const Window* window) {
  for (; window; window = WindowOf(window->parent))
    if (!window->Visible()) return false;
  return true;
}

}  // namespace w16
