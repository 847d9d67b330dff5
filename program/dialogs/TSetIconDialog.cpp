#include "dialogs/TSetIconDialog.h"

#include "dialogkit/BrowseForFile.h"
#include "dialogs/EditRecord.h"
#include "framework/TApplication.h"
#include "model/ButtonTable.h"
#include "model/FixedText.h"
#include "res/resource.h"

// clang-format off
DEFINE_RESPONSES(TSetIconDialog, TIconListDialog,
                 ON_CHILD_ID(IDOK, Ok),
                 ON_CHILD_ID(IDC_ICONBROWSE, Browse));
// clang-format on

namespace {

constexpr char kIconFilter[] =
    "Icon Files\0*.exe;*.ico;*.dll\0Programs (*.exe)\0*.exe\0Icon Files (*.ico)\0*.ico\0"
    "Libraries (*.dll)\0*.dll\0All Files (*.*)\0*.*\0";

// The platform's library of program icons, the list's fallback.
constexpr char kIconLibrary[] = "PROGMAN.EXE";
constexpr char kIconLibraryPath[] = "C:\\WINDOWS\\PROGMAN.EXE";

}  // namespace

TSetIconDialog::TSetIconDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TIconListDialog(parent, resourceName) {}

TSetIconDialog::~TSetIconDialog() {
  DestroyListIcons();
}

void TSetIconDialog::SetupWindow() {
  TIconListDialog::SetupWindow();
  SetDlgItemText(HWindow, IDC_ICONFILE, EditRecord.iconfile);
  FillIconList(EditRecord.iconidx);
}

void TSetIconDialog::FillIconList(int selection) {
  const HINSTANCE instance = GetApplication()->hInstance;
  ReadFileName();
  SendDlgItemMessage(HWindow, IDC_ICONLIST, LB_RESETCONTENT, 0, 0);
  DestroyListIcons();
  UINT count = FileName[0] ? UINT(ExtractIcon(instance, FileName, UINT(-1))) : 0;
  if (count == 0) {
    CopyText(FileName, kIconLibrary);
    SetDlgItemText(HWindow, IDC_ICONFILE, FileName);
    count = UINT(ExtractIcon(instance, FileName, UINT(-1)));
  }
  const HCURSOR cursor = SetCursor(LoadCursor(0, IDC_WAIT));
  ListFile = FileName;
  IconMade.assign(count, false);
  for (UINT i = 0; i < count; ++i) {
    SendDlgItemMessage(HWindow, IDC_ICONLIST, LB_ADDSTRING, 0, LPARAM(""));
  }
  SetCursor(cursor);
  SendDlgItemMessage(HWindow, IDC_ICONLIST, LB_SETCURSEL, WPARAM(selection), 0);
}

// The name is stored as it stands: file names keep their case.
void TSetIconDialog::Ok(TMessage& msg) {
  ReadFileName();
  ButtonsChanged = 1;
  CopyText(EditRecord.iconfile, FileName);
  const LRESULT selected = SendDlgItemMessage(HWindow, IDC_ICONLIST, LB_GETCURSEL, 0, 0);
  if (selected == LB_ERR) {
    EditRecord.iconidx = 0;
    EditRecord.hicon = 0;
  } else {
    EditRecord.iconidx = short(selected);
    EditRecord.hicon = ListIcon(int(selected));
  }
  HandedOn = EditRecord.hicon;
  TIconListDialog::Ok(msg);
}

void TSetIconDialog::Browse(TMessage&) {
  ReadFileName();
  if (!BrowseForFile(HWindow, kIconFilter, FileName, sizeof FileName)) return;
  if (ExtractIcon(GetApplication()->hInstance, FileName, UINT(-1)) == 0) {
    MessageBox(HWindow, "No icons found in that file.", "Pelmora", MB_OK | MB_ICONEXCLAMATION);
    CopyText(FileName, kIconLibraryPath);
  }
  ButtonsChanged = 1;
  SetDlgItemText(HWindow, IDC_ICONFILE, FileName);
  FillIconList(0);
}

HICON TSetIconDialog::ItemIcon(const DRAWITEMSTRUCT& item) {
  if (item.CtlID != IDC_ICONLIST) return TIconListDialog::ItemIcon(item);
  return ListIcon(int(item.itemID));
}

// The icon of list item index, made at its first use and kept as the item's data.
HICON TSetIconDialog::ListIcon(int index) {
  const HWND list = GetDlgItem(HWindow, IDC_ICONLIST);
  if (index < 0 || std::size_t(index) >= IconMade.size() || IconMade[std::size_t(index)]) {
    return HICON(LOWORD(SendMessage(list, LB_GETITEMDATA, WPARAM(index), 0)));
  }
  IconMade[std::size_t(index)] = true;
  const HICON icon = ExtractIcon(GetApplication()->hInstance, ListFile.c_str(), UINT(index));
  if (icon) ListIcons.push_back(icon);
  SendMessage(list, LB_SETITEMDATA, WPARAM(index), LPARAM(icon));
  return icon;
}

void TSetIconDialog::ReadFileName() {
  GetDlgItemText(HWindow, IDC_ICONFILE, FileName, sizeof FileName);
}

void TSetIconDialog::DestroyListIcons() {
  for (const HICON icon : ListIcons) {
    if (icon != HandedOn) DestroyIcon(icon);
  }
  ListIcons.clear();
}
