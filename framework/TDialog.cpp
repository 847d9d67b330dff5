#include "framework/TDialog.h"

#include <utility>

// clang-format off
DEFINE_RESPONSES(TDialog, TWindowsObject,
                 ON_MESSAGE(WM_INITDIALOG, WMInitDialog),
                 ON_MESSAGE(WM_COMMAND, WMCommand),
                 ON_MESSAGE(WM_CLOSE, WMClose),
                 ON_CHILD_ID(IDOK, Ok),
                 ON_CHILD_ID(IDCANCEL, Cancel));
// clang-format on

namespace {

// The dialog object whose window is being made; it claims the first message of a dialog
// window that has no object yet.
TDialog* dialogBeingCreated = nullptr;

// Messages whose answer is the dialog procedure's return value itself.
bool AnswersDirectly(UINT message) {
  switch (message) {
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG:
      return true;
  }
  return false;
}

}  // namespace

TDialog::TDialog(TWindowsObject* parent, LPCSTR resourceName)
    : TWindowsObject(parent), Attr{resourceName, 0} {}

HWND TDialog::OwnerWindow() const {
  return Parent ? Parent->HWindow : 0;
}

int TDialog::Execute() {
  IsModal = TRUE;
  if (!Register()) return -1;
  TDialog* outer = std::exchange(dialogBeingCreated, this);
  const int result =
      DialogBoxParam(InstanceHandle(), Attr.Name, OwnerWindow(), &StdDlgProc, Attr.Param);
  dialogBeingCreated = outer;
  if (result == -1) Status = EM_INVALIDWINDOW;
  return result;
}

BOOL TDialog::Create() {
  IsModal = FALSE;
  if (!Register()) return FALSE;
  TDialog* outer = std::exchange(dialogBeingCreated, this);
  const HWND hwnd =
      CreateDialogParam(InstanceHandle(), Attr.Name, OwnerWindow(), &StdDlgProc, Attr.Param);
  dialogBeingCreated = outer;
  if (!hwnd) {
    Status = EM_INVALIDWINDOW;
    return FALSE;
  }
  return Status == 0;
}

BOOL TDialog::Register() {
  return GetClassName() ? TWindowsObject::Register() : TRUE;
}

LPCSTR TDialog::GetClassName() {
  return nullptr;
}

void TDialog::GetWindowClass(WNDCLASS& wndClass) {
  TWindowsObject::GetWindowClass(wndClass);
  wndClass.lpfnWndProc = &DefDlgProc;
  wndClass.cbWndExtra = DLGWINDOWEXTRA;
  wndClass.hbrBackground = 0;  // the dialog manager paints the face
}

void TDialog::DefWndProc(TMessage& msg) {
  msg.Result = 0;
  passedToDefault_ = true;
}

BOOL CALLBACK TDialog::StdDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* dialog = dynamic_cast<TDialog*>(GetObjectPtr(hwnd));
  if (!dialog && dialogBeingCreated) {
    dialog = std::exchange(dialogBeingCreated, nullptr);
    dialog->Attach(hwnd, nullptr);
  }
  if (!dialog) return FALSE;
  const bool outerPassed = std::exchange(dialog->passedToDefault_, false);
  const LRESULT result = dialog->ReceiveMessage(message, wParam, lParam);
  const bool passed = std::exchange(dialog->passedToDefault_, outerPassed);
  if (passed) return FALSE;
  if (AnswersDirectly(message)) return BOOL(result);
  if (IsWindow(hwnd)) SetWindowLong(hwnd, DWL_MSGRESULT, LONG(result));
  return TRUE;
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
  if (IsModal && HWindow) {
    EndDialog(HWindow, retValue);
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

// Enter and Esc send IDOK and IDCANCEL also where the template has no such button, with no
// control in lParam: they still reach the dialog's OK and Cancel responses.
void TDialog::WMCommand(TMessage& msg) {
  const bool keyboardOkOrCancel = msg.LP.Lo == 0 && (msg.WParam == IDOK || msg.WParam == IDCANCEL);
  Route(msg,
        msg.LP.Lo != 0 || keyboardOkOrCancel ? ResponseKind::ChildId : ResponseKind::CommandId);
}

void TDialog::Cancel(TMessage&) {
  ShutDownWindow(IDCANCEL);
}
