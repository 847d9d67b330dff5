// The keyboard interface of dialogs: Tab and Shift+Tab over tab stops, the arrow keys within
// a group, Enter and Esc, and the mnemonics of buttons and static texts.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "controls/ButtonControl.h"
#include "dialogmanager/DialogState.h"
#include "user/ModalLoop.h"

namespace w16 {

namespace {

std::vector<HWND> ChildrenOf(HWND dialog) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

DWORD StyleOf(HWND hwnd) {
  return DWORD(GetWindowLong(hwnd, GWL_STYLE));
}

// The control's own styles decide, so that the focus can be placed before the dialog shows.
bool CanTakeFocus(HWND hwnd) {
  return (StyleOf(hwnd) & (WS_VISIBLE | WS_DISABLED)) == WS_VISIBLE;
}

// The siblings after (or before) from, in a circle, from itself excluded; all children from
// the first (or last) when from is not one of them.
std::vector<HWND> Circle(const std::vector<HWND>& children, HWND from, bool previous) {
  std::vector<HWND> order;
  const auto at = std::ranges::find(children, from);
  const int count = int(children.size());
  const int start = at == children.end() ? (previous ? count : -1) : int(at - children.begin());
  for (int step = 1; step <= count; ++step) {
    const int i = ((start + (previous ? -step : step)) % count + count) % count;
    if (children[i] != from) order.push_back(children[i]);
  }
  return order;
}

// The group of a control: from the nearest WS_GROUP at or before it to the next WS_GROUP.
std::vector<HWND> GroupOf(const std::vector<HWND>& children, HWND control) {
  auto at = std::ranges::find(children, control);
  if (at == children.end()) return {};
  auto first = at;
  while (first != children.begin() && !(StyleOf(*first) & WS_GROUP)) --first;
  auto last = at + 1;
  while (last != children.end() && !(StyleOf(*last) & WS_GROUP)) ++last;
  return std::vector<HWND>(first, last);
}

// The letter after the first single '&' of a control's text, lower-cased; 0 for none.
char MnemonicOf(HWND control) {
  char text[256] = {};
  GetWindowText(control, text, sizeof text);
  for (const char* p = text; *p && p[1]; ++p) {
    if (*p != '&') continue;
    if (p[1] == '&') {
      ++p;
      continue;
    }
    return char(std::tolower(static_cast<unsigned char>(p[1])));
  }
  return 0;
}

bool HasMnemonics(HWND control, LRESULT code) {
  if (code & DLGC_STATIC) return !(StyleOf(control) & SS_NOPREFIX);
  return (code & DLGC_BUTTON) != 0;
}

// Presses a button as the keyboard does: a push button reports the click and keeps the
// focus where it is; check boxes and radio buttons take the focus and change as clicked.
void PressButton(HWND dialog, HWND button, LRESULT code) {
  if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
    SendMessage(dialog, WM_COMMAND, WPARAM(GetDlgCtrlID(button)), MAKELPARAM(button, BN_CLICKED));
    return;
  }
  FocusDialogControl(dialog, button);
  SendMessage(button, WM_KEYDOWN, VK_SPACE, 0);
  SendMessage(button, WM_KEYUP, VK_SPACE, 0);
}

// A static text's mnemonic gives the focus to the control after it that can take it.
void FocusAfterStatic(HWND dialog, HWND label) {
  const std::vector<HWND> children = ChildrenOf(dialog);
  auto at = std::ranges::find(children, label);
  for (++at; at != children.end(); ++at) {
    if (CanTakeFocus(*at) && !(DialogCodeOf(*at) & DLGC_STATIC)) {
      FocusDialogControl(dialog, *at);
      return;
    }
  }
}

// The controls a mnemonic is looked for in: from the one after the focus round to the
// focused control itself, which thus answers its own mnemonic last.
std::vector<HWND> MnemonicOrder(HWND dialog) {
  const std::vector<HWND> children = ChildrenOf(dialog);
  const HWND focus = GetFocus();
  std::vector<HWND> order = Circle(children, focus, false);
  if (std::ranges::find(children, focus) != children.end()) order.push_back(focus);
  return order;
}

bool DoMnemonic(HWND dialog, char key) {
  key = char(std::tolower(static_cast<unsigned char>(key)));
  if (!key) return false;
  for (HWND control : MnemonicOrder(dialog)) {
    if (!(StyleOf(control) & WS_VISIBLE)) continue;
    const LRESULT code = DialogCodeOf(control);
    if (!HasMnemonics(control, code) || MnemonicOf(control) != key) continue;
    if (code & DLGC_STATIC) {  // a label or a group box
      FocusAfterStatic(dialog, control);
    } else if (IsWindowEnabled(control)) {
      PressButton(dialog, control, code);
    } else {
      continue;
    }
    return true;
  }
  return false;
}

// Enter presses the focused push button, else the default one; Esc presses Cancel. A
// disabled button only beeps.
void PressCommand(HWND dialog, bool cancel) {
  WORD id = IDCANCEL;
  const HWND focus = GetFocus();
  if (!cancel) {
    if (IsChild(dialog, focus) &&
        (DialogCodeOf(focus) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
      id = WORD(GetDlgCtrlID(focus));
    } else {
      const LRESULT defId = SendMessage(dialog, DM_GETDEFID, 0, 0);
      id = HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK;
    }
  }
  const HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) {
    MessageBeep(0);
    return;
  }
  SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(button, BN_CLICKED));
}

