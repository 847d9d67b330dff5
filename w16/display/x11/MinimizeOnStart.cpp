#include "display/x11/MinimizeOnStart.h"

#include <algorithm>

namespace w16 {

void MinimizeOnStart::Add(pid_t pid, unsigned now) {
  if (requests_.empty()) lastLook_ = now;
  requests_.push_back(Request{pid, now});
}

int MinimizeOnStart::CapWait(unsigned now, int timeoutMs) const {
  if (requests_.empty()) return timeoutMs;
  const unsigned since = now - lastLook_;
  const int untilLook = since >= kLookEveryMs ? 0 : int(kLookEveryMs - since);
  return timeoutMs < 0 ? untilLook : std::min(timeoutMs, untilLook);
}

void MinimizeOnStart::Look(unsigned now, const std::function<bool(pid_t)>& iconify) {
  if (requests_.empty() || now - lastLook_ < kLookEveryMs) return;
  lastLook_ = now;
  std::erase_if(requests_, [&](const Request& request) {
    return iconify(request.pid) || now - request.since >= kGiveUpMs;
  });
}

}  // namespace w16
