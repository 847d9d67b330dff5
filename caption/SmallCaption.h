// The window procedure that gives a top-level window a thin caption strip of its own.
#pragma once

#include <w16/windows.h>

LRESULT CALLBACK SmallCaptionWndProc(HWND, UINT, WPARAM, LPARAM);
int GetCaptionSize(HWND);

#define SCS_TOP 0x4000
#define SCS_LEFT 0x8000
