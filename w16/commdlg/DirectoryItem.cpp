#include "commdlg/DirectoryItem.h"

#include <algorithm>

namespace w16 {

namespace {

constexpr int kIndent = 8;  // pixels per level
constexpr int kFolderWidth = 16;
constexpr int kLineHeight = 16;

// A folder 14 by 10 pixels with its tab; an open one shows its lighter inside.
void DrawFolder(HDC dc, int left, int top, bool open) {
  const HBRUSH edge = CreateSolidBrush(RGB(0, 0, 0));
  const HBRUSH face = CreateSolidBrush(open ? RGB(255, 255, 255) : RGB(255, 255, 128));
  const RECT tab{left + 1, top, left + 6, top + 2};
  const RECT body{left, top + 2, left + 14, top + 11};
  const RECT inside{body.left + 1, body.top + 1, body.right - 1, body.bottom - 1};
  FillRect(dc, &tab, edge);
  FillRect(dc, &body, edge);
  FillRect(dc, &inside, face);
  if (open) {
    const HBRUSH shade = CreateSolidBrush(RGB(255, 255, 128));
    const RECT lid{inside.left + 2, inside.top + 3, inside.right, inside.bottom};
    FillRect(dc, &lid, shade);
    FrameRect(dc, &lid, edge);
    DeleteObject(shade);
  }
  DeleteObject(face);
  DeleteObject(edge);
}

}  // namespace

void MeasureDirectoryItem(MEASUREITEMSTRUCT& item) {
  item.itemHeight = kLineHeight;
}

void DrawDirectoryItem(const DRAWITEMSTRUCT& item) {
  if (short(item.itemID) < 0) {
    if (item.itemAction & ODA_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
    return;
  }
  const int depth = LOWORD(item.itemData);
  const bool open = HIWORD(item.itemData) != 0;
  const RECT& line = item.rcItem;
  const HBRUSH background = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
  FillRect(item.hDC, &line, background);
  DeleteObject(background);

  const int folderLeft = line.left + 2 + depth * kIndent;
  DrawFolder(item.hDC, folderLeft, line.top + 2, open);

  char text[260] = "";
  const int length = int(SendMessage(item.hwndItem, LB_GETTEXT, item.itemID, LPARAM(text)));
  const bool selected = item.itemState & ODS_SELECTED;
  RECT label{folderLeft + kFolderWidth + 2, line.top, line.right, line.bottom};
  SIZE extent{};
  GetTextExtentPoint(item.hDC, text, length, &extent);
  label.right = std::min<int>(label.right, label.left + extent.cx + 4);
  SetBkColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  SetTextColor(item.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  ExtTextOut(item.hDC, label.left + 2, line.top + (kLineHeight - extent.cy) / 2, ETO_OPAQUE, &label,
             text, UINT(length), nullptr);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &label);
}

}  // namespace w16
