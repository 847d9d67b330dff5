// One list box's items, selection and view, and the changes to them as the user and the
// program make them: the drawing each change needs and the notifications it sends.
#pragma once

#include <w16/user.h>

#include <string>
#include <string_view>
#include <vector>

namespace w16 {

struct ListItem {
  std::string text;
  DWORD data = 0;
};

class ListBox {
 public:
  explicit ListBox(HWND hwnd);

  HWND Hwnd() const { return hwnd_; }
  DWORD Style() const;
  bool OwnerDrawn() const { return (Style() & LBS_OWNERDRAWFIXED) != 0; }
  // Items keep texts unless they are owner-drawn without LBS_HASSTRINGS.
  bool HasStrings() const { return !OwnerDrawn() || (Style() & LBS_HASSTRINGS); }

  // The window that hears the notifications and draws owner-drawn items: the parent, or
  // the combo box a dropped list belongs to.
  HWND Owner() const;
  HWND Combo() const { return combo_; }
  void AttachToCombo(HWND combo) { combo_ = combo; }

  // Contents. Add and Insert answer the new index, or LB_ERRSPACE.
  int Count() const { return int(items_.size()); }
  const ListItem& Item(int index) const { return items_[std::size_t(index)]; }
  bool Valid(int index) const { return index >= 0 && index < Count(); }
  int Add(ListItem item);
  int Insert(int index, ListItem item);
  // Adds many at once (LB_DIR): one sort and one redraw; the index of the last one added.
  int AddMany(std::vector<std::string> texts);
  void Delete(int index);
  void Reset();
  void SetData(int index, DWORD data) { items_[std::size_t(index)].data = data; }
  // LB_FINDSTRING: the next item after start, wrapping, whose text begins with prefix
  // (case-insensitively); or whose data equals `data` for lists without strings.
  int Find(int start, std::string_view prefix, DWORD data) const;

  // Selection and caret (the item with the focus rectangle). Select moves both, draws
  // what changed and scrolls the item into view; -1 clears the selection.
  int Selected() const { return selected_; }
  int Caret() const { return caret_; }
  void Select(int index);

  // The view.
  int Top() const { return top_; }
  void SetTop(int top);
  void EnsureVisible(int index);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int height);
  int VisibleCount() const;  // whole items that fit, at least one
  RECT ItemRect(int index) const;
  int ItemAt(POINT client) const;  // -1 when no item is there
  HFONT Font() const { return font_; }
  void SetFont(HFONT font) { font_ = font; }

  bool Focused() const { return focused_; }
  void SetFocused(bool focused);

  // Sends a WM_COMMAND notification; the LBS_NOTIFY ones only with that style.
  void Notify(int code) const;

  // The window's own scroll bar after the count, the size or the top changed.
  void UpdateScrollBar();
  // WM_SETREDRAW (and LBS_NOREDRAW at creation): while off, changes are neither drawn nor
  // invalidated and the scroll bar waits; turning it on brings the scroll bar up to date,
  // and the caller invalidates what it changed, as with Windows.
  void SetRedraw(bool on);
  // Integral height: shrinks the window to whole items unless LBS_NOINTEGRALHEIGHT.
  void FitHeight();

  // WM_DELETEITEM for every item of an owner-drawn list, last first (the window goes).
  void DeleteAllItemsForDestroy();

 private:
  void SendDeleteItem(int index) const;
  void Invalidate(const RECT* area);
  void InvalidateFrom(int index);
  void Draw(int index, UINT action) const;
  int MaxTop() const;

  HWND hwnd_;
  HWND combo_ = 0;
  std::vector<ListItem> items_;
  int selected_ = -1;
  int caret_ = 0;
  int top_ = 0;
  int itemHeight_ = 16;
  HFONT font_ = 0;
  bool focused_ = false;
  bool hasScrollBar_ = false;
  bool redraw_ = true;
  int madeHeight_ = 0;  // the window's height at creation, for the integral height
};

// The list box of a window of the LISTBOX class; nullptr for other windows.
ListBox* ListBoxOf(HWND hwnd);

}  // namespace w16
