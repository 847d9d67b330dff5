// The standard "SCROLLBAR" window class (SBS_VERT, SBS_HORZ): arrows, page areas and a
// thumb that notify the parent with WM_VSCROLL or WM_HSCROLL.
#pragma once

#include <w16/user.h>

#include "user/Window.h"

namespace w16 {

// Registers the class (once; later calls do nothing) and makes SetScrollPos and its kin
// with SB_CTL act on its windows.
void RegisterScrollBarClass();

LRESULT CALLBACK ScrollBarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Where the class keeps its range and position in the window's extra bytes.
namespace scrollbar_data {
inline constexpr int kMin = 0;
inline constexpr int kMax = 2;
inline constexpr int kPos = 4;
inline constexpr int kSize = 6;
}  // namespace scrollbar_data

}  // namespace w16
