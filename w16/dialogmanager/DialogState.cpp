#include "dialogmanager/DialogState.h"

#include <w16/resource.h>

#include "user/ClassRegistration.h"
#include "user/UserState.h"
#include "user/WindowStates.h"

namespace w16 {

namespace {

WindowStates<DialogState>& States() {
  static WindowStates<DialogState> states;
  return states;
}

const DialogState*& Pending() {
  static const DialogState* pending = nullptr;
  return pending;
}

}  // namespace

DialogState* DialogStateOf(HWND dialog) {
  return States().Find(dialog);
}

void AdoptPendingDialogState(HWND dialog) {
  if (!Pending() || States().Find(dialog)) return;
  States().Make(dialog, *Pending());
  Pending() = nullptr;
  if (Window* window = WindowOf(dialog)) window->dialog = true;
}

void SetPendingDialogState(const DialogState* state) {
  Pending() = state;
}

bool WithdrawPendingDialogState() {
  const bool adopted = !Pending();
  Pending() = nullptr;
  return adopted;
}

void DropDialogState(HWND dialog) {
  States().Drop(dialog);
  if (Window* window = WindowOf(dialog)) window->dialog = false;
}

void RegisterDialogClass() {
  RegisterClassOnce(
      {kDialogClassName, &DefDlgProc, CS_GLOBALCLASS | CS_SAVEBITS, DLGWINDOWEXTRA, IDC_ARROW});
}

LRESULT DialogCodeOf(HWND control, MSG* msg) {
  return control ? SendMessage(control, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)) : 0;
}

void FocusDialogControl(HWND dialog, HWND control) {
  if (!control) return;
  if (DialogCodeOf(control) & DLGC_HASSETSEL)
    SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
  SetFocus(control);
  if (DialogState* state = DialogStateOf(dialog); state && IsChild(dialog, control)) {
    state->savedFocus = control;
  }
  SyncDefaultButton(dialog);
}

void SyncDefaultButton(HWND dialog) {
  const DialogState* state = DialogStateOf(dialog);
  if (!state) return;
  const HWND focus = GetFocus();
  const bool focusIsPush = focus && GetParent(focus) == dialog &&
                           (DialogCodeOf(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
  const HWND wanted = focusIsPush ? focus : GetDlgItem(dialog, state->defId);
  // The old one loses the border before the new one takes it.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child != wanted && (DialogCodeOf(child) & DLGC_DEFPUSHBUTTON)) {
      SendMessage(child, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
  }
  if (wanted && (DialogCodeOf(wanted) & DLGC_UNDEFPUSHBUTTON)) {
    SendMessage(wanted, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  }
}

}  // namespace w16
