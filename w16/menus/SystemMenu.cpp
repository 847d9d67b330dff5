// GetSystemMenu: each window's own copy of the standard system menu.
#include "menus/SystemMenu.h"

#include <unordered_map>

#include "menus/Menu.h"

namespace w16 {

namespace {

// The window also carries its menu as a property, so that a window handle used again for a
// new window is not taken for the old one.
constexpr char kProperty[] = "W16SystemMenu";

std::unordered_map<HWND, HMENU>& SystemMenus() {
  static std::unordered_map<HWND, HMENU> menus;
  return menus;
}

// Destroys the menus of windows that are gone.
void Reap() {
  std::erase_if(SystemMenus(), [](const auto& entry) {
    const auto& [hwnd, menu] = entry;
    if (IsWindow(hwnd) && GetProp(hwnd, kProperty) == menu) return false;
    DestroyMenu(menu);
    return true;
  });
}

void Forget(HWND hwnd) {
  auto it = SystemMenus().find(hwnd);
  if (it == SystemMenus().end()) return;
  DestroyMenu(it->second);
  RemoveProp(hwnd, kProperty);
  SystemMenus().erase(it);
}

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
  Reap();
  auto it = SystemMenus().find(hwnd);
  return it != SystemMenus().end() && FindMenu(it->second) ? it->second : 0;
}

bool IsSystemMenu(HMENU menu) {
  Reap();
  for (const auto& [hwnd, systemMenu] : SystemMenus()) {
    if (systemMenu == menu) return true;
  }
  return false;
}

}  // namespace w16

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!IsWindow(hwnd)) return 0;
  if (revert) {
    w16::Forget(hwnd);
    return 0;
  }
  if (HMENU existing = w16::ExistingSystemMenu(hwnd)) return existing;
  const HMENU menu = w16::MakeStandardSystemMenu();
  w16::SystemMenus()[hwnd] = menu;
  SetProp(hwnd, w16::kProperty, menu);
  return menu;
}
