// Tells the display of each program WinExec starts and the show command it was asked for,
// so that the new program's first window can be shown as asked (minimized, say).
#pragma once

#include <w16/types.h>

#include <sys/types.h>

#include <functional>

namespace w16 {

using ProgramStartedHook = std::function<void(pid_t pid, UINT cmdShow)>;

// Replaces the hook; an empty one tells nobody.
void SetProgramStartedHook(ProgramStartedHook hook);

}  // namespace w16
