#include "dialogkit/TIconListDialog.h"

#include <algorithm>
#include <string>

// clang-format off
DEFINE_RESPONSES(TIconListDialog, TGrayDialog,
                 ON_MESSAGE(WM_MEASUREITEM, WMMeasureItem),
                 ON_MESSAGE(WM_DRAWITEM, WMDrawItem));
// clang-format on

namespace {

// Item texts are at most this long; a longer one is cut.
constexpr std::size_t kItemTextSize = 128;

std::string ItemText(const DRAWITEMSTRUCT& item) {
  const HWND list = item.hwndItem;
  const LRESULT length = SendMessage(list, LB_GETTEXTLEN, item.itemID, 0);
  if (length <= 0) return {};
  std::string text(std::size_t(length) + 1, '\0');
  SendMessage(list, LB_GETTEXT, item.itemID, LPARAM(text.data()));
  text.resize(std::min(std::size_t(length), kItemTextSize));
  return text;
}

}  // namespace

TIconListDialog::TIconListDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TGrayDialog(parent, resourceName),
      SelectedBackground(GetSysColor(COLOR_HIGHLIGHT)),
      NormalBackground(GetSysColor(COLOR_WINDOW)),
      SelectedText(GetSysColor(COLOR_HIGHLIGHTTEXT)),
      NormalText(GetSysColor(COLOR_WINDOWTEXT)),
      NormalBrush(CreateSolidBrush(NormalBackground)),
      SelectedBrush(CreateSolidBrush(SelectedBackground)) {}

TIconListDialog::~TIconListDialog() {
  DeleteObject(NormalBrush);
  DeleteObject(SelectedBrush);
  if (MemoryDC) DeleteDC(MemoryDC);
}

void TIconListDialog::GetWindowClass(WNDCLASS& wndClass) {
  TGrayDialog::GetWindowClass(wndClass);
}

LPCSTR TIconListDialog::GetClassName() {
  return "ODLISTDLG";
}

void TIconListDialog::SetupWindow() {
  TGrayDialog::SetupWindow();
  MemoryDC = CreateCompatibleDC(0);
}

void TIconListDialog::WMMeasureItem(TMessage& msg) {
  auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(msg.LParam);
  if (measure->CtlType == ODT_LISTBOX) measure->itemHeight = GetSystemMetrics(SM_CYICON) + 8;
}

void TIconListDialog::WMDrawItem(TMessage& msg) {
  const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(msg.LParam);
  if (item.CtlType != ODT_LISTBOX) return;
  if (item.itemID == UINT(-1) || (item.itemAction & ODA_FOCUS) || (item.itemState & ODS_GRAYED)) {
    DrawFocusRect(item.hDC, &item.rcItem);
    return;
  }
  DrawItemFace(item);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

HICON TIconListDialog::ItemIcon(const DRAWITEMSTRUCT& item) {
  return HICON(LOWORD(item.itemData));
}

// The item's background, icon and text, composed in the memory DC and copied over the item.
void TIconListDialog::DrawItemFace(const DRAWITEMSTRUCT& item) {
  const int width = item.rcItem.right - item.rcItem.left;
  const int height = item.rcItem.bottom - item.rcItem.top;
  const bool selected = item.itemState & ODS_SELECTED;

  const HBITMAP bitmap = CreateCompatibleBitmap(item.hDC, width, height);
  const HGDIOBJ oldBitmap = SelectObject(MemoryDC, bitmap);
  const COLORREF oldText = SetTextColor(MemoryDC, selected ? SelectedText : NormalText);
  const COLORREF oldBackground =
      SetBkColor(MemoryDC, selected ? SelectedBackground : NormalBackground);
  const HGDIOBJ oldBrush = SelectObject(MemoryDC, selected ? SelectedBrush : NormalBrush);

  PatBlt(MemoryDC, 0, 0, width, height, PATCOPY);
  if (const HICON icon = ItemIcon(item)) {
    DrawIcon(MemoryDC, 4, (height - GetSystemMetrics(SM_CYICON)) / 2, icon);
  }
  const std::string text = ItemText(item);
  RECT textRect{item.rcItem.left + GetSystemMetrics(SM_CXICON) + 8, 0, item.rcItem.right, height};
  DrawText(MemoryDC, text.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER);
  BitBlt(item.hDC, item.rcItem.left, item.rcItem.top, width, height, MemoryDC, 0, 0, SRCCOPY);

  SetTextColor(MemoryDC, oldText);
  SetBkColor(MemoryDC, oldBackground);
  SelectObject(MemoryDC, oldBrush);
  SelectObject(MemoryDC, oldBitmap);
  DeleteObject(bitmap);
}
