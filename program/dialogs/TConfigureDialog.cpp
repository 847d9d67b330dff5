#include "dialogs/TConfigureDialog.h"

#include "dialogs/TPropertiesDialog.h"
#include "framework/TApplication.h"
#include "model/ButtonTable.h"
#include "progman/TCopyItemDialog.h"
#include "res/resource.h"

// clang-format off
DEFINE_RESPONSES(TConfigureDialog, TIconListDialog,
                 ON_CHILD_ID(IDC_COPYBUTTON, Copy),
                 ON_CHILD_ID(IDC_ADDBUTTON, Add),
                 ON_CHILD_ID(IDC_DELETEBUTTON, Delete),
                 ON_CHILD_ID(IDC_CHANGEBUTTON, Change),
                 ON_CHILD_ID(IDC_BUTTONLIST, ButtonListNotify),
                 ON_CHILD_ID(IDC_HELP, Help));
// clang-format on

TConfigureDialog::TConfigureDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TIconListDialog(parent, resourceName) {}

void TConfigureDialog::SetupWindow() {
  TIconListDialog::SetupWindow();
  ButtonsChanged = 0;
  for (int i = 0; i < ButtonTable.count; ++i) {
    const ButtonRecord& record = ButtonTable.records[i];
    const LRESULT index = ListMessage(LB_ADDSTRING, 0, LPARAM(record.caption));
    if (index >= 0) ListMessage(LB_SETITEMDATA, WPARAM(index), LPARAM(record.hicon));
  }
  if (ButtonTable.count == kMaxButtons) {
    EnableWindow(Item(IDC_COPYBUTTON), FALSE);
    EnableWindow(Item(IDC_ADDBUTTON), FALSE);
  }
  if (ButtonTable.count == 0) EnableWindow(Item(IDC_DELETEBUTTON), FALSE);
  SetFocus(Item(IDC_BUTTONLIST));
  ListMessage(LB_SETCURSEL, 0, 0);
}

// Copies items of Program Manager's groups into buttons; the copy dialog appends them to
// this list itself.
void TConfigureDialog::Copy(TMessage&) {
  GetApplication()->ExecDialog(new TCopyItemDialog(this, "ADD_P"));
  if (ButtonTable.count == kMaxButtons) {
    EnableWindow(Item(IDC_ADDBUTTON), FALSE);
    EnableWindow(Item(IDC_COPYBUTTON), FALSE);
  }
  if (ButtonTable.count > 0) EnableWindow(Item(IDC_DELETEBUTTON), TRUE);
}

// Appends a new button made in the properties dialog; the selection stays where it was.
void TConfigureDialog::Add(TMessage&) {
  const int added = ButtonTable.count;
  if (added >= kMaxButtons || EditButton(-1) != IDOK || ButtonTable.count <= added) return;
  const ButtonRecord& record = ButtonTable.records[added];
  const LRESULT index = ListMessage(LB_ADDSTRING, 0, LPARAM(record.caption));
  if (index >= 0) ListMessage(LB_SETITEMDATA, WPARAM(index), LPARAM(record.hicon));
  if (ButtonTable.count == kMaxButtons) {
    EnableWindow(Item(IDC_ADDBUTTON), FALSE);
    EnableWindow(Item(IDC_COPYBUTTON), FALSE);
  }
  EnableWindow(Item(IDC_DELETEBUTTON), TRUE);
}

// Deletes the selected button, asking first when the options say so, and selects the item
// that followed it, or the new last one.
void TConfigureDialog::Delete(TMessage&) {
  const LRESULT index = ListMessage(LB_GETCURSEL, 0, 0);
  if (index == LB_ERR || !DeleteButton(HWindow, int(index))) return;
  ListMessage(LB_DELETESTRING, WPARAM(index), 0);
  if (ListMessage(LB_SETCURSEL, WPARAM(index), 0) == LB_ERR && index > 0) {
    ListMessage(LB_SETCURSEL, WPARAM(index - 1), 0);
  }
  if (ButtonTable.count < kMaxButtons) {
    EnableWindow(Item(IDC_ADDBUTTON), TRUE);
    EnableWindow(Item(IDC_COPYBUTTON), TRUE);
  }
  if (ButtonTable.count == 0) EnableWindow(Item(IDC_DELETEBUTTON), FALSE);
}

// Edits the selected button in the properties dialog; its item takes the new caption and
// icon and stays in its place, selected. The item goes in again before it is selected:
// an item inserted at or above the selection moves the selection down with it.
void TConfigureDialog::Change(TMessage&) {
  const LRESULT index = ListMessage(LB_GETCURSEL, 0, 0);
  if (index == LB_ERR || EditButton(int(index)) != IDOK) return;
  ButtonsChanged = 1;
  const ButtonRecord& record = ButtonTable.records[index];
  ListMessage(LB_DELETESTRING, WPARAM(index), 0);
  ListMessage(LB_INSERTSTRING, WPARAM(index), LPARAM(record.caption));
  ListMessage(LB_SETITEMDATA, WPARAM(index), LPARAM(record.hicon));
  ListMessage(LB_SETCURSEL, WPARAM(index), 0);
  InvalidateRect(Item(IDC_BUTTONLIST), nullptr, TRUE);
}

// A double click changes the item clicked, as "Change..." does, once this message is done.
void TConfigureDialog::ButtonListNotify(TMessage& msg) {
  if (msg.LP.Hi != LBN_DBLCLK) return;
  const HWND change = Item(IDC_CHANGEBUTTON);
  PostMessage(HWindow, WM_COMMAND, IDC_CHANGEBUTTON, MAKELPARAM(change, BN_CLICKED));
}

void TConfigureDialog::Help(TMessage&) {
  WinHelp(HWindow, "PELMORA.HLP", HELP_CONTEXT, 1);
}

// Runs the properties dialog for record index, or for a new button with -1.
int TConfigureDialog::EditButton(int index) {
  return GetApplication()->ExecDialog(new TPropertiesDialog(this, "PROPERTIES", index));
}

LRESULT TConfigureDialog::ListMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
  return SendDlgItemMessage(HWindow, IDC_BUTTONLIST, message, wParam, lParam);
}
