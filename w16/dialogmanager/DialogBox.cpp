// Modal dialogs: the owner is disabled while the dialog's own loop runs, and enabled again
// before the dialog goes so that the activation returns to it.
#include "dialogmanager/DialogCreation.h"
#include "dialogmanager/DialogState.h"
#include "user/ModalLoop.h"

namespace w16 {

namespace {

HWND TopLevelOf(HWND hwnd) {
  while (hwnd && (GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD)) hwnd = GetParent(hwnd);
  return hwnd;
}

void RunDialogLoop(HWND hwnd, HWND owner, const DialogEnd& end) {
  const auto finished = [&] { return end.ended || !IsWindow(hwnd); };
  MSG msg;
  while (!finished()) {
    // WM_QUIT ends the dialog and stays in the queue for the loop outside.
    if (PeekModalMessage(owner, MSGF_DIALOGBOX, hwnd, finished, &msg) != ModalWait::kMessage) {
      break;
    }
    if (!TakeModalMessage(&msg)) continue;
    if (!IsDialogMessage(hwnd, &msg)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }
}

}  // namespace

int RunModalDialog(HWND hwnd, HWND owner) {
  const DialogState* made = DialogStateOf(hwnd);
  if (!made) return -1;
  const std::shared_ptr<const DialogEnd> end = made->end;
  const bool disabledOwner = owner && IsWindowEnabled(owner);
  if (disabledOwner) EnableWindow(owner, FALSE);
  if (!end->ended) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    if (const DialogState* state = DialogStateOf(hwnd); state && IsWindow(state->savedFocus)) {
      SetFocus(state->savedFocus);
    }
    UpdateWindow(hwnd);
    RunDialogLoop(hwnd, owner, *end);
  }
  if (disabledOwner && IsWindow(owner)) EnableWindow(owner, TRUE);
  if (IsWindow(hwnd)) {
    if (owner && IsWindowVisible(owner) && GetActiveWindow() == hwnd) SetActiveWindow(owner);
    DestroyWindow(hwnd);
  }
  return end->result;
}

int DialogBoxFromTemplate(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                          DLGPROC proc, LPARAM param) {
  owner = TopLevelOf(owner);
  return RunModalDialog(CreateDialogFromTemplate(instance, dialog, owner, proc, param, true),
                        owner);
}

}  // namespace w16

using namespace w16;

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return DialogBoxParam(instance, templateName, owner, proc, 0);
}

int DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                   LPARAM param) {
  owner = TopLevelOf(owner);
  return RunModalDialog(CreateDialogByName(instance, templateName, owner, proc, param, true),
                        owner);
}

void EndDialog(HWND dialog, int result) {
  DialogState* state = DialogStateOf(dialog);
  if (!state) return;
  state->end->result = result;
  state->end->ended = true;  // the modal loop sees it once the current message is done
}
