// Raw input from the display, waiting to become mouse and keyboard messages.
#pragma once

#include <w16/user.h>

#include "display/DisplayBackend.h"

namespace w16 {

// The next input message that passes the filter, converted from the oldest raw input event
// that yields one (hit testing, activation, double clicks and the cursor happen here when
// the message is removed).
bool TakeInputMessage(MSG* msg, HWND window, UINT first, UINT last, bool remove);
// A mouse, key or drop event from the display, queued for conversion.
void QueueInputEvent(const DisplayEvent& event);
// Forgets raw input bound for a window that goes away.
void ForgetWindowInput(HWND hwnd);

}  // namespace w16
