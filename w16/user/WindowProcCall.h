// The one place where USER calls window procedures.
#pragma once

#include <w16/user.h>

#include "user/Window.h"

namespace w16 {

// Calls the window's procedure with the message, telling the message hook first.
LRESULT CallWindow(Window* window, UINT message, WPARAM wParam, LPARAM lParam, bool posted = false);

// SendMessage for a window USER holds already.
inline LRESULT Send(Window* window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return CallWindow(window, message, wParam, lParam);
}

}  // namespace w16
