// What the backend needs from X beyond SDL: stacking without activating, moving without
// waiting for the move to show, handing the keyboard to a window, and the pointer in desktop
// coordinates. Each call does nothing for a window that is not on an X server.
#pragma once

#include <SDL.h>
#include <sys/types.h>

namespace w16 {

// A pointer event of the X server, in desktop coordinates as the server saw it.
struct XPointerInput {
  enum class Kind { kMove, kPress, kRelease };
  Kind kind = Kind::kMove;
  int x = 0;
  int y = 0;
  int button = 0;  // 1 left, 2 middle, 3 right, higher for wheels
};

class SdlX11 {
 public:
  // Makes a failed X request (a drag source that went away before its answer, say) a logged
  // message instead of the end of the process, which is Xlib's default.
  static void SurviveErrors();

  // The pointer event a window-system message carries; false for anything else.
  static bool PointerInputOf(const SDL_SysWMmsg* message, XPointerInput* input);

  // Puts the window above its siblings (a request to the window manager, if one runs).
  static void Raise(SDL_Window* window);
  static void Move(SDL_Window* window, int x, int y);
  // Asks for the keyboard focus: as a pager would with a window manager (which also raises
  // the window), directly without one.
  static void Activate(SDL_Window* window);
  // Where the pointer is on the desktop now, asked of the server (SDL's answer can lag
  // behind while the pointer is grabbed); false when the window is not on X.
  static bool Pointer(SDL_Window* window, int* x, int* y);
  // Iconifies the shown top-level window of another program, found by its process id
  // (_NET_WM_PID) on the server of any of ours; false when it has none yet.
  static bool IconifyWindowOf(SDL_Window* ours, pid_t pid);
};

}  // namespace w16
