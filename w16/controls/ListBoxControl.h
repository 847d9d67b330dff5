// The standard "LISTBOX" window class: single-selection lists of strings or owner-drawn
// items, with the keyboard, the mouse and the window's own vertical scroll bar.
#pragma once

#include <w16/user.h>

namespace w16 {

// Registers the class (once; later calls do nothing). USER does it at start-up.
void RegisterListBoxClass();

LRESULT CALLBACK ListBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace w16
