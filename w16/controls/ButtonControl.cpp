// The behaviour of the standard buttons: mouse and space bar presses, checking, focus and
// the notifications to the parent.
#include "controls/ButtonControl.h"

#include <w16/gdi.h>

#include "controls/ButtonPainter.h"
#include "user/ClassRegistration.h"
#include "user/ScopedDC.h"

namespace w16 {

namespace {

namespace state = button_state;

WORD State(HWND hwnd) {
  return GetWindowWord(hwnd, button_data::kState);
}
void SetState(HWND hwnd, WORD value) {
  SetWindowWord(hwnd, button_data::kState, value);
}

bool IsCheckKind(UINT kind) {
  switch (kind) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return true;
  }
  return false;
}

bool IsRadioKind(UINT kind) {
  return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
}

// Buttons that report a double click as such instead of taking it as a second press.
bool NotifiesDoubleClick(UINT kind) {
  return kind == BS_OWNERDRAW || kind == BS_USERBUTTON || IsRadioKind(kind);
}

void Repaint(HWND hwnd, UINT action) {
  const ScopedDC dc(hwnd);
  if (!dc) return;
  PaintButton(hwnd, dc, action);
}

void Notify(HWND hwnd, WORD code) {
  const HWND parent = GetParent(hwnd);
  if (parent) {
    SendMessage(parent, WM_COMMAND, WPARAM(GetDlgCtrlID(hwnd)), MAKELPARAM(hwnd, code));
  }
}

void SetHighlight(HWND hwnd, bool on) {
  const WORD old = State(hwnd);
  if (bool(old & state::kHighlight) == on) return;
  SetState(hwnd, on ? old | state::kHighlight : old & ~state::kHighlight);
  Repaint(hwnd, ODA_SELECT);
}

void SetCheck(HWND hwnd, WPARAM check) {
  const UINT kind = ButtonKind(hwnd);
  if (!IsCheckKind(kind)) return;
  const bool threeState = kind == BS_3STATE || kind == BS_AUTO3STATE;
  const WORD value = threeState && check >= 2 ? 2 : (check ? 1 : 0);
  const WORD old = State(hwnd);
  if ((old & state::kCheckMask) == value) return;
  SetState(hwnd, WORD((old & ~state::kCheckMask) | value));
  Repaint(hwnd, ODA_DRAWENTIRE);
}

// An automatic radio button checks itself and clears the others of its group: the
// siblings from the nearest one at or before it with WS_GROUP up to the next WS_GROUP.
void CheckRadioInGroup(HWND hwnd) {
  HWND first = hwnd;
  while (!(GetWindowLong(first, GWL_STYLE) & WS_GROUP)) {
    const HWND previous = GetWindow(first, GW_HWNDPREV);
    if (!previous) break;
    first = previous;
  }
  for (HWND sibling = first; sibling; sibling = GetWindow(sibling, GW_HWNDNEXT)) {
    if (sibling != first && (GetWindowLong(sibling, GWL_STYLE) & WS_GROUP)) break;
    if (sibling != hwnd && ButtonKind(sibling) == BS_AUTORADIOBUTTON) {
      SendMessage(sibling, BM_SETCHECK, 0, 0);
    }
  }
  SetCheck(hwnd, 1);
}

// A completed press: automatic kinds change their check, then the parent hears of it.
void Click(HWND hwnd) {
  const WORD check = State(hwnd) & state::kCheckMask;
  switch (ButtonKind(hwnd)) {
    case BS_AUTOCHECKBOX:
      SetCheck(hwnd, !check);
      break;
    case BS_AUTO3STATE:
      SetCheck(hwnd, (check + 1) % 3);
      break;
    case BS_AUTORADIOBUTTON:
      CheckRadioInGroup(hwnd);
      break;
  }
  Notify(hwnd, BN_CLICKED);
}

// Ends a press by mouse or keyboard without a click.
void AbandonPress(HWND hwnd) {
  const WORD old = State(hwnd);
  if (!(old & (state::kMouseTracking | state::kSpaceDown))) return;
  SetState(hwnd, old & ~(state::kMouseTracking | state::kSpaceDown));
  if ((old & state::kMouseTracking) && GetCapture() == hwnd) ReleaseCapture();
  SetHighlight(hwnd, false);
}

bool InClient(HWND hwnd, LPARAM lParam) {
  const POINT point = MAKEPOINT(lParam);
  RECT client;
  GetClientRect(hwnd, &client);
  return point.x >= client.left && point.x < client.right && point.y >= client.top &&
         point.y < client.bottom;
}

void OnLButtonDown(HWND hwnd) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  SetState(hwnd, State(hwnd) | state::kMouseTracking);
  SetCapture(hwnd);
  SetHighlight(hwnd, true);
}

