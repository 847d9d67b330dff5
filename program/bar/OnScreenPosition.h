// Where the bar goes after a layout so that the user can always reach it.
#pragma once

#include <w16/windows.h>

// The bar's new top-left corner on the screen. A bar past the right edge is pushed back;
// one whose top is above the screen or at or below its bottom goes to the screen's top-left
// corner, (0, 0) on the desktop. Then the caption strip is brought wholly onto the screen:
// a bar off the left edge (or wider than the screen) starts at its left edge, and one whose
// caption strip hangs below the bottom is raised to show as much of the bar as fits. A bar
// already in reach stays where it is.
POINT OnScreenPosition(const RECT& bar, const RECT& screen, int captionHeight);
