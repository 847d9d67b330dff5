// Stacking of sibling windows: the topmost group over the normal one, owned windows over
// their owners.
#pragma once

#include <w16/user.h>

#include "user/Window.h"

namespace w16 {

// Puts the window among its siblings after insertAfter (HWND_TOP, HWND_BOTTOM,
// HWND_TOPMOST, HWND_NOTOPMOST or a sibling), then restores the rules of the stacking.
void PlaceInZOrder(Window* window, HWND insertAfter);
// True when moving the top-level window to HWND_TOP would change nothing.
bool IsAtTopOfGroup(Window* window);
// Takes the window out of its siblings' list.
void RemoveFromZOrder(Window* window);
// Tells the display the stacking of the top-level windows.
void SyncStacking();

}  // namespace w16
