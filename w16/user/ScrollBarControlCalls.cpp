#include "user/ScrollBarControlCalls.h"

#include <optional>

namespace w16 {

namespace {

std::optional<ScrollBarControlCalls>& Calls() {
  static std::optional<ScrollBarControlCalls> calls;
  return calls;
}

}  // namespace

void SetScrollBarControlCalls(const ScrollBarControlCalls& calls) {
  Calls() = calls;
}

int SetControlScrollPos(HWND hwnd, int pos, BOOL redraw) {
  return Calls() ? Calls()->setPos(hwnd, pos, redraw) : 0;
}

void SetControlScrollRange(HWND hwnd, int minPos, int maxPos, BOOL redraw) {
  if (Calls()) Calls()->setRange(hwnd, minPos, maxPos, redraw);
}

ScrollRange ControlScrollRange(HWND hwnd) {
  return Calls() ? Calls()->range(hwnd) : ScrollRange{0, 0, 0};
}

}  // namespace w16
