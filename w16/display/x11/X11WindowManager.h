// The window manager as EWMH lets a client reach it: activation, the always-on-top state,
// and iconifying another program's window. Each request also works on a bare server,
// directly where a manager would have done it.
#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include "display/x11/X11Atoms.h"

namespace w16 {

class X11WindowManager {
 public:
  X11WindowManager(::Display* display, const X11Atoms& atoms) : display_(display), atoms_(atoms) {}

  bool Runs() const;
  // Asks for the keyboard focus: as a pager would with a window manager (which also raises
  // the window), directly without one.
  void Activate(::Window window) const;
  // Keeps a shown window above the others, or lets it go.
  void SetAbove(::Window window, bool above) const;
  // Iconifies the shown top-level window of another program, found by its process id
  // (_NET_WM_PID); false when it has none yet.
  bool IconifyWindowOf(pid_t pid) const;

 private:
  void SendToRoot(::Window window, Atom type, long l0, long l1, long l2) const;

  ::Display* display_;
  const X11Atoms& atoms_;
};

}  // namespace w16
