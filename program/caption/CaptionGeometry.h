// Where the parts of the small caption lie: every rectangle is recomputed from the window
// rectangle and style, in screen coordinates, half-open; an absent part is an empty
// rectangle (all zero).
#pragma once

#include <w16/windows.h>

// Window properties, named by integer atoms.
constexpr WORD kCaptionThicknessProp = 0xFF42;  // the strip's thickness T
constexpr WORD kMenuClosedProp =
    0xFF43;  // 1 while the pointer stays on the box after its menu closed

// Whether the style asks for a strip, and whether that strip runs down the left edge.
bool IsStripStyle(DWORD style);
bool IsLeftStrip(DWORD style);
bool IsStripWindow(HWND hwnd);

// T, or 0 before the window has its properties.
int CaptionThickness(HWND hwnd);
bool MenuClosedFlag(HWND hwnd);
void SetMenuClosedFlag(HWND hwnd, bool closed);

// The frame's width (x) and height (y) on each side.
POINT FrameInset(DWORD style);

RECT CaptionRect(HWND hwnd);
RECT SysMenuBoxRect(HWND hwnd);
RECT MinBoxRect(HWND hwnd);
RECT MaxBoxRect(HWND hwnd);

// A rectangle moved from screen into window coordinates.
RECT ToWindowCoords(HWND hwnd, RECT rect);
