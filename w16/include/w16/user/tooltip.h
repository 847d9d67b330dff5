// The tooltip control: a small window that names the tool under the pointer once the
// pointer has rested on it, in the look of later Windows versions (pale yellow, a one-pixel
// black frame, the dialog font).
#pragma once

#include <w16/types.h>
#include <w16/user/messages.h>

#define TOOLTIPS_CLASS "tooltips_class"

// A tool is a window (TTF_IDISHWND: uId is the window) or a rectangle of one (hwnd, rect).
// With TTF_SUBCLASS the tooltip watches the tool window's mouse messages itself; otherwise
// its owner hands them over with TTM_RELAYEVENT.
#define TTF_IDISHWND 0x0001
#define TTF_SUBCLASS 0x0010

typedef struct tagTOOLINFO {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT uId;
  RECT rect;
  HINSTANCE hinst;
  LPSTR lpszText;  // the tip; copied, and an empty one shows no tip
} TOOLINFO, FAR* LPTOOLINFO;

#define TTM_ADDTOOL (WM_USER + 4)         // lParam: LPTOOLINFO; TRUE when added
#define TTM_DELTOOL (WM_USER + 5)         // lParam: LPTOOLINFO naming the tool (hwnd, uId)
#define TTM_RELAYEVENT (WM_USER + 7)      // lParam: LPMSG, a mouse message of a tool window
#define TTM_UPDATETIPTEXT (WM_USER + 12)  // lParam: LPTOOLINFO with the new text
#define TTM_POP (WM_USER + 28)            // hides the tip now
