// Drawing of list boxes: the background in the owner's WM_CTLCOLOR brush, and each item
// either by the owner (WM_DRAWITEM) or in the Windows 3.1 look (black text on white, the
// selection in the highlight colours, a dotted focus rectangle).
#pragma once

#include <w16/user.h>

namespace w16 {

class ListBox;

// WM_PAINT: the background and every item that shows.
void PaintListBox(const ListBox& box, HDC dc);
// One item with the given action (ODA_DRAWENTIRE, ODA_SELECT, ODA_FOCUS); index -1 is the
// focus of an empty list, drawn where its first item would be.
void DrawListItem(const ListBox& box, HDC dc, int index, UINT action);

// The text's distance from the item's left edge.
namespace listbox_metrics {
inline constexpr int kTextMargin = 2;
}

}  // namespace w16
