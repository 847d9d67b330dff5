// The caret: the blinking mark of a text field with the focus. One caret exists at a time.
#pragma once

#include <w16/types.h>

BOOL CreateCaret(HWND hwnd, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret(void);
void ShowCaret(HWND hwnd);
void HideCaret(HWND hwnd);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(LPPOINT point);
void SetCaretBlinkTime(UINT milliseconds);
UINT GetCaretBlinkTime(void);
