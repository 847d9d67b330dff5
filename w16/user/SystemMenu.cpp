// GetSystemMenu: each window's own copy of the standard system menu.
#include "user/SystemMenu.h"

#include <unordered_map>

#include "user/Menu.h"

namespace w16 {

namespace {

std::unordered_map<HWND, HMENU>& SystemMenus() {
  static std::unordered_map<HWND, HMENU> menus;
  return menus;
}

HMENU MakeStandardSystemMenu() {
  struct Entry {
    UINT id;
    LPCSTR text;
  };
  static const Entry kEntries[] = {
      {SC_RESTORE, "&Restore"},      {SC_MOVE, "&Move"},     {SC_SIZE, "&Size"},
      {SC_MINIMIZE, "Mi&nimize"},    {SC_MAXIMIZE, "Ma&ximize"}, {0, nullptr},
      {SC_CLOSE, "&Close\tAlt+F4"},  {0, nullptr},           {SC_TASKLIST, "S&witch To...\tCtrl+Esc"},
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
  auto it = SystemMenus().find(hwnd);
  return it != SystemMenus().end() && FindMenu(it->second) ? it->second : 0;
}

bool IsSystemMenu(HMENU menu) {
  for (const auto& [hwnd, systemMenu] : SystemMenus()) {
    if (systemMenu == menu) return true;
  }
  return false;
}

void ForgetSystemMenu(HWND hwnd) {
  auto it = SystemMenus().find(hwnd);
  if (it == SystemMenus().end()) return;
  DestroyMenu(it->second);
  SystemMenus().erase(it);
}

}  // namespace w16

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!IsWindow(hwnd)) return 0;
  if (revert) {
    w16::ForgetSystemMenu(hwnd);
    return 0;
  }
  if (HMENU existing = w16::ExistingSystemMenu(hwnd)) return existing;
  const HMENU menu = w16::MakeStandardSystemMenu();
  w16::SystemMenus()[hwnd] = menu;
  return menu;
}
