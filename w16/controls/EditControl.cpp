// A single-line edit field. The text is drawn from the first visible character; with
// ES_AUTOHSCROLL the view follows the caret, without it the text may not grow past the
// field's width. The caret exists only while the field has the focus.
#include "controls/EditControl.h"

#include <w16/gdi.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "controls/EditBuffer.h"
#include "display/DisplayBackend.h"
#include "kernel/AsciiCase.h"
#include "kernel/Utf8.h"
#include "user/ClassRegistration.h"
#include "user/UserState.h"
#include "user/WindowStates.h"

namespace w16 {

namespace {

struct EditField {
  EditBuffer buffer;
  HFONT font = 0;
  std::size_t firstVisible = 0;
  bool selecting = false;  // the mouse is selecting
  std::string arriving;    // the bytes so far of a character typed a byte at a time
  bool modified = false;
};

WindowStates<EditField>& Fields() {
  static WindowStates<EditField> fields;
  return fields;
}

EditField* FieldOf(HWND hwnd) {
  return Fields().Find(hwnd);
}

DWORD StyleOf(HWND hwnd) {
  return DWORD(GetWindowLong(hwnd, GWL_STYLE));
}

HFONT FontOf(const EditField& field) {
  return field.font ? field.font : HFONT(GetStockObject(SYSTEM_FONT));
}

// Measures with the field's font on a screen DC.
class Measure {
 public:
  Measure(HWND hwnd, const EditField& field) : hwnd_(hwnd), dc_(GetDC(hwnd)) {
    old_ = SelectObject(dc_, FontOf(field));
  }
  ~Measure() {
    SelectObject(dc_, old_);
    ReleaseDC(hwnd_, dc_);
  }
  int Width(const std::string& text, std::size_t from, std::size_t to) const {
    if (to <= from) return 0;
    SIZE size{};
    GetTextExtentPoint(dc_, text.c_str() + from, int(to - from), &size);
    return size.cx;
  }
  int Height() const {
    TEXTMETRIC tm{};
    GetTextMetrics(dc_, &tm);
    return tm.tmHeight;
  }

