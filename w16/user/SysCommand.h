// WM_SYSCOMMAND of DefWindowProc and the modal loops behind it.
#pragma once

#include <w16/user.h>

#include "user/Window.h"

namespace w16 {

void DefaultSysCommand(Window* window, UINT command, LPARAM lParam);

// Holds the caption box down while the mouse button is: true when it was released over it.
bool TrackCaptionBox(Window* window, int hit);

}  // namespace w16
