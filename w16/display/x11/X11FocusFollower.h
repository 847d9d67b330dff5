// Which of w16's windows has the keyboard as the server moves it, told to w16 only when that
// changes. While an activation w16 asked for is on its way, the focus changes the window
// manager makes before granting it are out of date and go untold, so that w16 and the
// manager never chase each other's choices.
#pragma once

#include <w16/types.h>

namespace w16 {

class X11FocusFollower {
 public:
  // How long an activation asked for is awaited before the server's word counts again.
  static constexpr DWORD kAskedWaitMs = 1000;

  // w16 asked for the keyboard to go to window, at the display clock's time now.
  void Asked(HWND window, DWORD now);
  // The keyboard is with window now (0: with another program). True when w16 is to be told:
  // the window changed, or another program's hold on the keyboard ended (keys may have
  // changed out of sight).
  bool Changed(HWND window, bool grabEnded, DWORD now);

 private:
  HWND told_ = 0;
  HWND asked_ = 0;
  DWORD askedAt_ = 0;
};

}  // namespace w16
