#include "controls/ListBoxPainter.h"

#include <w16/gdi.h>

#include "controls/ListBox.h"
#include "pixels/Geometry.h"
#include "user/PaintKit.h"

namespace w16 {

namespace {

// The owner's brush for the list (WM_CTLCOLOR, CTLCOLOR_LISTBOX); it also sets the DC's
// colours for the text.
HBRUSH BackgroundBrush(const ListBox& box, HDC dc) {
  HBRUSH brush = 0;
  if (const HWND owner = box.Owner()) {
    brush = HBRUSH(SendMessage(owner, WM_CTLCOLOR, dc, MAKELPARAM(box.Hwnd(), CTLCOLOR_LISTBOX)));
  }
  if (!brush) {
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(COLOR_WINDOW));
    brush = HBRUSH(GetStockObject(WHITE_BRUSH));
  }
  return brush;
}

UINT StateOf(const ListBox& box, int index) {
  UINT state = 0;
  if (index >= 0 && index == box.Selected()) state |= ODS_SELECTED;
  if (box.Focused() && (index == box.Caret() || index == -1)) state |= ODS_FOCUS;
  if (!IsWindowEnabled(box.Hwnd())) state |= ODS_DISABLED;
  return state;
}

void AskOwner(const ListBox& box, HDC dc, int index, UINT action, const RECT& rect) {
  const HWND owner = GetParent(box.Hwnd());
  if (!owner) return;
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_LISTBOX;
  item.CtlID = UINT(GetDlgCtrlID(box.Hwnd()));
  item.itemID = UINT(index);
  item.itemAction = action;
  item.itemState = StateOf(box, index);
  item.hwndItem = box.Hwnd();
  item.hDC = dc;
  item.rcItem = rect;
  item.itemData = index >= 0 ? box.Item(index).data : 0;
  SendMessage(owner, WM_DRAWITEM, WPARAM(item.CtlID), reinterpret_cast<LPARAM>(&item));
}

// The item as Windows draws it itself; every action repaints the whole item.
void DrawOwnItem(const ListBox& box, HDC dc, int index, const RECT& rect) {
  const UINT state = StateOf(box, index);
  const HBRUSH brush = BackgroundBrush(box, dc);
  if (index >= 0) {
    if (state & ODS_SELECTED) {
      Fill(dc, rect, GetSysColor(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    } else {
      FillRect(dc, &rect, brush);
      if (state & ODS_DISABLED) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    const std::string& text = box.Item(index).text;
    RECT textRect{rect.left + listbox_metrics::kTextMargin, rect.top, rect.right, rect.bottom};
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text.c_str(), int(text.size()), &textRect,
             DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  } else {
    FillRect(dc, &rect, brush);
  }
  if (state & ODS_FOCUS) DrawFocusRect(dc, &rect);
}

}  // namespace

void DrawListItem(const ListBox& box, HDC dc, int index, UINT action) {
  const RECT rect = box.ItemRect(index < 0 ? box.Top() : index);
  const HGDIOBJ oldFont = box.Font() ? SelectObject(dc, box.Font()) : 0;
  if (box.OwnerDrawn()) {
    AskOwner(box, dc, index, index < 0 ? ODA_FOCUS : action, rect);
  } else {
    DrawOwnItem(box, dc, index, rect);
  }
  if (oldFont) SelectObject(dc, oldFont);
}

void PaintListBox(const ListBox& box, HDC dc) {
  RECT client;
  GetClientRect(box.Hwnd(), &client);
  const HBRUSH brush = BackgroundBrush(box, dc);
  const int end = std::min(box.Count(), box.Top() + box.VisibleCount() + 1);
  const RECT below{0, (end - box.Top()) * box.ItemHeight(), client.right, client.bottom};
  if (!Empty(below)) FillRect(dc, &below, brush);
  for (int index = box.Top(); index < end; ++index) DrawListItem(box, dc, index, ODA_DRAWENTIRE);
  if (box.Count() == 0 && box.Focused()) DrawListItem(box, dc, -1, ODA_FOCUS);
}

}  // namespace w16
