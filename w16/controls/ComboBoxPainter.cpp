#include "controls/ComboBoxPainter.h"

#include <w16/gdi.h>

#include <string>

#include "controls/ComboBoxControl.h"
#include "controls/ControlLook.h"
#include "pixels/Geometry.h"
#include "user/PaintKit.h"

namespace w16 {

namespace {

// The raised button with its arrow over a short bar, Windows 3.1's drop button; pressed,
// it is flat with a shadow at the top left and the arrow one pixel down and right.
void PaintButton(HDC dc, const RECT& button, bool pressed) {
  PaintButtonBox(dc, button, pressed);
  const int shift = pressed ? 1 : 0;
  const int centerX = (button.left + button.right) / 2 + shift;
  const int top = (button.top + button.bottom) / 2 - 3 + shift;
  for (int row = 0; row < 4; ++row) {
    const int half = 3 - row;
    FillSysColor(dc, RECT{centerX - half, top + row, centerX + half + 1, top + row + 1},
                 COLOR_BTNTEXT);
  }
  FillSysColor(dc, RECT{centerX - 3, top + 5, centerX + 4, top + 6}, COLOR_BTNTEXT);
}

std::string SelectedText(const ComboParts& parts) {
  const int index = int(SendMessage(parts.list, LB_GETCURSEL, 0, 0));
  if (index < 0) return {};
  std::string text(std::size_t(SendMessage(parts.list, LB_GETTEXTLEN, WPARAM(index), 0)) + 1, '\0');
  text.resize(std::size_t(
      SendMessage(parts.list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

void PaintField(HWND combo, HDC dc, const ComboParts& parts, const RECT& field) {
  Outline(dc, field, GetSysColor(COLOR_WINDOWFRAME));
  const RECT inside = Inflate(field, -1, -1);
  HBRUSH brush = 0;
  if (const HWND parent = GetParent(combo)) {
    brush = HBRUSH(SendMessage(parent, WM_CTLCOLOR, dc, MAKELPARAM(combo, CTLCOLOR_LISTBOX)));
  }
  if (brush) {
    FillRect(dc, &inside, brush);
  } else {
    FillSysColor(dc, inside, COLOR_WINDOW);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  }
  if (parts.edit) return;  // the edit field draws the text
  const RECT text = Inflate(inside, -1, -1);
  if (parts.focused && !parts.dropped) {
    FillSysColor(dc, text, COLOR_HIGHLIGHT);
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  if (!IsWindowEnabled(combo)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  const std::string shown = SelectedText(parts);
  RECT textRect{text.left + 1, text.top, text.right, text.bottom};
  const HGDIOBJ oldFont = parts.font ? SelectObject(dc, parts.font) : 0;
  SetBkMode(dc, TRANSPARENT);
  DrawText(dc, shown.c_str(), int(shown.size()), &textRect,
           DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (oldFont) SelectObject(dc, oldFont);
  if (parts.focused && !parts.dropped) DrawFocusRect(dc, &text);
}

}  // namespace

RECT ComboButtonRect(HWND combo) {
  RECT client;
  GetClientRect(combo, &client);
  return RECT{client.right - GetSystemMetrics(SM_CXVSCROLL), client.top, client.right,
              client.bottom};
}

RECT ComboFieldRect(HWND combo) {
  RECT client;
  GetClientRect(combo, &client);
  // The field and the button share the frame line between them.
  return RECT{client.left, client.top, ComboButtonRect(combo).left + 1, client.bottom};
}

void PaintComboBox(HWND combo, HDC dc) {
  const ComboParts* parts = ComboPartsOf(combo);
  if (!parts) return;
  PaintField(combo, dc, *parts, ComboFieldRect(combo));
  PaintButton(dc, ComboButtonRect(combo), parts->buttonHeld);
}

}  // namespace w16
