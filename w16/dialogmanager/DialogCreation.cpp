// Making a dialog from its template: the font and its base units, the frame placed in dialog
// units, the controls in template order, then WM_INITDIALOG and the first focus.
#include <w16/gdi.h>

#include <algorithm>
#include <string>

#include "dialogmanager/DialogCreation.h"

#include "dialogmanager/DialogState.h"
#include "gdi/ResourceRegistry.h"
#include "user/ScopedDC.h"

namespace w16 {

namespace {

// The height of a dialog font's character cell, the vertical base unit. Windows' raster
// faces keep room above the capitals for accents: its 8-point sans-serif face at 96 dpi is
// 13 rows for an em of 11, which makes its documented base units 6 x 13. A face standing in
// for it with a tighter cell counts that room too, so that templates keep their proportions.
int CellHeight(const TEXTMETRIC& tm) {
  const int em = tm.tmHeight - tm.tmInternalLeading;
  return std::max<int>(tm.tmHeight, em * 13 / 11);
}

// The font the template names (height from its point size at the screen's resolution), or
// the system font when it names none.
void ChooseFont(const DialogTemplate& dialog, DialogState& state) {
  if (dialog.style & DS_SETFONT) {
    const ScopedDC screen(0);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    const int height = -(dialog.pointSize * dpi + 36) / 72;
    state.font = CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0,
                            VARIABLE_PITCH | FF_SWISS, dialog.faceName.c_str());
    state.ownsFont = state.font != 0;
  }
  if (!state.font) state.font = HFONT(GetStockObject(SYSTEM_FONT));
  const ScopedDC dc(0);
  const HGDIOBJ old = SelectObject(dc, state.font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  state.baseUnits = POINT{std::max<int>(tm.tmAveCharWidth, 1), std::max(CellHeight(tm), 1)};
}

RECT ToPixels(const POINT& units, int x, int y, int cx, int cy) {
  const int left = x * units.x / 4;
  const int top = y * units.y / 8;
  return RECT{left, top, left + cx * units.x / 4, top + cy * units.y / 8};
}

std::string ClassOf(const DialogTemplate& dialog) {
  if (dialog.className.ordinal || dialog.className.text.empty()) return kDialogClassName;
  return dialog.className.text;
}

// The dialog's window rectangle on the screen: the template's client area, framed, placed
// relative to the owner's client area (the screen with DS_ABSALIGN or without owner).
RECT FrameRect(const DialogTemplate& dialog, const DialogState& state, HWND owner) {
  RECT rect = ToPixels(state.baseUnits, dialog.x, dialog.y, dialog.cx, dialog.cy);
  AdjustWindowRectEx(&rect, dialog.style, FALSE,
                     (dialog.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0);
  if (owner && !(dialog.style & DS_ABSALIGN)) {
    POINT origin{0, 0};
    ClientToScreen(owner, &origin);
    OffsetRect(&rect, origin.x, origin.y);
  }
  return rect;
}

bool CreateItem(HWND hwnd, HINSTANCE instance, const DialogItemTemplate& item,
                const DialogState& state) {
  const RECT r = ToPixels(state.baseUnits, item.x, item.y, item.cx, item.cy);
  const std::string text = item.text.ordinal ? std::string() : item.text.text;
  const HWND control =
      CreateWindowEx(WS_EX_NOPARENTNOTIFY, item.className.c_str(), text.c_str(),
                     (item.style | WS_CHILD) & ~WS_POPUP, r.left, r.top, r.right - r.left,
                     r.bottom - r.top, hwnd, HMENU(item.id), instance, nullptr);
  if (!control) return false;
  SendMessage(control, WM_SETFONT, state.font, FALSE);
  return true;
}

// The first default push button of the template is the default one; IDOK otherwise.
WORD DefaultIdOf(const DialogTemplate& dialog) {
  for (const DialogItemTemplate& item : dialog.items) {
    if (item.className == "BUTTON" && (item.style & 0x0F) == BS_DEFPUSHBUTTON) return item.id;
  }
  return IDOK;
}

// WM_INITDIALOG's answer TRUE: the focus goes to the first tab stop.
void InitDialog(HWND hwnd, LPARAM param) {
  const HWND first = GetNextDlgTabItem(hwnd, 0, FALSE);
  if (SendMessage(hwnd, WM_INITDIALOG, first, param) && IsWindow(hwnd)) {
    FocusDialogControl(hwnd, GetNextDlgTabItem(hwnd, 0, FALSE));
  } else if (DialogState* state = DialogStateOf(hwnd); state && IsChild(hwnd, GetFocus())) {
    state->savedFocus = GetFocus();
  }
}

}  // namespace

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& dialog, HWND owner,
                              DLGPROC proc, LPARAM param, bool modal) {
  RegisterDialogClass();
  // The window adopts a copy of this; the font and base units below are the same in both.
  DialogState prepared;
  prepared.proc = proc;
  prepared.modal = modal;
  prepared.defId = DefaultIdOf(dialog);
  ChooseFont(dialog, prepared);
  const RECT frame = FrameRect(dialog, prepared, owner);
  const std::string className = ClassOf(dialog);
  SetPendingDialogState(&prepared);
  const HWND hwnd = CreateWindowEx(
      (dialog.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0, className.c_str(),
      dialog.caption.c_str(), dialog.style & ~WS_VISIBLE, frame.left, frame.top,
      frame.right - frame.left, frame.bottom - frame.top, owner, 0, instance, nullptr);
  const bool adopted = WithdrawPendingDialogState();
  if (!hwnd || !DialogStateOf(hwnd)) {
    if (hwnd) DestroyWindow(hwnd);
    // A window that adopted the state deleted the font with it.
    if (!adopted && prepared.ownsFont) DeleteObject(prepared.font);
    return 0;
  }
  if (dialog.style & DS_SETFONT) SendMessage(hwnd, WM_SETFONT, prepared.font, FALSE);
  for (const DialogItemTemplate& item : dialog.items) {
    if (!CreateItem(hwnd, instance, item, prepared)) {
      DestroyWindow(hwnd);
      return 0;
    }
  }
  InitDialog(hwnd, param);
  if (!IsWindow(hwnd)) return 0;
  SyncDefaultButton(hwnd);
  if (dialog.style & WS_VISIBLE) {
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
  }
  return hwnd;
}

HWND CreateDialogByName(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                        LPARAM param, bool modal) {
  const auto bytes = FindResourceData(ResourceType::kDialog, templateName);
  if (!bytes) return 0;
  const auto dialog = ParseDialogTemplate(*bytes);
  if (!dialog) return 0;
  return CreateDialogFromTemplate(instance, *dialog, owner, proc, param, modal);
}

}  // namespace w16

using namespace w16;

HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  return CreateDialogParam(instance, templateName, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc,
                       LPARAM param) {
  return CreateDialogByName(instance, templateName, owner, proc, param, false);
}

void MapDialogRect(HWND dialog, LPRECT rect) {
  const DialogState* state = DialogStateOf(dialog);
  if (!state || !rect) return;
  const POINT units = state->baseUnits;
  *rect = RECT{rect->left * units.x / 4, rect->top * units.y / 8, rect->right * units.x / 4,
               rect->bottom * units.y / 8};
}

DWORD GetDialogBaseUnits() {
  DialogState state;
  ChooseFont(DialogTemplate{}, state);
  return DWORD(MAKELONG(state.baseUnits.x, state.baseUnits.y));
}
