// The second instance's view of the first instance's windows. FindWindow that finds no
// window of a class here asks the first instance, and a window found there is named here
// by a proxy handle of its own range; IsIconic, ShowWindow and BringWindowToTop on a proxy
// handle are carried out by the first instance in its message loop.
#pragma once

#include <w16/types.h>

#include <string>

namespace w16 {

// Makes USER's FindWindow, IsIconic, ShowWindow and BringWindowToTop reach the first
// instance's windows through the calls below.
void RegisterRemoteWindows();

// From now on, windows not found here are looked for in the first instance that listens
// on this socket. All questions to it together are answered within kInstanceWait, or not
// at all: a first instance that misses that is not asked again.
void ReachFirstInstanceAt(std::string socketPath);

// Whether a question went unanswered: the first instance cannot be reached, or is hung.
bool FirstInstanceIsSilent();

// The proxy handle of the first instance's top-level window of the class; 0 when there is
// no first instance to ask, it has no such window, or it does not answer.
HWND FindRemoteWindow(LPCSTR className);

bool IsRemoteWindow(HWND hwnd);
BOOL RemoteIsIconic(HWND hwnd);
BOOL RemoteShowWindow(HWND hwnd, int command);
BOOL RemoteBringWindowToTop(HWND hwnd);

}  // namespace w16
