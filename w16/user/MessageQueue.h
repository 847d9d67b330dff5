// The application's message queue: posted messages, the quit flag, input, paints and timers.
#pragma once

#include <w16/user.h>

#include <optional>

#include "display/DisplayBackend.h"

namespace w16 {

// Whether a message passes a GetMessage/PeekMessage filter.
bool MatchesFilter(HWND msgWindow, UINT message, HWND window, UINT first, UINT last);

// Takes every event the display has ready (waiting at most timeoutMs for the first one;
// negative: no limit) into the queue. Returns whether any came.
bool PullDisplayEvents(int timeoutMs);

// The next input message that passes the filter, converted from the oldest raw input event
// that yields one (hit testing, activation, double clicks and the cursor happen here when
// the message is removed).
bool TakeInputMessage(MSG* msg, HWND window, UINT first, UINT last, bool remove);
// A mouse, key or drop event from the display, queued for conversion.
void QueueInputEvent(const DisplayEvent& event);
// Forgets raw input bound for a window that goes away.
void ForgetWindowInput(HWND hwnd);

// The window's timers stop (the window is being destroyed).
void KillWindowTimers(HWND hwnd);
// Posted messages for the window are dropped (the window is being destroyed).
void ForgetPostedMessages(HWND hwnd);
// True when a posted message of that number for that window waits in the queue.
bool HasPostedMessage(HWND hwnd, UINT message);

// The exit code of a WM_QUIT that waits to be taken, if one does.
std::optional<int> PendingQuitCode();

// Where and when the last message taken from the queue happened.
void SetLastMessagePosition(POINT point, DWORD time);

}  // namespace w16
