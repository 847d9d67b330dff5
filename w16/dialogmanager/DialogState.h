// What the dialog manager keeps for each dialog window while it lives.
#pragma once

#include <w16/user.h>

#include <memory>

namespace w16 {

// The class of dialogs whose template names none.
inline constexpr char kDialogClassName[] = "#32770";

// How a dialog ended: what EndDialog said. A modal loop holds its own reference, so that it
// reads the result after the window (and with it the dialog's state) is gone.
struct DialogEnd {
  bool ended = false;
  int result = IDCANCEL;
};

struct DialogState {
  DLGPROC proc = nullptr;
  HFONT font = 0;
  bool ownsFont = false;
  POINT baseUnits{4, 8};  // the font's average character width and height
  WORD defId = IDOK;
  HWND savedFocus = 0;  // the control that gets the focus back when the dialog is activated
  bool modal = false;
  std::shared_ptr<DialogEnd> end = std::make_shared<DialogEnd>();
};

// The state of a dialog window, made at its first message and dropped at WM_NCDESTROY;
// nullptr for any other window.
DialogState* DialogStateOf(HWND dialog);
// Called by the default procedure on each message of a dialog window: on the first, the
// window takes a copy of the state that its creation prepared.
void AdoptPendingDialogState(HWND dialog);
// The state the dialog window being made is to adopt, for the time of its CreateWindowEx.
void SetPendingDialogState(const DialogState* state);
// Withdraws the pending state; whether a window adopted it.
bool WithdrawPendingDialogState();
void DropDialogState(HWND dialog);

// Registers the standard dialog class (once).
void RegisterDialogClass();

// The control's WM_GETDLGCODE answer.
LRESULT DialogCodeOf(HWND control, MSG* msg = nullptr);

// Gives the focus to a control of a dialog as keyboard navigation does: an edit field's
// text is selected; the default push button follows.
void FocusDialogControl(HWND dialog, HWND control);
// The thick border goes to the focused push button, or else back to the default one.
void SyncDefaultButton(HWND dialog);

}  // namespace w16
