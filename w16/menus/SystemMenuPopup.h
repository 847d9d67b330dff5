// The system menu as DefWindowProc opens it: a popup under the window's system-menu box.
#pragma once

namespace w16 {

// Makes USER's WM_SYSCOMMAND (SC_MOUSEMENU, SC_KEYMENU) open the system menu as a popup.
void RegisterSystemMenuPopup();

}  // namespace w16