 private:
  HWND hwnd_;
  HDC dc_;
  HGDIOBJ old_;
};

RECT TextArea(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  return RECT{client.left + kEditMargin, client.top,
              std::max(client.left + kEditMargin, client.right - kEditMargin), client.bottom};
}

int TextTop(HWND hwnd, const Measure& measure) {
  const RECT area = TextArea(hwnd);
  return std::max(0, (area.bottom - area.top - measure.Height()) / 2);
}

void Notify(HWND hwnd, WORD code) {
  if (const HWND parent = GetParent(hwnd)) {
    SendMessage(parent, WM_COMMAND, WPARAM(GetDlgCtrlID(hwnd)), MAKELPARAM(hwnd, code));
  }
}

// Keeps the caret inside the field's width by moving the first visible character.
void ScrollToCaret(HWND hwnd, EditField& field) {
  const std::string& text = field.buffer.Text();
  const std::size_t caret = field.buffer.Caret();
  field.firstVisible = std::min(field.firstVisible, text.size());
  if (caret < field.firstVisible) field.firstVisible = caret;
  const Measure measure(hwnd, field);
  const RECT area = TextArea(hwnd);
  const int width = area.right - area.left;
  while (field.firstVisible < caret && measure.Width(text, field.firstVisible, caret) >= width) {
    field.firstVisible = field.buffer.CharRight(field.firstVisible);
  }
}

void PlaceCaret(HWND hwnd, const EditField& field) {
  if (GetFocus() != hwnd) return;
  const Measure measure(hwnd, field);
  const int x = TextArea(hwnd).left +
                measure.Width(field.buffer.Text(), field.firstVisible, field.buffer.Caret());
  SetCaretPos(x, TextTop(hwnd, measure));
}

void Refresh(HWND hwnd, EditField& field) {
  ScrollToCaret(hwnd, field);
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
  PlaceCaret(hwnd, field);
}

// The text as the field's style wants it typed in.
std::string Convert(HWND hwnd, std::string text) {
  const DWORD style = StyleOf(hwnd);
  for (char& c : text) {
    if (style & ES_UPPERCASE) c = AsciiUpper(c);
    if (style & ES_LOWERCASE) c = AsciiLower(c);
  }
  return text;
}

// Without ES_AUTOHSCROLL the text may not grow wider than the field: what does not fit is
// left out.
std::string Fitting(HWND hwnd, const EditField& field, std::string text) {
  if (StyleOf(hwnd) & ES_AUTOHSCROLL) return text;
  const EditBuffer& buffer = field.buffer;
  const RECT area = TextArea(hwnd);
  const Measure measure(hwnd, field);
  const std::string& old = buffer.Text();
  while (!text.empty()) {
    const std::string result =
        old.substr(0, buffer.SelStart()) + text + old.substr(buffer.SelEnd());
    if (measure.Width(result, 0, result.size()) <= area.right - area.left) break;
    text.resize(PreviousCharBoundary(text, text.size()));
  }
  return text;
}

void Changed(HWND hwnd, EditField& field) {
  field.modified = true;
  DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(field.buffer.Text().c_str()));
  Notify(hwnd, EN_UPDATE);
  Refresh(hwnd, field);
  Notify(hwnd, EN_CHANGE);
}

void Insert(HWND hwnd, EditField& field, const std::string& typed) {
  const std::string text = Fitting(hwnd, field, Convert(hwnd, typed));
  if (text.empty() && !field.buffer.HasSelection()) {
    if (!typed.empty()) MessageBeep(0);
    return;
  }
  const bool whole = field.buffer.ReplaceSelection(text) && text.size() == typed.size();
  Changed(hwnd, field);
  if (!whole) {
    MessageBeep(0);
    if (field.buffer.Text().size() >= field.buffer.Limit()) Notify(hwnd, EN_MAXTEXT);
  }
}

void Copy(const EditField& field) {
  if (field.buffer.HasSelection()) Screen().SetClipboardText(field.buffer.SelectedText());
}

void Clear(HWND hwnd, EditField& field) {
  if (!field.buffer.HasSelection()) return;
  field.buffer.ReplaceSelection({});
  Changed(hwnd, field);
}

void Paste(HWND hwnd, EditField& field) {
  std::string text = Screen().ClipboardText();
  // A single line takes the clipboard's first line.
  text = text.substr(0, text.find_first_of("\r\n"));
  if (!text.empty()) Insert(hwnd, field, text);
}

std::size_t IndexAt(HWND hwnd, const EditField& field, int x) {
  const std::string& text = field.buffer.Text();
  const Measure measure(hwnd, field);
  const int left = TextArea(hwnd).left;
  if (x < left) return field.buffer.CharLeft(field.firstVisible);
  std::size_t index = field.firstVisible;
  while (index < text.size()) {
    const int before = measure.Width(text, field.firstVisible, index);
    const std::size_t next = field.buffer.CharRight(index);
    const int after = measure.Width(text, field.firstVisible, next);
    if (x - left < (before + after + 1) / 2) break;
    index = next;
  }
  return index;
}

void MoveCaret(HWND hwnd, EditField& field, std::size_t to, bool extend) {
  field.buffer.MoveCaret(to, extend);
  Refresh(hwnd, field);
}

bool Pressed(int key) {
  return GetKeyState(key) < 0;
}

void OnKeyDown(HWND hwnd, EditField& field, WPARAM key) {
  EditBuffer& buffer = field.buffer;
  const bool shift = Pressed(VK_SHIFT);
  const bool control = Pressed(VK_CONTROL);
  switch (key) {
    case VK_LEFT:
      if (control) {
        MoveCaret(hwnd, field, buffer.WordLeft(buffer.Caret()), shift);
      } else if (buffer.HasSelection() && !shift) {
        MoveCaret(hwnd, field, buffer.SelStart(), false);
      } else {
        MoveCaret(hwnd, field, buffer.CharLeft(buffer.Caret()), shift);
      }
      break;
    case VK_RIGHT:
      if (control) {
        MoveCaret(hwnd, field, buffer.WordRight(buffer.Caret()), shift);
      } else if (buffer.HasSelection() && !shift) {
        MoveCaret(hwnd, field, buffer.SelEnd(), false);
      } else {
        MoveCaret(hwnd, field, buffer.CharRight(buffer.Caret()), shift);
      }
      break;
    case VK_HOME:
      MoveCaret(hwnd, field, 0, shift);
      break;
    case VK_END:
      MoveCaret(hwnd, field, buffer.Text().size(), shift);
      break;
    case VK_DELETE:
      if (shift) {
        SendMessage(hwnd, WM_CUT, 0, 0);
      } else if (buffer.DeleteForward()) {
        Changed(hwnd, field);
      }
      break;
    case VK_INSERT:
      if (shift) SendMessage(hwnd, WM_PASTE, 0, 0);
      if (control) SendMessage(hwnd, WM_COPY, 0, 0);
      break;
  }
}

// A character of several bytes comes a byte a message: the field holds the bytes back until
// the character is whole. Bytes that make no character are typed as they came.
void OnChar(HWND hwnd, EditField& field, char c) {
  if (static_cast<unsigned char>(c) >= 0x80) {
    field.arriving += c;
    if (!IsIncompleteUtf8(field.arriving)) Insert(hwnd, field, std::exchange(field.arriving, {}));
    return;
  }
  if (!field.arriving.empty()) Insert(hwnd, field, std::exchange(field.arriving, {}));
  switch (c) {
    case '\b':
      if (field.buffer.DeleteBackward()) Changed(hwnd, field);
      return;
    case 0x03:  // Ctrl+C
      SendMessage(hwnd, WM_COPY, 0, 0);
      return;
    case 0x16:  // Ctrl+V
      SendMessage(hwnd, WM_PASTE, 0, 0);
      return;
    case 0x18:  // Ctrl+X
      SendMessage(hwnd, WM_CUT, 0, 0);
      return;
  }
  if (c >= 0x20 && c != 0x7F) Insert(hwnd, field, std::string(1, c));
}

void OnLButtonDown(HWND hwnd, EditField& field, LPARAM lParam, bool word) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  const std::size_t at = IndexAt(hwnd, field, MAKEPOINT(lParam).x);
  if (word) {
    field.buffer.Select(field.buffer.WordLeft(field.buffer.CharRight(at)),
                        field.buffer.WordRight(at));
    Refresh(hwnd, field);
    return;
  }
  field.selecting = true;
  SetCapture(hwnd);
  MoveCaret(hwnd, field, at, Pressed(VK_SHIFT));
}

