// GetSystemMenu: each window's own copy of the standard system menu, kept in its window
// record and destroyed with the window.
#include "menus/SystemMenu.h"

#include "menus/Menu.h"
#include "user/SystemMenuRecord.h"
#include "user/UserState.h"

namespace w16 {

namespace {

HMENU MakeStandardSystemMenu() {
  struct Entry {
    UINT id;
    LPCSTR text;
  };
  static const Entry kEntries[] = {
      {SC_RESTORE, "&Restore"},
      {SC_MOVE, "&Move"},
      {SC_SIZE, "&Size"},
      {SC_MINIMIZE, "Mi&nimize"},
      {SC_MAXIMIZE, "Ma&ximize"},
      {0, nullptr},
      {SC_CLOSE, "&Close\tAlt+F4"},
      {0, nullptr},
      {SC_TASKLIST, "S&witch To...\tCtrl+Esc"},
  };
  const HMENU menu = CreatePopupMenu();
  for (const Entry& entry : kEntries) {
    if (entry.text) {
      AppendMenu(menu, MF_STRING, entry.id, entry.text);
    } else {
      AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    }
  }
  return menu;
}

}  // namespace

HMENU ExistingSystemMenu(HWND hwnd) {
  const Window* window = WindowOf(hwnd);
  return window && FindMenu(window->systemMenu) ? window->systemMenu : 0;
}

bool IsSystemMenu(HMENU menu) {
  bool found = false;
  User().windows.ForEach([&](uint16_t, const Window& window) {
    found = found || (menu && window.systemMenu == menu);
  });
  return found;
}

}  // namespace w16

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  w16::Window* window = w16::WindowOf(hwnd);
  if (!window) return 0;
  if (revert) {
    w16::DestroySystemMenuOf(*window);
    return 0;
  }
  if (HMENU existing = w16::ExistingSystemMenu(hwnd)) return existing;
  // USER destroys the menu with the window, by the menus' own call.
  w16::SetSystemMenuDestroyer(&DestroyMenu);
  window->systemMenu = w16::MakeStandardSystemMenu();
  return window->systemMenu;
}
