// Hooks onto what w16 does: the programs WinExec starts, for the display that shows their
// first window as asked; every message USER delivers, for tests of message order; and the
// message boxes shown, for tests of what they say.
#pragma once

#include <w16/types.h>

#include <sys/types.h>

#include <functional>

namespace w16 {

// Told of each program WinExec starts and the show command it was asked for. Replaces the
// hook; an empty one tells nobody.
using ProgramStartedHook = std::function<void(pid_t pid, UINT cmdShow)>;
void SetProgramStartedHook(ProgramStartedHook hook);

// Told of each message box as it opens: its text, caption and type. Replaces the hook; an
// empty one tells nobody.
using MessageBoxHook = std::function<void(LPCSTR text, LPCSTR caption, UINT type)>;
void SetMessageBoxHook(MessageBoxHook hook);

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
