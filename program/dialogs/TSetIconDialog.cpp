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
  for (UINT i = 0; i < count; ++i) {
    const LRESULT item = SendDlgItemMessage(HWindow, IDC_ICONLIST, LB_ADDSTRING, 0, LPARAM(""));
    if (item == LB_ERR) continue;
    const HICON icon = ExtractIcon(instance, FileName, i);
    if (icon) ListIcons.push_back(icon);
    SendDlgItemMessage(HWindow, IDC_ICONLIST, LB_SETITEMDATA, WPARAM(item), LPARAM(icon));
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
    EditRecord.hicon = HICON(
        LOWORD(SendDlgItemMessage(HWindow, IDC_ICONLIST, LB_GETITEMDATA, WPARAM(selected), 0)));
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

void TSetIconDialog::ReadFileName() {
  GetDlgItemText(HWindow, IDC_ICONFILE, FileName, sizeof FileName);
}

void TSetIconDialog::DestroyListIcons() {
  for (const HICON icon : ListIcons) {
    if (icon != HandedOn) DestroyIcon(icon);
  }
  ListIcons.clear();
}
