// Menus and the functions that build, change and query them.
#include "menus/Menu.h"
#include "kernel/Utf8.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace w16 {

namespace {

// The state bits an item keeps; the rest of the flags say how to find or add it.
constexpr UINT kStoredFlags =
    MF_SEPARATOR | MF_POPUP | MF_CHECKED | MF_GRAYED | MF_DISABLED | MF_MENUBREAK | MF_MENUBARBREAK;

bool ReachableFrom(HMENU from, HMENU target) {
  if (from == target) return true;
  const Menu* menu = FindMenu(from);
  if (!menu) return false;
  for (const MenuItem& item : menu->Items()) {
    if (item.IsPopup() && ReachableFrom(HMENU(item.id), target)) return true;
  }
  return false;
}

// Builds the item that AppendMenu and InsertMenu add to menu, or fails for kinds of item
// this system does not draw (bitmaps, owner-drawn items) and for a submenu that is no menu
// or would hold its own parent.
bool MakeItem(HMENU menu, UINT flags, UINT idOrPopup, LPCSTR text, MenuItem* item) {
  if (flags & (MF_BITMAP | MF_OWNERDRAW)) return false;
  if ((flags & MF_POPUP) && (!FindMenu(HMENU(idOrPopup)) || ReachableFrom(idOrPopup, menu))) {
    return false;
  }
  item->flags = flags & kStoredFlags;
  item->id = (flags & MF_SEPARATOR) ? 0 : idOrPopup;
  item->text = (flags & MF_SEPARATOR) || !text ? "" : text;
  return true;
}

MenuItemPlace FindByCommand(HMENU handle, UINT id) {
  Menu* menu = FindMenu(handle);
  if (!menu) return {};
  for (int i = 0; i < menu->Count(); ++i) {
    const MenuItem& item = menu->Items()[i];
    if (item.IsPopup()) {
      if (MenuItemPlace inner = FindByCommand(HMENU(item.id), id)) return inner;
    } else if (item.id == id) {
      return {menu, i};
    }
  }
  return {};
}

// Takes an item out of its menu; a submenu goes with it when destroySubmenu is set.
BOOL Remove(HMENU menu, UINT position, UINT flags, bool destroySubmenu) {
  MenuItemPlace place = LocateMenuItem(menu, position, flags);
  if (!place) return FALSE;
  const MenuItem item = place.Item();
  place.menu->Items().erase(place.menu->Items().begin() + place.position);
  if (destroySubmenu && item.IsPopup()) DestroyMenu(HMENU(item.id));
  return TRUE;
}

}  // namespace

char MenuItem::Mnemonic() const {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] != '&') return char(std::tolower(static_cast<unsigned char>(text[i + 1])));
    ++i;  // "&&" is a plain ampersand
  }
  return 0;
}

std::string MenuItem::Label() const {
  return text.substr(0, text.find('\t'));
}

std::string MenuItem::Accelerator() const {
  const std::size_t tab = text.find('\t');
  return tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

HandleTable<Menu>& MenuTable() {
  static HandleTable<Menu> table(handle_range::kMenuFirst, handle_range::kMenuLast);
  return table;
}

Menu* FindMenu(HMENU menu) {
  return MenuTable().Find(menu);
}

MenuItemPlace LocateMenuItem(HMENU handle, UINT item, UINT flags) {
  if (!(flags & MF_BYPOSITION)) return FindByCommand(handle, item);
  Menu* menu = FindMenu(handle);
  if (!menu || item >= UINT(menu->Count())) return {};
  return {menu, int(item)};
}

}  // namespace w16

using w16::FindMenu;
using w16::LocateMenuItem;
using w16::Menu;
using w16::MenuItem;
using w16::MenuItemPlace;

HMENU CreatePopupMenu(void) {
  return w16::MenuTable().Add(std::make_unique<Menu>());
}

BOOL DestroyMenu(HMENU handle) {
  // Out of the table first, so that a menu reached twice is destroyed once.
  std::unique_ptr<Menu> menu = w16::MenuTable().Remove(handle);
  if (!menu) return FALSE;
  for (const MenuItem& item : menu->Items()) {
    if (item.IsPopup()) DestroyMenu(HMENU(item.id));
  }
  return TRUE;
}

BOOL AppendMenu(HMENU handle, UINT flags, UINT idOrPopup, LPCSTR text) {
  Menu* menu = FindMenu(handle);
  MenuItem item;
  if (!menu || !w16::MakeItem(handle, flags, idOrPopup, text, &item)) return FALSE;
  menu->Items().push_back(std::move(item));
  return TRUE;
}

BOOL InsertMenu(HMENU handle, UINT position, UINT flags, UINT idOrPopup, LPCSTR text) {
  Menu* menu = FindMenu(handle);
  MenuItem item;
  if (!menu || !w16::MakeItem(handle, flags, idOrPopup, text, &item)) return FALSE;
  if ((flags & MF_BYPOSITION) && position >= UINT(menu->Count())) {
    menu->Items().push_back(std::move(item));  // position -1 (or past the end) appends
    return TRUE;
  }
  MenuItemPlace place = LocateMenuItem(handle, position, flags);
  if (!place) return FALSE;
  place.menu->Items().insert(place.menu->Items().begin() + place.position, std::move(item));
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  return w16::Remove(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  return w16::Remove(menu, position, flags, false);
}

BOOL CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItemPlace place = LocateMenuItem(menu, item, flags);
  if (!place) return -1;
  UINT& state = place.Item().flags;
  const UINT previous = state & MF_CHECKED;
  state = (state & ~UINT(MF_CHECKED)) | (flags & MF_CHECKED);
  return previous;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  MenuItemPlace place = LocateMenuItem(menu, item, flags);
  if (!place) return -1;
  constexpr UINT kEnableBits = MF_GRAYED | MF_DISABLED;
  UINT& state = place.Item().flags;
  const UINT previous = state & kEnableBits;
  state = (state & ~kEnableBits) | (flags & kEnableBits);
  return previous;
}

HMENU GetSubMenu(HMENU handle, int position) {
  const Menu* menu = FindMenu(handle);
  if (!menu || position < 0 || position >= menu->Count()) return 0;
  const MenuItem& item = menu->Items()[position];
  return item.IsPopup() ? HMENU(item.id) : 0;
}

int GetMenuItemCount(HMENU handle) {
  const Menu* menu = FindMenu(handle);
  return menu ? menu->Count() : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
  const Menu* menu = FindMenu(handle);
  if (!menu || position < 0 || position >= menu->Count()) return UINT(-1);
  const MenuItem& item = menu->Items()[position];
  return item.IsPopup() ? UINT(-1) : item.id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  MenuItemPlace place = LocateMenuItem(menu, item, flags);
  if (!place) return UINT(-1);
  const MenuItem& found = place.Item();
  if (!found.IsPopup()) return found.flags;
  // A submenu's item: its flags in the low byte, the submenu's item count in the high byte.
  const Menu* submenu = FindMenu(HMENU(found.id));
  return MAKEWORD(found.flags, submenu ? submenu->Count() : 0);
}

int GetMenuString(HMENU menu, UINT item, LPSTR buffer, int bufferSize, UINT flags) {
  MenuItemPlace place = LocateMenuItem(menu, item, flags);
  if (!place || !buffer || bufferSize <= 0) return 0;
  const std::string& text = place.Item().text;
  return int(w16::CopyCut(buffer, std::size_t(bufferSize), text));
}
