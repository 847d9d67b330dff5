// A window's DC that is given back (ReleaseDC) when it goes out of scope, for code that
// takes a DC and gives it back in one function.
#pragma once

#include <w16/user.h>

namespace w16 {

class ScopedDC {
 public:
  // The DC of the window's client area (GetDC); of the screen for window 0.
  explicit ScopedDC(HWND hwnd) : ScopedDC(hwnd, GetDC(hwnd)) {}
  // A DC already taken for the window, such as GetWindowDC's.
  ScopedDC(HWND hwnd, HDC dc) : hwnd_(hwnd), dc_(dc) {}
  ~ScopedDC() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  ScopedDC(const ScopedDC&) = delete;
  ScopedDC& operator=(const ScopedDC&) = delete;

  operator HDC() const { return dc_; }  // 0 when none could be had

 private:
  HWND hwnd_;
  HDC dc_;
};

}  // namespace w16
