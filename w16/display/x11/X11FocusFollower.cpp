#include "display/x11/X11FocusFollower.h"

namespace w16 {

void X11FocusFollower::Asked(HWND window, DWORD now) {
  asked_ = window;
  askedAt_ = now;
}

bool X11FocusFollower::Changed(HWND window, bool grabEnded, DWORD now) {
  if (asked_ && now - askedAt_ < kAskedWaitMs && window != asked_) return false;
  asked_ = 0;
  if (window == told_ && !grabEnded) return false;
  told_ = window;
  return true;
}

}  // namespace w16
