// The standard "STATIC" window class: text labels (left, centred, right) and icons.
#pragma once

#include <w16/user.h>

namespace w16 {

// Registers the class (once; later calls do nothing). USER does it at start-up.
void RegisterStaticClass();

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Where the class keeps its data in the window's extra bytes.
namespace static_data {
inline constexpr int kFont = 0;
inline constexpr int kIcon = 2;
inline constexpr int kSize = 4;
}  // namespace static_data

}  // namespace w16
