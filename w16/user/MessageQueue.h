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
