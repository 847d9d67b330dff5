// Runs any command line that the user types or picks with the Open dialog, minimized if
// asked, without making a button for it. A document runs with the program associated with
// its type.
#pragma once

#include "dialogkit/TGrayDialog.h"

class TRunDialog : public TGrayDialog {
 public:
  TRunDialog(TWindowsObject* parent, LPCSTR resourceName);

  void SetupWindow() override;

  // The edit field's text, or the file Browse chose; during OK, the command that runs.
  char CommandLine[256 + 1] = "";

 protected:
  void WMCommand(TMessage& msg);
  void Ok(TMessage& msg);
  void Browse(TMessage& msg);

  DECLARE_RESPONSES(TRunDialog);

 private:
  void ReadCommandLine();
  void RunThroughAssociation();
};
