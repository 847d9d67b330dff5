#include "display/LostDisplay.h"

namespace w16 {

LostDisplay::LostDisplay(const DisplayBackend& lost, DWORD now)
    : screen_(lost.ScreenRect()),
      scale_(lost.Scale()),
      sessionKey_(lost.SessionKey()),
      lostAt_(now) {}

LostDisplay::LostDisplay() : screen_{0, 0, 640, 480}, scale_(1), lostAt_(0) {}

DWORD LostDisplay::Now() const {
  const auto elapsed = std::chrono::steady_clock::now() - since_;
  return lostAt_ + DWORD(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

bool LostDisplay::WaitEvent(DisplayEvent* event, int timeoutMs) {
  *event = DisplayEvent{};
  event->time = Now();
  std::unique_lock lock(mutex_);
  if (!quitReported_) {
    quitReported_ = true;
    event->kind = DisplayEvent::Kind::kQuit;
    return true;
  }
  const auto woken = [this] { return wake_; };
  if (timeoutMs < 0)
    woken_.wait(lock, woken);
  else
    woken_.wait_for(lock, std::chrono::milliseconds(timeoutMs), woken);
  if (!wake_) return false;
  wake_ = false;
  event->kind = DisplayEvent::Kind::kWake;
  return true;
}

void LostDisplay::Wake() {
  {
    std::lock_guard lock(mutex_);
    wake_ = true;
  }
  woken_.notify_one();
}

}  // namespace w16
