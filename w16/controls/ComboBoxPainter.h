// Drawing of a combo box's face in the Windows 3.1 look: the field framed in black (the
// selected item's text, highlighted while the combo box has the focus) and the drop
// button with its arrow.
#pragma once

#include <w16/user.h>

namespace w16 {

void PaintComboBox(HWND combo, HDC dc);

// The drop button's rectangle and the field's, in client coordinates.
RECT ComboButtonRect(HWND combo);
RECT ComboFieldRect(HWND combo);

}  // namespace w16
