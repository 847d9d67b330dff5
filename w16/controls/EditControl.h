// The standard "EDIT" window class, single-line fields: typing, the caret and selection by
// mouse and keys, the clipboard, and the notifications to the parent.
#pragma once

#include <w16/user.h>

namespace w16 {

// Registers the class (once; later calls do nothing). USER does it at start-up.
void RegisterEditClass();

LRESULT CALLBACK EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The room between the field's client edge and its text.
inline constexpr int kEditMargin = 2;

}  // namespace w16
