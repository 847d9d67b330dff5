#include "user/OtherInstanceWindows.h"

#include <optional>

namespace w16 {

namespace {

std::optional<OtherInstanceWindows>& Finder() {
  static std::optional<OtherInstanceWindows> finder;
  return finder;
}

}  // namespace

void SetOtherInstanceWindows(const OtherInstanceWindows& windows) {
  Finder() = windows;
}

HWND FindOtherInstanceWindow(LPCSTR className) {
  return Finder() ? Finder()->find(className) : 0;
}

const OtherInstanceWindows* OtherInstanceOf(HWND hwnd) {
  return Finder() && Finder()->isProxy(hwnd) ? &*Finder() : nullptr;
}

}  // namespace w16