void OnMouseMove(HWND hwnd, EditField& field, LPARAM lParam) {
  if (!field.selecting) return;
  MoveCaret(hwnd, field, IndexAt(hwnd, field, MAKEPOINT(lParam).x), true);
}

void OnLButtonUp(HWND hwnd, EditField& field) {
  if (!field.selecting) return;
  field.selecting = false;
  if (GetCapture() == hwnd) ReleaseCapture();
}

// The caret takes the font's height.
void MakeCaret(HWND hwnd, EditField& field) {
  const Measure measure(hwnd, field);
  CreateCaret(hwnd, 0, 1, measure.Height());
  PlaceCaret(hwnd, field);
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
  ShowCaret(hwnd);
}

void OnSetFocus(HWND hwnd, EditField& field) {
  MakeCaret(hwnd, field);
  Notify(hwnd, EN_SETFOCUS);
}

void OnKillFocus(HWND hwnd, EditField& field) {
  OnLButtonUp(hwnd, field);
  DestroyCaret();
  InvalidateRect(hwnd, nullptr, FALSE);
  Notify(hwnd, EN_KILLFOCUS);
}

void OnSetText(HWND hwnd, EditField& field, LPCSTR text) {
  field.buffer.SetText(text ? text : "");
  field.firstVisible = 0;
  field.modified = false;
  DefWindowProc(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(field.buffer.Text().c_str()));
  Notify(hwnd, EN_UPDATE);
  Refresh(hwnd, field);
  Notify(hwnd, EN_CHANGE);
}

// EM_SETSEL: lParam holds the start and the end; an end of -1 means the end of the text, a
// start of -1 removes the selection.
void OnSetSel(HWND hwnd, EditField& field, LPARAM lParam) {
  const WORD start = LOWORD(lParam);
  const WORD end = HIWORD(lParam);
  EditBuffer& buffer = field.buffer;
  if (start == 0xFFFF) {
    buffer.MoveCaret(buffer.Caret(), false);
  } else {
    buffer.Select(start, end == 0xFFFF ? buffer.Text().size() : end);
  }
  Refresh(hwnd, field);
}

// Draws text[from, to) at x in the DC's current colours, clipped to clip (filled with the
// background colour when opaque); returns the x after it.
int DrawRun(HDC dc, const Measure& measure, const std::string& text, std::size_t from,
            std::size_t to, int x, int y, const RECT& clip, bool opaque) {
  if (to <= from) return x;
  ExtTextOut(dc, x, y, ETO_CLIPPED | (opaque ? ETO_OPAQUE : 0), &clip, text.c_str() + from,
             int(to - from), nullptr);
  return x + measure.Width(text, from, to);
}

