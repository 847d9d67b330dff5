#include "dialogs/TOptionsDialog.h"

#include "model/BarOptions.h"
#include "model/ButtonTable.h"
#include "res/resource.h"

#include <cstdio>

// clang-format off
DEFINE_RESPONSES(TOptionsDialog, TGrayDialog,
                 ON_CHILD_ID(IDOK, Ok),
                 ON_CHILD_ID(IDC_HELP, Help));
// clang-format on

TOptionsDialog::TOptionsDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TGrayDialog(parent, resourceName) {}

void TOptionsDialog::SetupWindow() {
  TGrayDialog::SetupWindow();
  ButtonsChanged = 0;
  SendDlgItemMessage(HWindow, IDC_CONFIRMEXIT, BM_SETCHECK, BarOptions.ConfirmExit ? 1 : 0, 0);
  SendDlgItemMessage(HWindow, IDC_CONFIRM, BM_SETCHECK, BarOptions.Confirm ? 1 : 0, 0);
  SendDlgItemMessage(HWindow, IDC_SHOWRUN, BM_SETCHECK, BarOptions.ShowRun ? 1 : 0, 0);
  DialogColumns = BarOptions.Columns;
  for (int columns = 1; columns <= 24; ++columns) {
    char text[4];
    std::snprintf(text, sizeof text, "%d", columns);
    SendDlgItemMessage(HWindow, IDC_COLUMNS, CB_ADDSTRING, 0, LPARAM(text));
  }
  SendDlgItemMessage(HWindow, IDC_COLUMNS, CB_SETCURSEL, BarOptions.Columns - 1, 0);
}

void TOptionsDialog::Ok(TMessage& msg) {
  const LRESULT selected = SendDlgItemMessage(HWindow, IDC_COLUMNS, CB_GETCURSEL, 0, 0);
  DialogColumns = short(selected == CB_ERR ? 1 : selected + 1);
  if (DialogColumns != BarOptions.Columns) {
    ButtonsChanged = 1;
    BarOptions.Columns = DialogColumns;
  }
  TakeCheckBox(IDC_CONFIRMEXIT, BarOptions.ConfirmExit);
  TakeCheckBox(IDC_CONFIRM, BarOptions.Confirm);
  TakeCheckBox(IDC_SHOWRUN, BarOptions.ShowRun);
  TGrayDialog::Ok(msg);
}

// A box that disagrees with its option changes it; an option stored as another non-zero
// value than 1 keeps it while its box stays checked.
void TOptionsDialog::TakeCheckBox(int id, short& option) {
  const bool checked = SendDlgItemMessage(HWindow, id, BM_GETCHECK, 0, 0) != 0;
  if (checked && option == 0) {
    option = 1;
    ButtonsChanged = 1;
  } else if (!checked && option != 0) {
    option = 0;
    ButtonsChanged = 1;
  }
}

void TOptionsDialog::Help(TMessage&) {
  WinHelp(HWindow, "PELMORA.HLP", HELP_CONTEXT, 3);
}
