// Small caption: a thin title strip drawn in a window's non-client area,
// either along the top edge or down the left edge.
#pragma once

#include <w16/windows.h>

// Style bits chosen by the application (they live in the low word of the
// window style, which the system leaves to window classes).
#define SCS_TOP  0x4000
#define SCS_LEFT 0x8000

// Window procedure that replaces DefWindowProc for small-caption windows.
LRESULT CALLBACK SmallCaptionWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// Thickness T + 1 of the strip in pixels (0 when the window has no strip).
int GetCaptionSize(HWND hwnd);

// Sets the strip thickness from a size that includes the separator line.
BOOL SetCaptionSize(HWND hwnd, int size);
