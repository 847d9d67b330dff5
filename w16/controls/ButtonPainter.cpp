#include "controls/ButtonPainter.h"

#include <w16/gdi.h>

#include <algorithm>
#include <string>

#include "controls/ButtonControl.h"
#include "controls/Look3d.h"
#include "pixels/Geometry.h"
#include "user/PaintKit.h"

namespace w16 {

namespace {

using button_metrics::kBevel;
using button_metrics::kCheckBoxSize;
using button_metrics::kRadioSize;

// The radio button's circle and its dot, one string per row: 'o' outline, 'i' inside.
constexpr const char* kRadioCircle[kRadioSize] = {
    "....oooo....", "..ooiiiioo..", ".oiiiiiiiio.", ".oiiiiiiiio.", "oiiiiiiiiiio", "oiiiiiiiiiio",
    "oiiiiiiiiiio", "oiiiiiiiiiio", ".oiiiiiiiio.", ".oiiiiiiiio.", "..ooiiiioo..", "....oooo....",
};
constexpr const char* kRadioDot[kRadioSize] = {
    "", "", "", "", ".....xx", "....xxxx", "....xxxx", ".....xx", "", "", "", "",
};

std::string TextOf(HWND hwnd) {
  std::string text(GetWindowTextLength(hwnd) + 1, '\0');
  text.resize(GetWindowText(hwnd, text.data(), int(text.size())));
  return text;
}

WORD StateOf(HWND hwnd) {
  return GetWindowWord(hwnd, button_data::kState);
}

HFONT FontOf(HWND hwnd) {
  const HFONT font = GetWindowWord(hwnd, button_data::kFont);
  return font ? font : HFONT(GetStockObject(SYSTEM_FONT));
}

// The brush the parent gives for the button's background (WM_CTLCOLOR, CTLCOLOR_BTN); it
// also sets the DC's text and background colours.
HBRUSH ParentBrush(HWND hwnd, HDC dc) {
  const HWND parent = GetParent(hwnd);
  HBRUSH brush = 0;
  if (parent) {
    brush = HBRUSH(SendMessage(parent, WM_CTLCOLOR, dc, MAKELPARAM(hwnd, CTLCOLOR_BTN)));
  }
  return brush ? brush : HBRUSH(GetStockObject(WHITE_BRUSH));
}

// The rectangle text takes when drawn with format inside bounds (DT_CALCRECT keeps the
// top left corner; the alignment is applied here).
RECT TextRect(HDC dc, const std::string& text, const RECT& bounds, UINT format) {
  RECT r = bounds;
  DrawText(dc, text.c_str(), int(text.size()), &r, format | DT_CALCRECT);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  RECT placed;
  placed.left = (format & DT_CENTER) ? (bounds.left + bounds.right - width) / 2 : bounds.left;
  placed.top = (bounds.top + bounds.bottom - height) / 2;
  placed.right = placed.left + width;
  placed.bottom = placed.top + height;
  return placed;
}

void DrawFocus(HDC dc, const RECT& textRect) {
  const RECT focus = Inflate(textRect, 1, 1);
  DrawFocusRect(dc, &focus);
}

// Push buttons: a black frame with the corners cut off, a two-pixel bevel (white above and
// left, shadow below and right) or, pressed, a one-pixel shadow above and left with the
// text moved one pixel down and right; the default button's frame is two pixels thick.
void PaintPushButton(HWND hwnd, HDC dc, WORD state, UINT kind) {
  RECT r;
  GetClientRect(hwnd, &r);
  const HBRUSH background = ParentBrush(hwnd, dc);
  FillRect(dc, &r, background);

  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  Fill(dc, RECT{r.left + 1, r.top, r.right - 1, r.top + 1}, frame);
  Fill(dc, RECT{r.left + 1, r.bottom - 1, r.right - 1, r.bottom}, frame);
  Fill(dc, RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, frame);
  Fill(dc, RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, frame);
  r = Inflate(r, -1, -1);
  if (kind == BS_DEFPUSHBUTTON) {
    const HBRUSH brush = CreateSolidBrush(frame);
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
    r = Inflate(r, -1, -1);
  }
  Fill(dc, r, GetSysColor(COLOR_BTNFACE));

  const bool pressed = state & button_state::kHighlight;
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  if (pressed) {
    Fill(dc, RECT{r.left, r.top, r.right, r.top + 1}, shadow);
    Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom}, shadow);
  } else {
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int i = 0; i < kBevel; ++i) {
      Fill(dc, RECT{r.left, r.top + i, r.right - 1 - i, r.top + i + 1}, light);
      Fill(dc, RECT{r.left + i, r.top, r.left + i + 1, r.bottom - 1 - i}, light);
      Fill(dc, RECT{r.left + 1 + i, r.bottom - 1 - i, r.right, r.bottom - i}, shadow);
      Fill(dc, RECT{r.right - 1 - i, r.top + 1 + i, r.right - i, r.bottom}, shadow);
    }
  }

  const std::string text = TextOf(hwnd);
  const int shift = pressed ? 1 : 0;
  RECT textBounds{r.left + shift, r.top + shift, r.right + shift, r.bottom + shift};
  const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  DrawText(dc, text.c_str(), int(text.size()), &textBounds, format);
  if ((state & button_state::kFocus) && !text.empty()) {
    DrawFocus(dc, TextRect(dc, text, textBounds, format));
  }
}

