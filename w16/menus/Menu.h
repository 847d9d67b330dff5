// Menus: the items of a popup menu, stored under 16-bit menu handles.
#pragma once

#include <w16/user.h>

#include <string>
#include <vector>

#include "kernel/HandleTable.h"

namespace w16 {

struct MenuItem {
  UINT flags = 0;  // MF_SEPARATOR, MF_POPUP, MF_CHECKED, MF_GRAYED, MF_DISABLED
  UINT id = 0;     // the command, or the submenu's handle for MF_POPUP
  std::string text;

  bool IsSeparator() const { return flags & MF_SEPARATOR; }
  bool IsPopup() const { return flags & MF_POPUP; }
  bool IsEnabled() const { return !(flags & (MF_GRAYED | MF_DISABLED)); }
  // The mnemonic: the character after the first single '&', lower-cased; 0 for none.
  char Mnemonic() const;
  // The text before and after the first tab (the accelerator's column).
  std::string Label() const;
  std::string Accelerator() const;
};

class Menu {
 public:
  std::vector<MenuItem>& Items() { return items_; }
  const std::vector<MenuItem>& Items() const { return items_; }
  int Count() const { return int(items_.size()); }

 private:
  std::vector<MenuItem> items_;
};

// Where an item lives: its menu and its position there.
struct MenuItemPlace {
  Menu* menu = nullptr;
  int position = -1;

  explicit operator bool() const { return menu != nullptr; }
  MenuItem& Item() const { return menu->Items()[position]; }
};

HandleTable<Menu>& MenuTable();
Menu* FindMenu(HMENU menu);

// The item named by position (MF_BYPOSITION in flags) or by command (searched through the
// submenus too, depth first, as Windows does).
MenuItemPlace LocateMenuItem(HMENU menu, UINT item, UINT flags);

}  // namespace w16
