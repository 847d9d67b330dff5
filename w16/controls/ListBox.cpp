#include "controls/ListBox.h"

#include <w16/gdi.h>

#include <strings.h>
#include <algorithm>

#include "controls/ListBoxPainter.h"
#include "pixels/Geometry.h"
#include "user/ScopedDC.h"
#include "user/WindowScrollBars.h"

namespace w16 {

namespace {

// Windows sorts list boxes without regard to case.
bool TextBefore(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) < 0;
}

bool StartsWithIgnoringCase(const std::string& text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         strncasecmp(text.c_str(), prefix.data(), prefix.size()) == 0;
}

}  // namespace

ListBox::ListBox(HWND hwnd) : hwnd_(hwnd) {
  hasScrollBar_ = (Style() & WS_VSCROLL) != 0;
  redraw_ = (Style() & LBS_NOREDRAW) == 0;
  RECT window;
  GetWindowRect(hwnd, &window);
  madeHeight_ = Height(window);
}

DWORD ListBox::Style() const {
  return DWORD(GetWindowLong(hwnd_, GWL_STYLE));
}

HWND ListBox::Owner() const {
  return combo_ ? combo_ : GetParent(hwnd_);
}

int ListBox::Add(ListItem item) {
  if (!(Style() & LBS_SORT) || !HasStrings()) return Insert(Count(), std::move(item));
  const auto at = std::upper_bound(
      items_.begin(), items_.end(), item.text,
      [](const std::string& text, const ListItem& each) { return TextBefore(text, each.text); });
  return Insert(int(at - items_.begin()), std::move(item));
}

int ListBox::Insert(int index, ListItem item) {
  try {
    items_.insert(items_.begin() + index, std::move(item));
  } catch (const std::bad_alloc&) {
    return LB_ERRSPACE;
  }
  if (selected_ >= index) ++selected_;
  if (caret_ >= index && Count() > 1) ++caret_;
  InvalidateFrom(index);
  UpdateScrollBar();
  return index;
}

int ListBox::AddMany(std::vector<std::string> texts) {
  if (texts.empty()) return LB_ERR;
  const bool sorted = (Style() & LBS_SORT) && HasStrings();
  if (sorted) std::stable_sort(texts.begin(), texts.end(), TextBefore);
  const std::string last = texts.back();
  const std::size_t old = items_.size();
  try {
    items_.reserve(old + texts.size());
    for (auto& text : texts) items_.push_back(ListItem{std::move(text), 0});
  } catch (const std::bad_alloc&) {
    items_.resize(old);
    return LB_ERRSPACE;
  }
  if (sorted && old > 0) {
    // The selection follows its item through the merge.
    const std::string selectedText = Valid(selected_) ? items_[selected_].text : std::string();
    const int selectedRank = selected_;
    std::inplace_merge(
        items_.begin(), items_.begin() + long(old), items_.end(),
        [](const ListItem& a, const ListItem& b) { return TextBefore(a.text, b.text); });
    if (selectedRank >= 0) {
      const auto it = std::lower_bound(items_.begin(), items_.end(), selectedText,
                                       [](const ListItem& each, const std::string& text) {
                                         return TextBefore(each.text, text);
                                       });
      selected_ = caret_ = int(it - items_.begin());
    }
  }
  InvalidateFrom(0);
  UpdateScrollBar();
  if (!sorted) return Count() - 1;
  // The last name listed: its place after the sort.
  int index = Count() - 1;
  while (index >= 0 && strcasecmp(items_[index].text.c_str(), last.c_str()) != 0) --index;
  return index;
}

void ListBox::Delete(int index) {
  SendDeleteItem(index);
  items_.erase(items_.begin() + index);
  if (selected_ == index) {
    selected_ = -1;
  } else if (selected_ > index) {
    --selected_;
  }
  if (caret_ > index || caret_ >= Count()) caret_ = std::max(0, caret_ - 1);
  if (top_ > MaxTop()) top_ = MaxTop();
  InvalidateFrom(index);
  UpdateScrollBar();
}

void ListBox::Reset() {
  for (int index = Count() - 1; index >= 0; --index) SendDeleteItem(index);
  items_.clear();
  selected_ = -1;
  caret_ = 0;
  top_ = 0;
  Invalidate(nullptr);
  UpdateScrollBar();
}

int ListBox::Find(int start, std::string_view prefix, DWORD data) const {
  const int count = Count();
  if (count == 0) return LB_ERR;
  const int first = Valid(start) ? start + 1 : 0;
  for (int step = 0; step < count; ++step) {
    const int index = (first + step) % count;
    const bool match = HasStrings() ? StartsWithIgnoringCase(items_[index].text, prefix)
                                    : items_[index].data == data;
    if (match) return index;
  }
  return LB_ERR;
}