void PaintCheckMark(HDC dc, const RECT& box, int check) {
  const COLORREF color = GetSysColor(check == 2 ? COLOR_GRAYTEXT : COLOR_WINDOWFRAME);
  for (int i = 1; i < kCheckBoxSize - 1; ++i) {
    SetPixel(dc, box.left + i, box.top + i, color);
    SetPixel(dc, box.right - 1 - i, box.top + i, color);
  }
}

void PaintRadio(HDC dc, int left, int top, bool checked) {
  const COLORREF outline = GetSysColor(COLOR_WINDOWFRAME);
  const COLORREF inside = GetSysColor(COLOR_WINDOW);
  for (int y = 0; y < kRadioSize; ++y) {
    for (int x = 0; x < kRadioSize; ++x) {
      const char c = kRadioCircle[y][x];
      if (c == 'o') SetPixel(dc, left + x, top + y, outline);
      if (c == 'i') SetPixel(dc, left + x, top + y, inside);
    }
    if (!checked) continue;
    for (int x = 0; kRadioDot[y][x]; ++x) {
      if (kRadioDot[y][x] == 'x') SetPixel(dc, left + x, top + y, outline);
    }
  }
}

// The 3-D check box: a two-pixel sunken bevel (shadow and frame colour above and left,
// highlight and face below and right) around the white inside, grey inside while pressed.
void Paint3dCheckBox(HDC dc, const RECT& box, WORD state) {
  const RECT inside = Inflate(box, -2, -2);
  const bool pressed = state & button_state::kHighlight;
  Fill(dc, inside, GetSysColor(pressed ? COLOR_BTNFACE : COLOR_WINDOW));
  Fill(dc, RECT{box.left, box.top, box.right - 1, box.top + 1}, GetSysColor(COLOR_BTNSHADOW));
  Fill(dc, RECT{box.left, box.top, box.left + 1, box.bottom - 1}, GetSysColor(COLOR_BTNSHADOW));
  Fill(dc, RECT{box.left + 1, box.top + 1, box.right - 2, box.top + 2},
       GetSysColor(COLOR_WINDOWFRAME));
  Fill(dc, RECT{box.left + 1, box.top + 1, box.left + 2, box.bottom - 2},
       GetSysColor(COLOR_WINDOWFRAME));
  Fill(dc, RECT{box.left, box.bottom - 1, box.right, box.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
  Fill(dc, RECT{box.right - 1, box.top, box.right, box.bottom}, GetSysColor(COLOR_BTNHIGHLIGHT));
  Fill(dc, RECT{box.left + 1, box.bottom - 2, box.right - 1, box.bottom - 1},
       GetSysColor(COLOR_BTNFACE));
  Fill(dc, RECT{box.right - 2, box.top + 1, box.right - 1, box.bottom - 1},
       GetSysColor(COLOR_BTNFACE));
  const int check = state & button_state::kCheckMask;
  if (check) PaintCheckMark(dc, box, check);
}

// Check boxes and radio buttons: the box (13 × 13 with an X when checked) or circle at the
// left (at the right with BS_LEFTTEXT), the text beside it, on the parent's background.
void PaintCheckButton(HWND hwnd, HDC dc, WORD state, UINT kind) {
  RECT r;
  GetClientRect(hwnd, &r);
  FillRect(dc, &r, ParentBrush(hwnd, dc));

  const bool radio = kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON;
  const int size = radio ? kRadioSize : kCheckBoxSize;
  const bool leftText = GetWindowLong(hwnd, GWL_STYLE) & BS_LEFTTEXT;
  const int boxLeft = leftText ? r.right - size : r.left;
  const int boxTop = (r.top + r.bottom - size) / 2;
  const int check = state & button_state::kCheckMask;
  if (radio) {
    PaintRadio(dc, boxLeft, boxTop, check != 0);
  } else if (ControlUses3dLook(hwnd)) {
    Paint3dCheckBox(dc, RECT{boxLeft, boxTop, boxLeft + size, boxTop + size}, state);
  } else {
    const RECT box{boxLeft, boxTop, boxLeft + size, boxTop + size};
    Fill(dc, box, GetSysColor(COLOR_WINDOW));
    const HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
    FrameRect(dc, &box, frame);
    if (state & button_state::kHighlight) {  // pressed: a thicker frame
      const RECT inner = Inflate(box, -1, -1);
      FrameRect(dc, &inner, frame);
    }
    DeleteObject(frame);
    if (check) PaintCheckMark(dc, box, check);
  }

  const std::string text = TextOf(hwnd);
  const int gap = 4;
  RECT textBounds = leftText ? RECT{r.left, r.top, boxLeft - gap, r.bottom}
                             : RECT{boxLeft + size + gap, r.top, r.right, r.bottom};
  const UINT format = DT_LEFT | DT_VCENTER | DT_SINGLELINE;
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(dc, text.c_str(), int(text.size()), &textBounds, format);
  if ((state & button_state::kFocus) && !text.empty()) {
    DrawFocus(dc, TextRect(dc, text, textBounds, format));
  }
}

// Group boxes: a one-pixel frame whose top runs through the middle of the text, the text
// near the left end on the parent's background; the inside is left alone.
void PaintGroupBox(HWND hwnd, HDC dc) {
  RECT r;
  GetClientRect(hwnd, &r);
  ParentBrush(hwnd, dc);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  const RECT frame{r.left, r.top + tm.tmHeight / 2, r.right, r.bottom};
  if (ControlUses3dLook(hwnd)) {
    // Etched: a shadow line with a highlight line one pixel below and right of it.
    const RECT shadowFrame{frame.left, frame.top, frame.right - 1, frame.bottom - 1};
    const RECT lightFrame{frame.left + 1, frame.top + 1, frame.right, frame.bottom};
    const HBRUSH light = CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT));
    const HBRUSH shadow = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
    FrameRect(dc, &lightFrame, light);
    FrameRect(dc, &shadowFrame, shadow);
    DeleteObject(light);
    DeleteObject(shadow);
  } else {
    const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME));
    FrameRect(dc, &frame, brush);
    DeleteObject(brush);
  }

  const std::string text = TextOf(hwnd);
  if (text.empty()) return;
  RECT textRect{r.left + tm.tmAveCharWidth, r.top, r.right - tm.tmAveCharWidth,
                r.top + tm.tmHeight};
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(dc, text.c_str(), int(text.size()), &textRect, DT_LEFT | DT_SINGLELINE);
}

