// Edits the bar's column count and three of its options; on OK writes them into the
// BarOptions and raises ButtonsChanged when any of them changed.
#pragma once

#include "dialogkit/TGrayDialog.h"

class TOptionsDialog : public TGrayDialog {
 public:
  TOptionsDialog(TWindowsObject* parent, LPCSTR resourceName);

  void SetupWindow() override;

  // The column count the dialog works with.
  short DialogColumns = 1;

 protected:
  void Ok(TMessage& msg);
  void Help(TMessage& msg);

  DECLARE_RESPONSES(TOptionsDialog);

 private:
  void TakeCheckBox(int id, short& option);
};
