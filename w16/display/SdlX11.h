// What the backend needs from X beyond SDL: stacking without activating, moving without
// waiting for the move to show, and handing the keyboard to a window. Each call does nothing
// for a window that is not on an X server.
#pragma once

#include <SDL.h>

namespace w16 {

class SdlX11 {
public:
  // Puts the window above its siblings (a request to the window manager, if one runs).
  static void Raise(SDL_Window* window);
  static void Move(SDL_Window* window, int x, int y);
  // Asks for the keyboard focus: as a pager would with a window manager (which also raises
  // the window), directly without one.
  static void Activate(SDL_Window* window);
};

}  // namespace w16
