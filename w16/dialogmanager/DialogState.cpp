#include "dialogmanager/DialogState.h"

#include <w16/resource.h>

#include <unordered_map>

#include "user/UserState.h"

namespace w16 {

namespace {

std::unordered_map<HWND, std::shared_ptr<DialogState>>& States() {
  static std::unordered_map<HWND, std::shared_ptr<DialogState>> states;
  return states;
}

std::shared_ptr<DialogState>& Pending() {
  static std::shared_ptr<DialogState> pending;
  return pending;
}

}  // namespace

std::shared_ptr<DialogState> DialogStateOf(HWND dialog) {
  auto found = States().find(dialog);
  return found == States().end() ? nullptr : found->second;
}

void AdoptPendingDialogState(HWND dialog) {
  if (!Pending() || States().contains(dialog)) return;
  States()[dialog] = std::move(Pending());
  Pending() = nullptr;
  if (Window* window = WindowOf(dialog)) window->dialog = true;
}

void SetPendingDialogState(std::shared_ptr<DialogState> state) {
  Pending() = std::move(state);
}

void ForgetDialogState(HWND dialog) {
  States().erase(dialog);
  if (Window* window = WindowOf(dialog)) window->dialog = false;
}

void RegisterDialogClass() {
  static const bool registered = [] {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = &DefDlgProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.lpszClassName = kDialogClassName;
    return RegisterClass(&wc) != 0;
  }();
  (void)registered;
}

LRESULT DialogCodeOf(HWND control, MSG* msg) {
  return control ? SendMessage(control, WM_GETDLGCODE, 0, reinterpret_cast<LPARAM>(msg)) : 0;
}

void FocusDialogControl(HWND dialog, HWND control) {
  if (!control) return;
  if (DialogCodeOf(control) & DLGC_HASSETSEL)
    SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
  SetFocus(control);
  if (auto state = DialogStateOf(dialog); state && IsChild(dialog, control)) {
    state->savedFocus = control;
  }
  SyncDefaultButton(dialog);
}

void SyncDefaultButton(HWND dialog) {
  auto state = DialogStateOf(dialog);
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
