// The tooltip window class: tools, the wait before a tip shows, and its painting.
#pragma once

#include <w16/user.h>

namespace w16 {

// Registers the class (once; later calls do nothing). USER does it at start-up.
void RegisterTooltipClass();

LRESULT CALLBACK TooltipWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace w16
