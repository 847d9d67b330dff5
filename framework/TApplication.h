// The application object: builds the main window, runs the message loop and modal dialogs.
#pragma once

#include "framework/TWindowsObject.h"

#include <string>

class TDialog;

class TApplication {
 public:
  TApplication(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance, LPCSTR cmdLine,
               int cmdShow);
  // Deletes the main window object.
  virtual ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // Creates and shows the main window and runs the message loop until WM_QUIT, whose wParam
  // becomes Status. When the main window cannot be created, Status becomes
  // EM_INVALIDMAINWINDOW, the failure is reported (a message box and a line on standard
  // error) and no loop runs.
  virtual void Run();
  // Builds the main window object as MainWindow; the default is a plain TWindow.
  virtual void InitMainWindow();
  // InitMainWindow, then creation and showing of the main window.
  virtual void InitInstance();
  // Whether the application may end: the main window's CanClose.
  virtual BOOL CanClose();

  // Runs the dialog modally, deletes it and returns the value it ended with (-1 when its
  // window could not be created).
  int ExecDialog(TDialog* dialog);

  // The application object of this program, or nullptr.
  static TApplication* Current();

  std::string Name;
  HINSTANCE hInstance;
  HINSTANCE hPrevInstance;
  std::string CmdLine;
  int nCmdShow;
  TWindowsObject* MainWindow = nullptr;
  int Status = 0;

 protected:
  virtual void MessageLoop();
  // Hands a message meant for a modeless dialog to IsDialogMessage; TRUE when it took it.
  BOOL ProcessDlgMsg(MSG* msg);
  virtual void ReportError(int status);
};
