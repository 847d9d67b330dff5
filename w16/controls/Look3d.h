// Whether a dialog, or a control on one, takes the 3-D look that a program asks for with
// CTL3D. The one place where USER asks.
#pragma once

#include <w16/user.h>

namespace w16 {

bool DialogUses3dLook(HWND dialog);
// A control takes the look when its parent is a dialog that does.
bool ControlUses3dLook(HWND control);

// A one-pixel bevel just outside rect: shadow above and left, highlight below and right.
void DrawSunkenFrame(HDC dc, const RECT& rect);

}  // namespace w16
