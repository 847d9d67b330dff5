#include "user/LoopCalls.h"

#include <deque>
#include <mutex>

#include "display/DisplayBackend.h"

namespace w16 {

namespace {

struct Calls {
  std::mutex mutex;
  std::deque<std::function<void()>> queued;
};

Calls& TheCalls() {
  static Calls calls;
  return calls;
}

std::deque<std::function<void()>>& IdleCalls() {
  static std::deque<std::function<void()>> calls;
  return calls;
}

}  // namespace

void CallInLoop(std::function<void()> call) {
  Calls& calls = TheCalls();
  {
    std::lock_guard lock(calls.mutex);
    calls.queued.push_back(std::move(call));
  }
  if (DisplayBackend* display = Display()) display->Wake();
}

void RunLoopCalls() {
  Calls& calls = TheCalls();
  for (;;) {
    std::function<void()> call;
    {
      std::lock_guard lock(calls.mutex);
      if (calls.queued.empty()) return;
      call = std::move(calls.queued.front());
      calls.queued.pop_front();
    }
    call();
  }
}

void CallWhenIdle(std::function<void()> call) {
  IdleCalls().push_back(std::move(call));
}

void RunIdleCalls() {
  auto& calls = IdleCalls();
  while (!calls.empty()) {
    std::function<void()> call = std::move(calls.front());
    calls.pop_front();
    call();
  }
}

void DropIdleCalls() {
  IdleCalls().clear();
}

}  // namespace w16
