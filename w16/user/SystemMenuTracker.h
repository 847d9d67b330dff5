// Who shows the system menu: the menus live above USER, so WM_SYSCOMMAND (SC_MOUSEMENU,
// SC_KEYMENU) runs the tracker they registered at start-up; without one no menu opens.
#pragma once

#include "user/Window.h"

namespace w16 {

// Shows the window's system menu under its system-menu box and runs it until it closes.
using SystemMenuTracker = void (*)(Window* window);

// Replaces the tracker; nullptr removes it.
void SetSystemMenuTracker(SystemMenuTracker tracker);

// Runs the tracker, if there is one.
void TrackSystemMenu(Window* window);

}  // namespace w16
