// The list of all buttons, each with its icon and caption in bar order, with the commands
// that add, copy, change and delete buttons. The list always matches the button table and
// only borrows the table's icons.
#pragma once

#include "dialogkit/TIconListDialog.h"

class TConfigureDialog : public TIconListDialog {
 public:
  TConfigureDialog(TWindowsObject* parent, LPCSTR resourceName);

  void SetupWindow() override;

 protected:
  void Copy(TMessage& msg);
  void Add(TMessage& msg);
  void Delete(TMessage& msg);
  void Change(TMessage& msg);
  void ButtonListNotify(TMessage& msg);
  void Help(TMessage& msg);

  DECLARE_RESPONSES(TConfigureDialog);

 private:
  HWND Item(int id) const { return GetDlgItem(HWindow, id); }
  LRESULT ListMessage(UINT message, WPARAM wParam, LPARAM lParam) const;
  int EditButton(int index);
};
