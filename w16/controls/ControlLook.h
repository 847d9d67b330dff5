// The 3-D look of the list controls: list boxes and combo boxes of an instance that asked
// for it (CTL3D) sit in a sunken edge. The one place that asks which look applies.
#pragma once

#include <w16/user.h>

namespace w16 {

// Whether the control's instance has the 3-D look.
bool UsesLook3d(HWND control);

// Draws the sunken edge around the control, on its parent, one pixel outside the control's
// own black border: shadow at the top and left, white at the bottom and right. Nothing
// without the 3-D look.
void PaintSunkenFrame(HWND control);

}  // namespace w16
