// The window procedure of dialogs: the dialog procedure first, then the defaults of the
// dialog manager (colours, the default button, Close as Cancel, the focus kept across
// activation).
#include <w16/gdi.h>

#include <strings.h>

#include "controls/Look3d.h"
#include "dialogmanager/DialogState.h"

namespace w16 {

namespace {

// Messages whose answer is the dialog procedure's return value itself; for every other one
// it is what the procedure left in DWL_MSGRESULT.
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

// A brush of the button face colour, made again when the colour changes.
HBRUSH ButtonFaceBrush() {
  static HBRUSH brush = 0;
  static COLORREF color = 0;
  const COLORREF now = GetSysColor(COLOR_BTNFACE);
  if (brush && color != now) {
    DeleteObject(brush);
    brush = 0;
  }
  if (!brush) {
    brush = CreateSolidBrush(now);
    color = now;
  }
  return brush;
}

// Dialog faces, static texts and buttons stand on the button face; edit fields and lists
// keep the window colour.
LRESULT OnCtlColor(HWND hwnd, HDC dc, UINT kind) {
  switch (kind) {
    case CTLCOLOR_DLG:
    case CTLCOLOR_STATIC:
    case CTLCOLOR_BTN:
    case CTLCOLOR_MSGBOX:
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return ButtonFaceBrush();
  }
  return DefWindowProc(hwnd, WM_CTLCOLOR, dc, MAKELPARAM(0, kind));
}

// With the 3-D look, bordered edit fields sit in a sunken bevel on the dialog's face.
void DrawEditBevels(HWND hwnd, HDC dc) {
  char className[16];
  for (HWND child = GetWindow(hwnd, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const DWORD style = DWORD(GetWindowLong(child, GWL_STYLE));
    if (!(style & WS_VISIBLE) || !(style & WS_BORDER)) continue;
    GetClassName(child, className, sizeof className);
    if (strcasecmp(className, "EDIT") != 0) continue;
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(0, hwnd, reinterpret_cast<POINT*>(&rect), 2);
    DrawSunkenFrame(dc, rect);
  }
}

LRESULT OnEraseBackground(HWND hwnd, HDC dc) {
  const HBRUSH brush = HBRUSH(SendMessage(hwnd, WM_CTLCOLOR, dc, MAKELPARAM(hwnd, CTLCOLOR_DLG)));
  if (!brush) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, brush);
  if (DialogUses3dLook(hwnd)) DrawEditBevels(hwnd, dc);
  return 1;
}

void OnClose(HWND hwnd) {
  const HWND cancel = GetDlgItem(hwnd, IDCANCEL);
  if (cancel && !IsWindowEnabled(cancel)) {
    MessageBeep(0);
    return;
  }
  PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
}

void OnSetDefId(HWND hwnd, DialogState& state, WORD id) {
  state.defId = id;
  SyncDefaultButton(hwnd);
}

// The focus returns to the control that had it when the dialog was last active.
void RestoreFocus(HWND hwnd, const DialogState& state) {
  HWND target = state.savedFocus;
  if (!IsWindow(target) || !IsChild(hwnd, target)) target = GetNextDlgTabItem(hwnd, 0, FALSE);
  if (target) SetFocus(target);
}

void OnNextDlgCtl(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const HWND target =
      LOWORD(lParam) ? HWND(wParam) : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0);
  FocusDialogControl(hwnd, target);
}

LRESULT DefaultDialogProcessing(HWND hwnd, DialogState& state, UINT message, WPARAM wParam,
                                LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLOR:
      return OnCtlColor(hwnd, HDC(wParam), HIWORD(lParam));
    case WM_ERASEBKGND:
      return OnEraseBackground(hwnd, HDC(wParam));
    case WM_CLOSE:
      OnClose(hwnd);
      return 0;
    case DM_GETDEFID:
      return GetDlgItem(hwnd, state.defId) ? MAKELPARAM(state.defId, DC_HASDEFID) : 0;
    case DM_SETDEFID:
      OnSetDefId(hwnd, state, wParam);
      return TRUE;
    case WM_GETFONT:
      return state.font;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (IsChild(hwnd, GetFocus())) state.savedFocus = GetFocus();
      } else {
        RestoreFocus(hwnd, state);
      }
      return 0;
    case WM_SETFOCUS:
      RestoreFocus(hwnd, state);
      return 0;
    case WM_NEXTDLGCTL:
      OnNextDlgCtl(hwnd, wParam, lParam);
      return 0;
    case WM_NCDESTROY:
      if (state.ownsFont) DeleteObject(state.font);
      state.ownsFont = false;
      DropDialogState(hwnd);
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

}  // namespace w16

using namespace w16;

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  AdoptPendingDialogState(hwnd);
  DialogState* state = DialogStateOf(hwnd);
  if (!state) return DefWindowProc(hwnd, message, wParam, lParam);
  if (const DLGPROC proc = state->proc) {
    SetWindowLong(hwnd, DWL_MSGRESULT, 0);
    if (const BOOL handled = proc(hwnd, message, wParam, lParam)) {
      if (AnswersDirectly(message)) return handled;
      return GetWindowLong(hwnd, DWL_MSGRESULT);
    }
    // The procedure may have destroyed the dialog, and its state with it.
    state = DialogStateOf(hwnd);
    if (!state) return 0;
  }
  return DefaultDialogProcessing(hwnd, *state, message, wParam, lParam);
}
