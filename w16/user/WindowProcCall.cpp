#include "user/WindowProcCall.h"

#include <w16/hooks.h>

namespace w16 {

namespace {

std::function<void(const HookedMessage&)>& Hook() {
  static std::function<void(const HookedMessage&)> hook;
  return hook;
}

int depth = 0;

}  // namespace

void SetMessageHook(std::function<void(const HookedMessage&)> hook) {
  Hook() = std::move(hook);
}

LRESULT CallWindow(Window* window, UINT message, WPARAM wParam, LPARAM lParam, bool posted) {
  if (Hook()) Hook()(HookedMessage{window->hwnd, message, wParam, lParam, posted, depth});
  if (!window->proc) return 0;
  ++depth;
  LRESULT result = window->proc(window->hwnd, message, wParam, lParam);
  --depth;
  return result;
}

}  // namespace w16
