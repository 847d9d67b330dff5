// The standard "BUTTON" window class: push buttons, check boxes, radio buttons, group boxes
// and owner-drawn buttons.
#pragma once

#include <w16/user.h>

namespace w16 {

// Registers the class (once; later calls do nothing). USER does it at start-up.
void RegisterButtonClass();

LRESULT CALLBACK ButtonWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The state word of a button, as BM_GETSTATE reports its low bits.
namespace button_state {
inline constexpr WORD kCheckMask = 0x0003;
inline constexpr WORD kHighlight = 0x0004;
inline constexpr WORD kFocus = 0x0008;
// Private: the mouse or the space bar is pressing the button.
inline constexpr WORD kMouseTracking = 0x0040;
inline constexpr WORD kSpaceDown = 0x0080;
}  // namespace button_state

// Where the class keeps its data in the window's extra bytes.
namespace button_data {
inline constexpr int kState = 0;
inline constexpr int kFont = 2;
inline constexpr int kSize = 4;
}  // namespace button_data

// The kind of button: the BS_ value in the low bits of the style.
inline UINT ButtonKind(HWND hwnd) {
  return UINT(GetWindowLong(hwnd, GWL_STYLE) & 0x0F);
}

}  // namespace w16