void OnLButtonUp(HWND hwnd, LPARAM lParam) {
  if (!(State(hwnd) & state::kMouseTracking)) return;
  SetState(hwnd, State(hwnd) & ~state::kMouseTracking);
  const bool over = InClient(hwnd, lParam);
  ReleaseCapture();
  SetHighlight(hwnd, false);
  if (over) Click(hwnd);
}

void OnFocusChange(HWND hwnd, bool focused) {
  const WORD old = State(hwnd);
  SetState(hwnd, focused ? old | state::kFocus : old & ~state::kFocus);
  if (!focused) AbandonPress(hwnd);
  Repaint(hwnd, ODA_FOCUS);
}

LRESULT OnGetDlgCode(HWND hwnd) {
  switch (ButtonKind(hwnd)) {
    case BS_PUSHBUTTON:
      return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
    case BS_DEFPUSHBUTTON:
      return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      return DLGC_BUTTON | DLGC_RADIOBUTTON;
    case BS_GROUPBOX:
      return DLGC_STATIC;
  }
  return DLGC_BUTTON;
}

void OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  PaintButton(hwnd, dc, ODA_DRAWENTIRE);
  EndPaint(hwnd, &ps);
}

void Redraw(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
}

}  // namespace

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const UINT kind = ButtonKind(hwnd);
  switch (message) {
    case WM_CREATE:
      // A group box is only a frame: what lies inside it shows through.
      if (kind == BS_GROUPBOX) {
        SetWindowLong(hwnd, GWL_EXSTYLE, GetWindowLong(hwnd, GWL_EXSTYLE) | WS_EX_TRANSPARENT);
      }
      break;
    case WM_NCHITTEST:
      // A group box is only a frame: the mouse reaches what lies behind it.
      if (kind == BS_GROUPBOX) return HTTRANSPARENT;
      break;
    case WM_GETDLGCODE:
      return OnGetDlgCode(hwnd);
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole button
    case WM_PAINT:
      OnPaint(hwnd);
      return 0;
    case WM_SETFOCUS:
      OnFocusChange(hwnd, true);
      return 0;
    case WM_KILLFOCUS:
      OnFocusChange(hwnd, false);
      return 0;
    case WM_ENABLE:
      Redraw(hwnd);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (NotifiesDoubleClick(kind)) {
        Notify(hwnd, BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      if (kind != BS_GROUPBOX) OnLButtonDown(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      if (State(hwnd) & state::kMouseTracking) SetHighlight(hwnd, InClient(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(hwnd, lParam);
      return 0;
    case WM_CANCELMODE:
      AbandonPress(hwnd);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && kind != BS_GROUPBOX &&
          !(State(hwnd) & (state::kSpaceDown | state::kMouseTracking))) {
        SetState(hwnd, State(hwnd) | state::kSpaceDown);
        SetHighlight(hwnd, true);
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE && (State(hwnd) & state::kSpaceDown)) {
        SetState(hwnd, State(hwnd) & ~state::kSpaceDown);
        SetHighlight(hwnd, false);
        Click(hwnd);
        return 0;
      }
      break;
    case BM_GETCHECK:
      return IsCheckKind(kind) ? State(hwnd) & state::kCheckMask : 0;
    case BM_SETCHECK:
      SetCheck(hwnd, wParam);
      return 0;
    case BM_GETSTATE:
      return State(hwnd) & (state::kCheckMask | state::kHighlight | state::kFocus);
    case BM_SETSTATE:
      SetHighlight(hwnd, wParam != 0);
      return 0;
    case BM_SETSTYLE:
      SetWindowLong(hwnd, GWL_STYLE, (GetWindowLong(hwnd, GWL_STYLE) & ~0xFFFFL) | wParam);
      if (lParam) Redraw(hwnd);
      return 0;
    case WM_SETFONT:
      SetWindowWord(hwnd, button_data::kFont, wParam);
      if (lParam) Redraw(hwnd);
      return 0;
    case WM_GETFONT:
      return GetWindowWord(hwnd, button_data::kFont);
    case WM_SETTEXT: {
      const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      Redraw(hwnd);
      return result;
    }
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterButtonClass() {
  RegisterClassOnce(
      {"BUTTON", ButtonWndProc, CS_DBLCLKS | CS_GLOBALCLASS, button_data::kSize, IDC_ARROW});
}

}  // namespace w16
