// Edits one button (description, command line, working directory, run minimized, icon) or
// makes a new one; on OK completes what was left empty from the command line, stores the
// record in the table and raises ButtonsChanged.
#pragma once

#include "dialogs/TGrayDialog.h"

class TPropertiesDialog : public TGrayDialog {
 public:
  // recordIndex: the record to edit, or -1 for a new button appended on OK.
  TPropertiesDialog(TWindowsObject* parent, LPCSTR resourceName, int recordIndex);

  void SetupWindow() override;

  // The record edited; after OK for a new button, the index it was stored at.
  int RecordIndex;

 protected:
  void Ok(TMessage& msg);

  DECLARE_RESPONSES(TPropertiesDialog);
};
