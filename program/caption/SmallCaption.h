// Small caption: a thin title strip drawn in a window's non-client area, along the top edge
// or down the left edge, with a system-menu box and optional minimize and maximize boxes.
#pragma once

#include <w16/windows.h>

// Style bits chosen by the application (they live in the low word of the window style,
// which the system leaves to window classes). A window with both gets a left strip.
#define SCS_TOP 0x4000
#define SCS_LEFT 0x8000

// Window procedure that replaces DefWindowProc for small-caption windows.
LRESULT CALLBACK SmallCaptionWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The strip's thickness plus its separator line: T + 1 pixels.
int GetCaptionSize(HWND hwnd);

// Sets the thickness to size - 1 and has the non-client area recomputed; refuses 0.
BOOL SetCaptionSize(HWND hwnd, int size);

// Grows a client rectangle into the window rectangle of a small-caption window.
void AdjustSmallCaptionRect(HWND hwnd, LPRECT rect);
