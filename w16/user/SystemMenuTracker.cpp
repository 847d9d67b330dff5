#include "user/SystemMenuTracker.h"

namespace w16 {

namespace {

SystemMenuTracker& Tracker() {
  static SystemMenuTracker tracker = nullptr;
  return tracker;
}

}  // namespace

void SetSystemMenuTracker(SystemMenuTracker tracker) {
  Tracker() = tracker;
}

void TrackSystemMenu(Window* window) {
  if (Tracker()) Tracker()(window);
}

}  // namespace w16
