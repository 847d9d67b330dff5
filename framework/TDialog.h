// A dialog window object, made from its dialog resource (template).
//
// SetupWindow runs on WM_INITDIALOG. The default responses: the IDOK button asks CanClose and
// ends the dialog with IDOK; the IDCANCEL button and WM_CLOSE end it with IDCANCEL. Messages
// without a response get the dialog manager's default processing.
//
// The window's class is the one the template names, or the standard dialog class. A dialog
// object that names a class (GetClassName) has it registered with GetWindowClass's attributes
// before its first window is made, so that templates naming it find it.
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

  // Creates the dialog modeless.
  BOOL Create() override;
  BOOL Register() override;
  // None: the template decides the class.
  LPCSTR GetClassName() override;
  void GetWindowClass(WNDCLASS& wndClass) override;
  // Messages without a response go to the dialog manager.
  void DefWndProc(TMessage& msg) override;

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
  void WMCommand(TMessage& msg);
  void WMClose(TMessage& msg);
  void Ok(TMessage& msg);
  void Cancel(TMessage& msg);

  DECLARE_RESPONSES(TDialog);

 private:
  // The dialog procedure of every dialog object.
  static BOOL CALLBACK StdDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  HWND OwnerWindow() const;

  bool passedToDefault_ = false;
};
