// A window's whole-window DC for one scope, or the DC a caller gave, which stays the caller's.
#pragma once

#include <w16/windows.h>

class WindowDC {
 public:
  explicit WindowDC(HWND hwnd) : WindowDC(0, hwnd) {}
  WindowDC(HDC given, HWND hwnd) : hwnd_(hwnd), dc_(given), owned_(!given) {
    if (owned_) dc_ = GetWindowDC(hwnd);
  }
  ~WindowDC() {
    if (owned_ && dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC Get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
  bool owned_;
};
