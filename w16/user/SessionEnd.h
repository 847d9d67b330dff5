// The end of the session, whichever way it comes: ExitWindows from the program, or the
// desktop session ending around it (a signal, the display closing).
#pragma once

namespace w16 {

// The desktop session ends: every top-level window is asked with WM_QUERYENDSESSION and
// told the outcome with WM_ENDSESSION, then the message loop ends whatever they answered,
// since the process cannot stay; with the exit code a window posted (PostQuitMessage) while
// it was told, else 0. A request that comes while a session end is being asked
// about waits for it; one after the loop was told to end is ignored.
void EndSessionFromOutside();

// Starts the logout command when ExitWindows ended the session; run once the program's
// WinMain has returned.
void RunLogoutCommand();

}  // namespace w16