// The order of the drawing is Windows': the focus leaves the old caret, the old selection
// is drawn unselected, the new one selected, and the focus comes to the new caret. An
// owner that toggles the focus rectangle on ODA_FOCUS keeps it right through all of it.
void ListBox::Select(int index) {
  if (!Valid(index)) index = -1;
  const int newCaret = index >= 0 ? index : caret_;
  const bool caretMoves = newCaret != caret_;
  if (caretMoves && focused_) {
    const int oldCaret = caret_;
    caret_ = -2;  // the focus goes: the old caret is drawn without ODS_FOCUS
    Draw(oldCaret, ODA_FOCUS);
  }
  const int old = selected_;
  if (old != index) {
    selected_ = index;
    if (caretMoves) caret_ = -2;  // neither item has the focus while the selection is drawn
    if (old >= 0) Draw(old, ODA_SELECT);
    if (index >= 0) Draw(index, ODA_SELECT);
  }
  caret_ = newCaret;
  if (caretMoves) {
    if (index >= 0) EnsureVisible(index);
    if (focused_) Draw(caret_, ODA_FOCUS);
  } else if (index >= 0) {
    EnsureVisible(index);
  }
}

void ListBox::SetTop(int top) {
  const int clamped = std::clamp(top, 0, MaxTop());
  if (clamped == top_) return;
  top_ = clamped;
  Invalidate(nullptr);
  UpdateScrollBar();
}

void ListBox::EnsureVisible(int index) {
  if (index < top_) {
    SetTop(index);
  } else if (index >= top_ + VisibleCount()) {
    SetTop(index - VisibleCount() + 1);
  }
}

void ListBox::SetItemHeight(int height) {
  itemHeight_ = std::max(1, height);
}

int ListBox::VisibleCount() const {
  RECT client;
  GetClientRect(hwnd_, &client);
  return std::max(1, Height(client) / itemHeight_);
}

RECT ListBox::ItemRect(int index) const {
  RECT client;
  GetClientRect(hwnd_, &client);
  const int top = (index - top_) * itemHeight_;
  return RECT{0, top, client.right, top + itemHeight_};
}

int ListBox::ItemAt(POINT client) const {
  RECT area;
  GetClientRect(hwnd_, &area);
  if (!Contains(area, client)) return -1;
  const int index = top_ + client.y / itemHeight_;
  return Valid(index) ? index : -1;
}

void ListBox::SetFocused(bool focused) {
  if (focused_ == focused) return;
  focused_ = focused;
  Draw(Count() == 0 ? -1 : caret_, ODA_FOCUS);
}

void ListBox::Notify(int code) const {
  if ((code == LBN_SELCHANGE || code == LBN_DBLCLK) && !(Style() & LBS_NOTIFY)) return;
  const HWND owner = Owner();
  if (owner) {
    SendMessage(owner, WM_COMMAND, WPARAM(GetDlgCtrlID(hwnd_)), MAKELPARAM(hwnd_, WORD(code)));
  }
}

int ListBox::MaxTop() const {
  return std::max(0, Count() - VisibleCount());
}

void ListBox::UpdateScrollBar() {
  if (!hasScrollBar_ || !redraw_) return;
  const int maxTop = MaxTop();
  const bool shown = maxTop > 0 || (Style() & LBS_DISABLENOSCROLL);
  SetVerticalScrollBar(hwnd_, ScrollRange{0, maxTop, top_}, shown);
}

void ListBox::SetRedraw(bool on) {
  redraw_ = on;
  UpdateScrollBar();
}

// Measured from the height the list was made with, so that a later font fits it anew.
void ListBox::FitHeight() {
  if (Style() & LBS_NOINTEGRALHEIGHT) return;
  RECT window;
  GetWindowRect(hwnd_, &window);
  RECT client;
  GetClientRect(hwnd_, &client);
  const int frame = Height(window) - Height(client);
  const int made = madeHeight_ - frame;
  const int fitted = made < itemHeight_ ? made : made - made % itemHeight_;
  if (fitted + frame == Height(window)) return;
  SetWindowPos(hwnd_, 0, 0, 0, Width(window), fitted + frame,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ListBox::DeleteAllItemsForDestroy() {
  for (int index = Count() - 1; index >= 0; --index) SendDeleteItem(index);
  items_.clear();
}

void ListBox::SendDeleteItem(int index) const {
  if (!OwnerDrawn()) return;
  const HWND owner = GetParent(hwnd_);
  if (!owner) return;
  DELETEITEMSTRUCT item{};
  item.CtlType = ODT_LISTBOX;
  item.CtlID = UINT(GetDlgCtrlID(hwnd_));
  item.itemID = UINT(index);
  item.hwndItem = hwnd_;
  item.itemData = items_[std::size_t(index)].data;
  SendMessage(owner, WM_DELETEITEM, WPARAM(item.CtlID), reinterpret_cast<LPARAM>(&item));
}

void ListBox::Invalidate(const RECT* area) {
  if (redraw_) InvalidateRect(hwnd_, area, TRUE);
}

void ListBox::InvalidateFrom(int index) {
  if (!redraw_ || index >= top_ + VisibleCount() + 1) return;  // below the view: nothing moves
  RECT area;
  GetClientRect(hwnd_, &area);
  area.top = std::max(0, (index - top_) * itemHeight_);
  InvalidateRect(hwnd_, &area, TRUE);
}

void ListBox::Draw(int index, UINT action) const {
  if (!redraw_ || !IsWindowVisible(hwnd_)) return;
  if (index != -1 && (index < top_ || index >= top_ + VisibleCount() + 1 || !Valid(index))) return;
  const ScopedDC dc(hwnd_);
  if (!dc) return;
  DrawListItem(*this, dc, index, action);
}

}  // namespace w16
