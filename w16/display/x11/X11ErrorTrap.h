// Runs X requests whose failure is expected (a window of another program that went away,
// a window not yet viewable) and tells whether one failed, instead of logging it.
#pragma once

#include <X11/Xlib.h>

namespace w16 {

class X11ErrorTrap {
 public:
  explicit X11ErrorTrap(::Display* display);
  ~X11ErrorTrap();
  X11ErrorTrap(const X11ErrorTrap&) = delete;
  X11ErrorTrap& operator=(const X11ErrorTrap&) = delete;

  // Waits for the requests made so far; true when one of them failed.
  bool Failed();

 private:
  ::Display* display_;
  XErrorHandler previous_;
};

// Makes a failed X request a logged message instead of the end of the process, which is
// Xlib's default.
void LogXErrors();

}  // namespace w16
