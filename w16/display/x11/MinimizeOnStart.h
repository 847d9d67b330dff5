// Programs started to show minimized: each one's first window is iconified when it appears.
// X has no way to pass the request to the new program, so the display looks for the window
// itself, a few times a second and only while a request is pending, and gives up after a
// few seconds (a program that shows no window, or one that was slow, is left as it is).
#pragma once

#include <sys/types.h>

#include <functional>
#include <vector>

namespace w16 {

class MinimizeOnStart {
 public:
  static constexpr unsigned kGiveUpMs = 5000;
  static constexpr unsigned kLookEveryMs = 100;

  // Remembers a started program whose first window should be iconified.
  void Add(pid_t pid, unsigned now);

  // How long an event wait may last so that the next look is not late: timeoutMs (negative
  // for no limit) when nothing is pending.
  int CapWait(unsigned now, int timeoutMs) const;

  // When a look is due, tries each pending program: iconify answers whether it found the
  // program's window and iconified it. Found and expired requests are dropped.
  void Look(unsigned now, const std::function<bool(pid_t)>& iconify);

  bool Pending() const { return !requests_.empty(); }

 private:
  struct Request {
    pid_t pid;
    unsigned since;
  };

  std::vector<Request> requests_;
  unsigned lastLook_ = 0;
};

}  // namespace w16
