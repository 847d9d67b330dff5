// The combo box's messages: the CB_ requests (most are the list's LB_ ones), dropping and
// closing the list, the keyboard and the mouse on the face.
#include "controls/ComboBoxControl.h"

#include <w16/gdi.h>

#include <algorithm>
#include <climits>
#include <string>

#include "controls/ComboBoxPainter.h"
#include "controls/ControlLook.h"
#include "controls/ListBox.h"
#include "pixels/Geometry.h"
#include "user/ClassRegistration.h"
#include "user/ScopedDC.h"
#include "user/WindowClass.h"
#include "user/WindowStates.h"

namespace w16 {

namespace {

constexpr int kEditId = 1001;

struct Combo {
  ComboParts parts;
  int listHeight = 0;          // the dropped list's height, from the height the combo was made with
  int selectedAtDrop = -1;     // what a cancelled drop goes back to
  WNDPROC editProc = nullptr;  // the edit field's own procedure, under the combo's keys
};

WindowStates<Combo>& Combos() {
  static WindowStates<Combo> combos;
  return combos;
}

Combo* ComboOf(HWND hwnd) {
  return Combos().Find(hwnd);
}

bool Editable(HWND hwnd) {
  return (GetWindowLong(hwnd, GWL_STYLE) & 0x0003) == CBS_DROPDOWN;
}

int FaceHeight(HWND hwnd, HFONT font) {
  const ScopedDC dc(hwnd);
  const HGDIOBJ old = SelectObject(dc, font ? font : GetStockObject(SYSTEM_FONT));
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  return tm.tmHeight + 6;
}

void Notify(HWND hwnd, WORD code) {
  if (const HWND parent = GetParent(hwnd))
    SendMessage(parent, WM_COMMAND, WPARAM(GetDlgCtrlID(hwnd)), MAKELPARAM(hwnd, code));
}

int Selected(const Combo& combo) {
  return int(SendMessage(combo.parts.list, LB_GETCURSEL, 0, 0));
}

// The face shows the selection: the edit field takes its text, the field is redrawn.
void ShowSelection(HWND hwnd, const Combo& combo) {
  if (combo.parts.edit) {
    const int index = Selected(combo);
    std::string text;
    if (index >= 0) {
      text.assign(std::size_t(SendMessage(combo.parts.list, LB_GETTEXTLEN, WPARAM(index), 0)) + 1,
                  '\0');
      text.resize(std::size_t(SendMessage(combo.parts.list, LB_GETTEXT, WPARAM(index),
                                          reinterpret_cast<LPARAM>(text.data()))));
    }
    SetWindowText(combo.parts.edit, text.c_str());
  }
  InvalidateRect(hwnd, nullptr, FALSE);
}

RECT ScreenRectOf(HWND hwnd) {
  RECT rect;
  GetWindowRect(hwnd, &rect);
  return rect;
}

// The list drops below the face, or above it when the screen ends first; it may reach past
// the edge of the dialog.
void Drop(HWND hwnd, Combo& combo) {
  if (combo.parts.dropped) return;
  Notify(hwnd, CBN_DROPDOWN);
  if (!IsWindow(hwnd)) return;
  combo.selectedAtDrop = Selected(combo);
  const RECT face = ScreenRectOf(hwnd);
  const ListBox* box = ListBoxOf(combo.parts.list);
  const int itemHeight = box ? box->ItemHeight() : 16;
  const int items = std::max(1, (combo.listHeight - 2) / itemHeight);
  const int height = items * itemHeight + 2;
  int top = face.bottom;
  if (top + height > GetSystemMetrics(SM_CYSCREEN) && face.top - height >= 0)
    top = face.top - height;
  combo.parts.dropped = true;
  SetWindowPos(combo.parts.list, HWND_TOPMOST, face.left, top, Width(face), height,
               SWP_SHOWWINDOW | SWP_NOACTIVATE);
  const int selected = Selected(combo);
  if (selected >= 0) SendMessage(combo.parts.list, LB_SETTOPINDEX, WPARAM(selected), 0);
  SetCapture(combo.parts.list);
  InvalidateRect(hwnd, nullptr, FALSE);
}

void MoveSelection(HWND hwnd, Combo& combo, int target) {
  const int count = int(SendMessage(combo.parts.list, LB_GETCOUNT, 0, 0));
  if (count == 0) return;
  target = std::clamp(target, 0, count - 1);
  if (target == Selected(combo)) return;
  SendMessage(combo.parts.list, LB_SETCURSEL, WPARAM(target), 0);
  // In a dropped list the keys only point; closing it tells what was chosen.
  if (combo.parts.dropped) return;
  ShowSelection(hwnd, combo);
  Notify(hwnd, CBN_SELCHANGE);
}

// Keys of the combo box and of its edit field. F4 and Alt+Down drop or close the list;
// the arrows change the selection without dropping it; Enter and Esc close a dropped list.
bool OnKey(HWND hwnd, Combo& combo, UINT message, WPARAM key) {
  const bool alt = message == WM_SYSKEYDOWN;
  if (key == VK_F4 || (alt && (key == VK_DOWN || key == VK_UP))) {
    if (combo.parts.dropped) {
      CloseComboList(hwnd, true);
    } else if (!(alt && key == VK_UP)) {
      Drop(hwnd, combo);
    }
    return true;
  }
  if (alt) return false;
  if (combo.parts.dropped && (key == VK_RETURN || key == VK_ESCAPE)) {
    CloseComboList(hwnd, key == VK_RETURN);
    return true;
  }
  const int selected = Selected(combo);
  const int page = std::max(
      1, ListBoxOf(combo.parts.list) ? ListBoxOf(combo.parts.list)->VisibleCount() - 1 : 1);
  switch (key) {
    case VK_UP:
      MoveSelection(hwnd, combo, selected < 0 ? 0 : selected - 1);
      return true;
    case VK_DOWN:
      MoveSelection(hwnd, combo, selected + 1);
      return true;
    case VK_PRIOR:
      MoveSelection(hwnd, combo, selected - page);
      return true;
    case VK_NEXT:
      MoveSelection(hwnd, combo, selected + page);
      return true;
    case VK_HOME:
      if (combo.parts.edit) return false;
      MoveSelection(hwnd, combo, 0);
      return true;
    case VK_END:
      if (combo.parts.edit) return false;
      MoveSelection(hwnd, combo, INT_MAX / 2);
      return true;
  }
  return false;
}

// A typed letter selects the next item starting with it (CBS_DROPDOWNLIST only).
void OnChar(HWND hwnd, Combo& combo, WPARAM ch) {
  if (combo.parts.edit || ch < ' ') return;
  const char prefix[2] = {char(ch), '\0'};
  const int found = int(SendMessage(combo.parts.list, LB_FINDSTRING, WPARAM(Selected(combo)),
                                    reinterpret_cast<LPARAM>(prefix)));
  if (found >= 0) MoveSelection(hwnd, combo, found);
}

void OnFocus(HWND hwnd, Combo& combo, bool focused) {
  combo.parts.focused = focused;
  if (!focused) CloseComboList(hwnd, false);
  if (focused && combo.parts.edit) SetFocus(combo.parts.edit);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The edit field keeps its typing; the combo box's keys go to the combo box.
LRESULT CALLBACK EditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND hwnd = GetParent(edit);
  Combo* combo = ComboOf(hwnd);
  if (!combo) return DefWindowProc(edit, message, wParam, lParam);
  if ((message == WM_KEYDOWN || message == WM_SYSKEYDOWN) && OnKey(hwnd, *combo, message, wParam))
    return 0;
  // The focus leaving the field leaves the combo box.
  if (message == WM_KILLFOCUS && HWND(wParam) != hwnd) OnFocus(hwnd, *combo, false);
  return CallWindowProc(combo->editProc, edit, message, wParam, lParam);
}

void MakeEdit(HWND hwnd, Combo& combo) {
  if (!FindWindowClass("EDIT")) return;
  const RECT field = Inflate(ComboFieldRect(hwnd), -2, -2);
  combo.parts.edit = CreateWindow("EDIT", "", WS_CHILD | WS_VISIBLE, field.left, field.top,
                                  Width(field), Height(field), hwnd, HMENU(kEditId),
                                  HINSTANCE(GetWindowWord(hwnd, GWW_HINSTANCE)), nullptr);
  if (!combo.parts.edit) return;
  combo.editProc = WNDPROC(GetWindowLong(combo.parts.edit, GWL_WNDPROC));
  SetWindowLong(combo.parts.edit, GWL_WNDPROC, LONG(reinterpret_cast<intptr_t>(&EditProc)));
}

LRESULT OnCreate(HWND hwnd) {
  Combo& combo = Combos().Make(hwnd);
  RECT window;
  GetWindowRect(hwnd, &window);
  // A vertical scroll bar asked of a combo box is its list's; the face has none.
  const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
  SetWindowLong(hwnd, GWL_STYLE, LONG(style & ~(WS_VSCROLL | WS_HSCROLL)));
  const int face = FaceHeight(hwnd, 0);
  combo.listHeight = std::max(Height(window) - face, 0);
  SetWindowPos(hwnd, 0, 0, 0, Width(window), face,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  HWND top = hwnd;
  while (GetParent(top)) top = GetParent(top);
  combo.parts.list = CreateWindowEx(
      WS_EX_TOPMOST, "LISTBOX", "",
      WS_POPUP | WS_BORDER | (style & WS_VSCROLL) | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0,
      Width(window), std::max(combo.listHeight, 1), top, 0,
      HINSTANCE(GetWindowWord(hwnd, GWW_HINSTANCE)), nullptr);
  if (!combo.parts.list) return -1;
  ListBoxOf(combo.parts.list)->AttachToCombo(hwnd);
  if (Editable(hwnd)) MakeEdit(hwnd, combo);
  return 0;
}

void OnLButtonDown(HWND hwnd, Combo& combo, POINT point) {
  const HWND focusTarget = combo.parts.edit ? combo.parts.edit : hwnd;
  if (GetFocus() != focusTarget) SetFocus(focusTarget);
  // The whole face of a drop-down list drops it; an editable one drops by its button.
  if (combo.parts.edit && !Contains(ComboButtonRect(hwnd), point)) return;
  if (combo.parts.dropped) {
    CloseComboList(hwnd, true);
  } else {
    combo.parts.buttonHeld = true;
    Drop(hwnd, combo);
  }
}

void OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  PaintComboBox(hwnd, dc);
  EndPaint(hwnd, &ps);
  PaintSunkenFrame(hwnd);
}

void OnSetFont(HWND hwnd, Combo& combo, HFONT font, bool redraw) {
  combo.parts.font = font;
  SendMessage(combo.parts.list, WM_SETFONT, font, 0);
  if (combo.parts.edit) SendMessage(combo.parts.edit, WM_SETFONT, font, 0);
  RECT window;
  GetWindowRect(hwnd, &window);
  SetWindowPos(hwnd, 0, 0, 0, Width(window), FaceHeight(hwnd, font),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (combo.parts.edit) {
    const RECT field = Inflate(ComboFieldRect(hwnd), -2, -2);
    MoveWindow(combo.parts.edit, field.left, field.top, Width(field), Height(field), redraw);
  }
  if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT OnComboMessage(HWND hwnd, Combo& combo, UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND list = combo.parts.list;
  switch (message) {
    case CB_ADDSTRING:
      return SendMessage(list, LB_ADDSTRING, 0, lParam);
    case CB_INSERTSTRING:
      return SendMessage(list, LB_INSERTSTRING, wParam, lParam);
    case CB_DIR:
      return SendMessage(list, LB_DIR, wParam, lParam);
    case CB_GETCOUNT:
      return SendMessage(list, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL:
      return SendMessage(list, LB_GETCURSEL, 0, 0);
    case CB_GETLBTEXT:
      return SendMessage(list, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN:
      return SendMessage(list, LB_GETTEXTLEN, wParam, 0);
    case CB_RESETCONTENT:
      SendMessage(list, LB_RESETCONTENT, 0, 0);
      ShowSelection(hwnd, combo);
      return CB_OKAY;
    case CB_SETCURSEL: {
      const LRESULT result = SendMessage(list, LB_SETCURSEL, wParam, 0);
      ShowSelection(hwnd, combo);
      return result;
    }
    case CB_SHOWDROPDOWN:
      if (wParam) {
        Drop(hwnd, combo);
      } else {
        CloseComboList(hwnd, true);
      }
      return TRUE;
    case CB_GETDROPPEDSTATE:
      return combo.parts.dropped;
  }
  return CB_ERR;
}

bool IsComboMessage(UINT message) {
  return message >= CB_ADDSTRING && message <= CB_GETDROPPEDSTATE;
}

}  // namespace

const ComboParts* ComboPartsOf(HWND hwnd) {
  const Combo* combo = ComboOf(hwnd);
  return combo ? &combo->parts : nullptr;
}

void ReleaseComboButton(HWND hwnd) {
  Combo* combo = ComboOf(hwnd);
  if (!combo || !combo->parts.buttonHeld) return;
  combo->parts.buttonHeld = false;
  InvalidateRect(hwnd, nullptr, FALSE);
}

void CloseComboList(HWND hwnd, bool accept) {
  Combo* combo = ComboOf(hwnd);
  if (!combo || !combo->parts.dropped) return;
  combo->parts.dropped = false;
  combo->parts.buttonHeld = false;
  const HWND list = combo->parts.list;
  if (GetCapture() == list) ReleaseCapture();
  ShowWindow(list, SW_HIDE);
  if (!accept) SendMessage(list, LB_SETCURSEL, WPARAM(combo->selectedAtDrop), 0);
  ShowSelection(hwnd, *combo);
  const bool changed = Selected(*combo) != combo->selectedAtDrop;
  Notify(hwnd, CBN_CLOSEUP);
  if (changed && IsWindow(hwnd)) Notify(hwnd, CBN_SELCHANGE);
}

LRESULT CALLBACK ComboBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) return OnCreate(hwnd);
  Combo* combo = ComboOf(hwnd);
  if (!combo) return DefWindowProc(hwnd, message, wParam, lParam);
  if (IsComboMessage(message)) return OnComboMessage(hwnd, *combo, message, wParam, lParam);
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (combo->parts.dropped ? DLGC_WANTMESSAGE : 0);
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      OnPaint(hwnd);
      return 0;
    case WM_SETFOCUS:
      OnFocus(hwnd, *combo, true);
      return 0;
    case WM_KILLFOCUS:
      // The focus moving to the combo box's own edit field stays inside it.
      if (HWND(wParam) == combo->parts.edit && combo->parts.edit) return 0;
      OnFocus(hwnd, *combo, false);
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (OnKey(hwnd, *combo, message, wParam)) return 0;
      break;
    case WM_CHAR:
      OnChar(hwnd, *combo, wParam);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnLButtonDown(hwnd, *combo, MAKEPOINT(lParam));
      return 0;
    case WM_CANCELMODE:
      CloseComboList(hwnd, false);
      return 0;
    case WM_ENABLE:
      if (combo->parts.edit) EnableWindow(combo->parts.edit, BOOL(wParam));
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETFONT:
      OnSetFont(hwnd, *combo, HFONT(wParam), lParam != 0);
      return 0;
    case WM_GETFONT:
      return combo->parts.font;
    case WM_DESTROY:
      if (combo->parts.edit && IsWindow(combo->parts.edit))
        SetWindowLong(combo->parts.edit, GWL_WNDPROC,
                      LONG(reinterpret_cast<intptr_t>(combo->editProc)));
      if (IsWindow(combo->parts.list)) DestroyWindow(combo->parts.list);
      break;
    case WM_NCDESTROY:
      Combos().Drop(hwnd);
      break;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterComboBoxClass() {
  RegisterClassOnce({"COMBOBOX", ComboBoxWndProc, CS_DBLCLKS | CS_GLOBALCLASS, 0, IDC_ARROW});
}

}  // namespace w16
