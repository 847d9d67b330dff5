// A dialog window object, run modally.
//
// SetupWindow runs on WM_INITDIALOG. The default responses: the IDOK button asks CanClose and
// ends the dialog with IDOK; the IDCANCEL button and WM_CLOSE end it with IDCANCEL.
//
// The dialog's window is built in code: a popup with a modal frame, of the class that
// GetClassName names (registered with GetWindowClass's attributes on first use), whose
// controls are the child objects built with the dialog as parent.
#pragma once

#include "framework/TWindowsObject.h"

struct TDialogAttr {
  // The dialog resource's name.
  LPCSTR Name;
  // Handed to the dialog as WM_INITDIALOG's lParam.
  LPARAM Param;
};

class TDialog : public TWindowsObject {
 public:
  TDialog(TWindowsObject* parent, LPCSTR resourceName);

  // Creates the dialog with its parent's window as owner (disabled meanwhile), runs it until
  // it ends and destroys its window. Returns the value it ended with, IDCANCEL when its
  // window was destroyed or the application is quitting, or -1 when it could not be created.
  virtual int Execute();

  BOOL Create() override;
  LPCSTR GetClassName() override;

  // Ends the dialog with IDCANCEL if CanClose agrees.
  void CloseWindow() override;
  // Ends the dialog with retValue if CanClose agrees.
  void CloseWindow(int retValue);
  void ShutDownWindow() override;
  // Ends the dialog with retValue.
  void ShutDownWindow(int retValue);

  TDialogAttr Attr;
  BOOL IsModal = FALSE;

 protected:
  void WMInitDialog(TMessage& msg);
  void WMClose(TMessage& msg);
  void Ok(TMessage& msg);
  void Cancel(TMessage& msg);

  DECLARE_RESPONSES(TDialog);

 private:
  void RunModalLoop();

  int result_ = IDCANCEL;
  bool ended_ = false;
};
