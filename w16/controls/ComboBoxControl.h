// The standard "COMBOBOX" window class: CBS_DROPDOWNLIST (a face that shows the selected
// item) and CBS_DROPDOWN (an edit field instead), each with a drop button and a list that
// drops as a popup window below the face.
#pragma once

#include <w16/user.h>

namespace w16 {

// Registers the class (once; later calls do nothing). USER does it at start-up.
void RegisterComboBoxClass();

LRESULT CALLBACK ComboBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The dropped list closes: accepting the item chosen in it, or going back to the
// selection it had when it dropped.
void CloseComboList(HWND combo, bool accept);

// The mouse button that dropped the list came up (the list holds the capture meanwhile).
void ReleaseComboButton(HWND combo);

// What a combo box is made of, for its painter and its tests.
struct ComboParts {
  HWND list = 0;  // the popup list box, hidden while closed
  HWND edit = 0;  // CBS_DROPDOWN's edit field; 0 for CBS_DROPDOWNLIST
  bool dropped = false;
  bool focused = false;
  bool buttonHeld = false;  // the press that dropped the list goes on: the button shows pressed
  HFONT font = 0;
};
const ComboParts* ComboPartsOf(HWND combo);

}  // namespace w16
