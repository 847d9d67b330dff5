#include "framework/TDialog.h"

// clang-format off
DEFINE_RESPONSES(TDialog, TWindowsObject,
                 ON_MESSAGE(WM_INITDIALOG, WMInitDialog),
                 ON_MESSAGE(WM_CLOSE, WMClose),
                 ON_CHILD_ID(IDOK, Ok),
                 ON_CHILD_ID(IDCANCEL, Cancel));
// clang-format on

TDialog::TDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TWindowsObject(parent), Attr{resourceName, 0} {}

int TDialog::Execute() {
  IsModal = TRUE;
  ended_ = false;
  result_ = IDCANCEL;
  if (!Create()) {
    Destroy();
    return -1;
  }
  HWND owner = Parent ? Parent->HWindow : 0;
  BOOL ownerWasDisabled = owner ? EnableWindow(owner, FALSE) : TRUE;
  Show(SW_SHOW);
  RunModalLoop();
  // The owner is enabled again before the dialog goes, so that it becomes the active window.
  if (!ownerWasDisabled) EnableWindow(owner, TRUE);
  Destroy();
  return result_;
}

void TDialog::RunModalLoop() {
  MSG msg;
  while (!ended_ && HWindow) {
    if (!GetMessage(&msg, 0, 0, 0)) {
      // The application is quitting: leave the quit for the loop outside.
      PostQuitMessage(static_cast<short>(msg.wParam));
      return;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

BOOL TDialog::Create() {
  HWND owner = Parent ? Parent->HWindow : 0;
  if (!CreateAttached(WS_EX_DLGMODALFRAME, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner, 0,
                      nullptr)) {
    Status = EM_INVALIDWINDOW;
    return FALSE;
  }
  SendMessage(HWindow, WM_INITDIALOG, 0, Attr.Param);
  return HWindow && Status == 0;
}

LPCSTR TDialog::GetClassName() {
  return "FrameworkDialog";
}

void TDialog::CloseWindow() {
  CloseWindow(IDCANCEL);
}

void TDialog::CloseWindow(int retValue) {
  if (CanClose()) ShutDownWindow(retValue);
}

void TDialog::ShutDownWindow() {
  ShutDownWindow(IDCANCEL);
}

void TDialog::ShutDownWindow(int retValue) {
  if (IsModal) {
    result_ = retValue;
    ended_ = true;
  } else {
    Destroy();
  }
}

void TDialog::WMInitDialog(TMessage& msg) {
  SetupWindow();
  msg.Result = TRUE;
}

void TDialog::WMClose(TMessage&) {
  ShutDownWindow(IDCANCEL);
}

void TDialog::Ok(TMessage&) {
  CloseWindow(IDOK);
}

void TDialog::Cancel(TMessage&) {
  ShutDownWindow(IDCANCEL);
}
