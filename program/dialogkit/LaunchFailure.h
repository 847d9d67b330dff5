// Telling the user that a command line did not start, as the bar and the Run dialog do.
#pragma once

#include <w16/windows.h>

// When error, WinExec's result for cmdLine, says it did not start (31 or less): a message
// box owned by owner gives the command line and the reason in words. Returns whether it
// was shown.
BOOL ShowLaunchFailure(HWND owner, LPCSTR cmdLine, UINT error);