void AskOwnerToDraw(HWND hwnd, HDC dc, WORD state, UINT action) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = UINT(GetDlgCtrlID(hwnd));
  item.itemAction = action;
  if (state & button_state::kHighlight) item.itemState |= ODS_SELECTED;
  if (state & button_state::kFocus) item.itemState |= ODS_FOCUS;
  if (!IsWindowEnabled(hwnd)) item.itemState |= ODS_DISABLED;
  item.hwndItem = hwnd;
  item.hDC = dc;
  GetClientRect(hwnd, &item.rcItem);
  const HWND parent = GetParent(hwnd);
  if (parent) SendMessage(parent, WM_DRAWITEM, item.CtlID, LPARAM(&item));
}

}  // namespace

void PaintButton(HWND hwnd, HDC dc, UINT action) {
  const WORD state = StateOf(hwnd);
  const UINT kind = ButtonKind(hwnd);
  if (kind == BS_OWNERDRAW) {
    AskOwnerToDraw(hwnd, dc, state, action);
    return;
  }
  const HGDIOBJ oldFont = SelectObject(dc, FontOf(hwnd));
  switch (kind) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
      PaintCheckButton(hwnd, dc, state, kind);
      break;
    case BS_GROUPBOX:
      PaintGroupBox(hwnd, dc);
      break;
    default:
      PaintPushButton(hwnd, dc, state, kind);
      break;
  }
  SelectObject(dc, oldFont);
}

}  // namespace w16