void MoveInGroup(HWND dialog, HWND focus, bool previous) {
  const HWND next = GetNextDlgGroupItem(dialog, focus, previous);
  if (!next || next == focus) return;
  const LRESULT code = DialogCodeOf(next);
  FocusDialogControl(dialog, next);
  if ((code & DLGC_RADIOBUTTON) && ButtonKind(next) == BS_AUTORADIOBUTTON) {
    SendMessage(next, WM_KEYDOWN, VK_SPACE, 0);
    SendMessage(next, WM_KEYUP, VK_SPACE, 0);
  }
}

bool OnKeyDown(HWND dialog, MSG* msg, LRESULT code) {
  const HWND focus = IsChild(dialog, msg->hwnd) ? msg->hwnd : 0;
  switch (msg->wParam) {
    case VK_TAB:
      if (code & (DLGC_WANTTAB | DLGC_WANTMESSAGE)) return false;
      FocusDialogControl(dialog, GetNextDlgTabItem(dialog, focus, GetKeyState(VK_SHIFT) < 0));
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (code & (DLGC_WANTARROWS | DLGC_WANTMESSAGE) || !focus) return false;
      MoveInGroup(dialog, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
      return true;
    case VK_RETURN:
    case VK_ESCAPE:
      if (code & DLGC_WANTMESSAGE) return false;
      PressCommand(dialog, msg->wParam == VK_ESCAPE);
      return true;
  }
  return false;
}

// Keys and clicks move the focus; the pointer's moves do not.
bool FocusMayHaveMoved(UINT message) {
  if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) return false;
  return IsMouseMessage(message) || IsKeyMessage(message);
}

bool Handle(HWND dialog, MSG* msg) {
  const LRESULT code = DialogCodeOf(msg->hwnd, msg);
  switch (msg->message) {
    case WM_KEYDOWN:
      return OnKeyDown(dialog, msg, code);
    case WM_CHAR:
      if (code & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) return false;
      if (DoMnemonic(dialog, char(msg->wParam))) return true;
      return msg->wParam != ' ';  // a key no control takes is swallowed
    case WM_SYSCHAR:
      return DoMnemonic(dialog, char(msg->wParam));
  }
  return false;
}

}  // namespace

}  // namespace w16

using namespace w16;

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
  if (!msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) {
    return FALSE;
  }
  if (!Handle(dialog, msg)) {
    TranslateMessage(msg);
    DispatchMessage(msg);
  }
  if (IsWindow(dialog) && FocusMayHaveMoved(msg->message)) SyncDefaultButton(dialog);
  return TRUE;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  for (HWND candidate : Circle(ChildrenOf(dialog), control, previous)) {
    if ((StyleOf(candidate) & WS_TABSTOP) && CanTakeFocus(candidate)) return candidate;
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  const std::vector<HWND> group = GroupOf(ChildrenOf(dialog), control);
  for (HWND candidate : Circle(group, control, previous)) {
    if (CanTakeFocus(candidate)) return candidate;
  }
  return control;
}
