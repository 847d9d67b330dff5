#include "framework/TApplication.h"

#include "framework/TDialog.h"
#include "framework/TWindow.h"

#include <cstdio>

namespace {

TApplication* theApplication = nullptr;

}  // namespace

TApplication::TApplication(LPCSTR name, HINSTANCE instance, HINSTANCE prevInstance, LPCSTR cmdLine,
                           int cmdShow)
    : Name(name ? name : ""),
      hInstance(instance),
      hPrevInstance(prevInstance),
      CmdLine(cmdLine ? cmdLine : ""),
      nCmdShow(cmdShow) {
  theApplication = this;
}

TApplication::~TApplication() {
  delete MainWindow;
  if (theApplication == this) theApplication = nullptr;
}

TApplication* TApplication::Current() {
  return theApplication;
}

void TApplication::Run() {
  InitInstance();
  if (Status == 0) {
    MessageLoop();
  } else {
    ReportError(Status);
  }
}

void TApplication::InitMainWindow() {
  MainWindow = new TWindow(nullptr, Name.c_str());
}

void TApplication::InitInstance() {
  InitMainWindow();
  if (MainWindow && MainWindow->Create()) {
    MainWindow->Show(nCmdShow);
  } else {
    Status = EM_INVALIDMAINWINDOW;
  }
}

BOOL TApplication::CanClose() {
  return MainWindow ? MainWindow->CanClose() : TRUE;
}

int TApplication::ExecDialog(TDialog* dialog) {
  int result = dialog->Execute();
  delete dialog;
  return result;
}

void TApplication::MessageLoop() {
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) {
    if (ProcessDlgMsg(&msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  Status = static_cast<short>(msg.wParam);
}

// A modeless dialog gets the keyboard interface of dialogs (a modal one runs its own loop).
BOOL TApplication::ProcessDlgMsg(MSG* msg) {
  HWND top = msg->hwnd;
  while (top && (GetWindowLong(top, GWL_STYLE) & WS_CHILD)) top = GetParent(top);
  auto* dialog = dynamic_cast<TDialog*>(TWindowsObject::GetObjectPtr(top));
  return dialog && !dialog->IsModal && IsDialogMessage(top, msg);
}

void TApplication::ReportError(int status) {
  char text[80];
  std::snprintf(text, sizeof text, "The main window could not be created (error %d).", status);
  std::fprintf(stderr, "%s: %s\n", Name.c_str(), text);
  MessageBox(0, text, Name.c_str(), MB_OK | MB_ICONSTOP);
}
