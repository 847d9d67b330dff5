// Start-up: what a program's main calls to run its WinMain on this platform.
#pragma once

#include <w16/types.h>

typedef int(PASCAL* WINMAINPROC)(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine,
                                 int cmdShow);

// Opens the display, finds out whether the module (the program's module name, such as
// "NOTEPAD") already runs for this user on this display, and calls winMain with a
// non-zero instance handle, a non-zero previous instance handle when it does, an empty
// command line and SW_SHOWNORMAL. While winMain runs, the end of the desktop session
// (SIGTERM, SIGHUP, the display closing) reaches the windows as WM_QUERYENDSESSION and
// WM_ENDSESSION, and a first instance answers a later one's FindWindow, IsIconic,
// ShowWindow and BringWindowToTop. Afterwards the profiles are written out and the logout
// command runs if ExitWindows asked for it. Returns winMain's result; without a display it
// says why on stderr and returns 1.
int W16Main(WINMAINPROC winMain, const char* moduleName);

// What W16Main readies before WinMain, for code that runs without it (tests, tools,
// benchmarks): the system window classes, the system menu that DefWindowProc opens and the
// way to a first instance's windows. Calling it again does nothing. Returns FALSE, saying
// why on stderr, when no display can be opened; USER then works on a stand-in that shows
// nothing and ends the message loop at once.
BOOL W16StartPlatform(void);
