// The About box: the program's icon, name, version and date, centred on the screen.
#pragma once

#include "framework/TDialog.h"

class TAboutDialog : public TDialog {
 public:
  // Longer texts are cut to the members' sizes.
  TAboutDialog(TWindowsObject* parent, LPCSTR resourceName, LPCSTR programName, LPCSTR versionText,
               LPCSTR dateText);

  void SetupWindow() override;

  char DateText[8 + 1];
  char VersionText[15 + 1];
  char ProgramName[128 + 1];

 protected:
  void WMCtlColor(TMessage& msg);

  DECLARE_RESPONSES(TAboutDialog);

 private:
  void CentreOnScreen();
};
