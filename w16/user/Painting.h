// Update regions, paint DCs and presenting top-level surfaces.
#pragma once

#include <w16/user.h>

#include "gdi/Region.h"
#include "user/Window.h"

namespace w16 {

// The first shown window, in z-order with parents before children, that needs a WM_PAINT
// and passes the window filter.
Window* WindowNeedingPaint(HWND filter);

// Marks the whole window, its frame and every descendant for repainting.
void InvalidateTree(Window* window);
// Marks part of a window's client area (client coordinates) for repainting.
void InvalidateClient(Window* window, const Region& region, bool erase);
// Marks what lies under a window rectangle (parent client coordinates) in its parent and
// in the siblings below it: the window moved away from there or was hidden.
void InvalidateUncovered(Window* window, const RECT& oldRect);

// The region of the top-level surface where the window may draw, in surface coordinates:
// its visible part (or its client area's), less its shown children and the siblings above.
Region VisibleRegion(Window* window, bool clientOnly);

// Shows what changed on the top-level surfaces.
void PresentDirtySurfaces();
// The top-level surface changed inside rect (surface coordinates).
void MarkDirty(Window* topLevel, const RECT& rect);

// DCs made by GetDC, GetWindowDC and BeginPaint that a window still holds (released
// when it is destroyed).
void ReleaseWindowDCs(HWND hwnd);

}  // namespace w16
