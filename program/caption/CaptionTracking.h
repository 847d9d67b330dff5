// The modal parts of the small caption: holding a minimize or maximize box down, and the
// system menu popped up from the system-menu box.
#pragma once

#include <w16/windows.h>

// Shows the box pressed while the pointer is on it until the left button comes up; returns
// whether it came up on the box. box is in screen coordinates; hit is HTREDUCE or HTZOOM.
BOOL TrackCaptionBox(HWND hwnd, UINT hit, const RECT* box);

// Pops up the system menu under the system-menu box; FALSE for a window without one.
BOOL ShowCaptionSysMenu(HWND hwnd);

// Grays or enables Move, Size, Minimize, Maximize and Restore for the window's state.
void UpdateSysMenuItems(HWND hwnd, HMENU menu);
