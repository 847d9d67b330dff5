// Ending the session.
#pragma once

#include <w16/types.h>

// Ends the session: every top-level window is asked with WM_QUERYENDSESSION, in z-order.
// When one answers 0, the asking stops, the windows asked get WM_ENDSESSION with FALSE and
// the call returns FALSE. Otherwise they all get WM_ENDSESSION with TRUE, every top-level
// window is destroyed, the message loop ends (its WM_QUIT carries returnCode) and TRUE is
// returned. Once the program's WinMain has returned, the logout command that [Session]
// Logout= of W16.INI names, if any, is started (a program and its arguments, as WinExec
// takes them; no shell). reserved is not used.
BOOL ExitWindows(DWORD reserved, UINT returnCode);
