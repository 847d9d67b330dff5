// The program's dialog look: a light grey face under its static texts, check boxes and
// buttons, and a one-pixel sunken frame inside the client area. Edit fields and list boxes
// keep the system's window colours.
#pragma once

#include "framework/TDialog.h"

class TGrayDialog : public TDialog {
 public:
  TGrayDialog(TWindowsObject* parent, LPCSTR resourceName);

 protected:
  void WMCtlColor(TMessage& msg);
  void WMPaint(TMessage& msg);

  DECLARE_RESPONSES(TGrayDialog);
};
