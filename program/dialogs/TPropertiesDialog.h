// Edits one button (description, command line, working directory, run minimized, icon) or
// makes a new one; on OK completes what was left empty from the command line, stores the
// record in the table and raises ButtonsChanged.
//
// Icons: the table owns the icons of its records. An icon that this dialog took for the
// record and did not store (a cancelled dialog, an icon chosen again) is destroyed, and so
// is the record's former icon when OK replaces it and no other record holds it.
#pragma once

#include "dialogkit/TGrayDialog.h"

class TPropertiesDialog : public TGrayDialog {
 public:
  // recordIndex: the record to edit, or -1 for a new button appended on OK.
  TPropertiesDialog(TWindowsObject* parent, LPCSTR resourceName, int recordIndex);
  ~TPropertiesDialog() override;

  void SetupWindow() override;

  // The record edited; after OK for a new button, the index it was stored at.
  int RecordIndex;

 protected:
  void Ok(TMessage& msg);
  void Browse(TMessage& msg);
  void SetIcon(TMessage& msg);

  DECLARE_RESPONSES(TPropertiesDialog);

 private:
  void ReadFields();
  void CompleteFromCommandLine();
  void Store();

  BOOL Stored = FALSE;
};
