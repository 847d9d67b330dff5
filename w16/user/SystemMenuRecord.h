// A window's system menu as USER keeps it: the menus above USER make it (GetSystemMenu) and
// keep its handle in the window record; USER gives it back to them to destroy when the
// window goes.
#pragma once

#include "user/Window.h"

namespace w16 {

using MenuDestroyer = BOOL (*)(HMENU menu);

// Sets who destroys system menus: the menus, before they make the first one.
void SetSystemMenuDestroyer(MenuDestroyer destroyer);

// Destroys the window's system menu, if it has one.
void DestroySystemMenuOf(Window& window);

}  // namespace w16
