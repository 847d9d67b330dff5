// What the dialog manager keeps for each dialog window while it lives.
#pragma once

#include <w16/user.h>

#include <memory>

namespace w16 {

// The class of dialogs whose template names none.
inline constexpr char kDialogClassName[] = "#32770";

struct DialogState {
  DLGPROC proc = nullptr;
  HFONT font = 0;
  bool ownsFont = false;
  POINT baseUnits{4, 8};  // the font's average character width and height
  WORD defId = IDOK;
  HWND savedFocus = 0;  // the control that gets the focus back when the dialog is activated
  bool modal = false;
  bool ended = false;
  int result = IDCANCEL;
};

// The state of a dialog window; nullptr for any other window. Shared so that a modal loop
// can still read the result after the window is gone.
std::shared_ptr<DialogState> DialogStateOf(HWND dialog);
// Called by the default procedure on a dialog window's first message: the state that the
// creation prepared becomes the window's.
void AdoptPendingDialogState(HWND dialog);
void SetPendingDialogState(std::shared_ptr<DialogState> state);
void ForgetDialogState(HWND dialog);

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
