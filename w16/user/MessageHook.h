// A window onto every message USER delivers, for tests that check message order.
#pragma once

#include <w16/user.h>

#include <functional>

namespace w16 {

struct HookedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool posted;  // taken from the queue and dispatched, rather than sent
  int depth;    // how many window procedures were running when it was delivered
};

// Called before the window procedure runs; an empty function removes the hook.
void SetMessageHook(std::function<void(const HookedMessage&)> hook);

}  // namespace w16