void Paint(HWND hwnd, EditField& field, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  const HWND parent = GetParent(hwnd);
  const LPARAM kind = MAKELPARAM(hwnd, CTLCOLOR_EDIT);
  HBRUSH brush = parent ? HBRUSH(SendMessage(parent, WM_CTLCOLOR, dc, kind)) : HBRUSH(0);
  if (!brush) brush = HBRUSH(DefWindowProc(hwnd, WM_CTLCOLOR, dc, kind));
  FillRect(dc, &client, brush);
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));

  const HGDIOBJ oldFont = SelectObject(dc, FontOf(field));
  const Measure measure(hwnd, field);
  const std::string& text = field.buffer.Text();
  const EditBuffer& buffer = field.buffer;
  const bool showSelection =
      buffer.HasSelection() && (GetFocus() == hwnd || (StyleOf(hwnd) & ES_NOHIDESEL));
  const std::size_t first = field.firstVisible;
  const std::size_t selStart = showSelection ? std::max(buffer.SelStart(), first) : text.size();
  const std::size_t selEnd = showSelection ? std::max(buffer.SelEnd(), first) : text.size();
  const RECT area = TextArea(hwnd);
  const int y = TextTop(hwnd, measure);
  // The field's background under the text is the brush's, not the DC's background colour.
  SetBkMode(dc, TRANSPARENT);
  int x = DrawRun(dc, measure, text, first, selStart, area.left, y, area, false);
  if (selEnd > selStart) {
    const COLORREF oldText = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    const COLORREF oldBack = SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    const RECT selection{x, y, std::min<int>(x + measure.Width(text, selStart, selEnd), area.right),
                         y + measure.Height()};
    x = DrawRun(dc, measure, text, selStart, selEnd, x, y, selection, true);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
  }
  DrawRun(dc, measure, text, selEnd, text.size(), x, y, area, false);
  SelectObject(dc, oldFont);
}

void OnPaint(HWND hwnd, EditField& field) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  HideCaret(hwnd);
  Paint(hwnd, field, dc);
  ShowCaret(hwnd);
  EndPaint(hwnd, &ps);
}

LRESULT OnMessage(HWND hwnd, EditField& field, UINT message, WPARAM wParam, LPARAM lParam) {
  EditBuffer& buffer = field.buffer;
  switch (message) {
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      OnPaint(hwnd, field);
      return 0;
    case WM_SIZE:
      ScrollToCaret(hwnd, field);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETFOCUS:
      OnSetFocus(hwnd, field);
      return 0;
    case WM_KILLFOCUS:
      OnKillFocus(hwnd, field);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnLButtonDown(hwnd, field, lParam, message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      OnMouseMove(hwnd, field, lParam);
      return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      OnLButtonUp(hwnd, field);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(hwnd, field, wParam);
      return 0;
    case WM_CHAR:
      OnChar(hwnd, field, char(wParam));
      return 0;
    case WM_SETTEXT:
      OnSetText(hwnd, field, reinterpret_cast<LPCSTR>(lParam));
      return TRUE;
    case WM_SETFONT:
      field.font = HFONT(wParam);
      if (GetFocus() == hwnd) MakeCaret(hwnd, field);
      if (lParam) Refresh(hwnd, field);
      return 0;
    case WM_GETFONT:
      return field.font;
    case WM_CUT:
      Copy(field);
      Clear(hwnd, field);
      return 0;
    case WM_COPY:
      Copy(field);
      return 0;
    case WM_PASTE:
      Paste(hwnd, field);
      return 0;
    case WM_CLEAR:
      Clear(hwnd, field);
      return 0;
    case EM_GETSEL:
      return MAKELPARAM(buffer.SelStart(), buffer.SelEnd());
    case EM_SETSEL:
      OnSetSel(hwnd, field, lParam);
      return 0;
    case EM_REPLACESEL:
      Insert(hwnd, field, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      return 0;
    case EM_LIMITTEXT:
      buffer.SetLimit(wParam ? wParam : 0xFFFF);
      return 0;
    case EM_GETMODIFY:
      return field.modified;
    case EM_SETMODIFY:
      field.modified = wParam != 0;
      return 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK EditWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    EditField& made = Fields().Make(hwnd);
    const auto* create = reinterpret_cast<const CREATESTRUCT*>(lParam);
    if (create->lpszName) made.buffer.SetText(create->lpszName);
  }
  EditField* field = FieldOf(hwnd);
  if (message == WM_NCDESTROY) {
    Fields().Drop(hwnd);
    return DefWindowProc(hwnd, message, wParam, lParam);
  }
  if (!field) return DefWindowProc(hwnd, message, wParam, lParam);
  return OnMessage(hwnd, *field, message, wParam, lParam);
}

void RegisterEditClass() {
  RegisterClassOnce({"EDIT", EditWndProc, CS_DBLCLKS | CS_GLOBALCLASS, 0, IDC_IBEAM});
}

}  // namespace w16
