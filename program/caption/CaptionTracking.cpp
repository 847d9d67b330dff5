#include "caption/CaptionTracking.h"

#include "caption/CaptionGeometry.h"
#include "caption/CaptionPainting.h"
#include "caption/WindowDC.h"

namespace {

void EnableIf(HMENU menu, UINT command, bool enabled) {
  EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED));
}

}  // namespace

BOOL TrackCaptionBox(HWND hwnd, UINT hit, const RECT* box) {
  const BOOL minimizeBox = hit == HTREDUCE;
  DrawCaptionBox(0, hwnd, minimizeBox, TRUE);
  bool pressed = true;
  SetCapture(hwnd);

  MSG msg;
  for (;;) {
    if (!PeekMessage(&msg, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) continue;
    if (msg.message == WM_LBUTTONUP) break;
    if (msg.message != WM_MOUSEMOVE) continue;
    const bool inside = PtInRect(box, msg.pt) != FALSE;
    if (inside != pressed) {
      pressed = inside;
      DrawCaptionBox(0, hwnd, minimizeBox, pressed ? TRUE : FALSE);
    }
  }

  if (pressed) DrawCaptionBox(0, hwnd, minimizeBox, FALSE);
  ReleaseCapture();
  return PtInRect(box, msg.pt);
}

BOOL ShowCaptionSysMenu(HWND hwnd) {
  const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
  if (!(style & WS_SYSMENU)) return FALSE;
  const WindowDC windowDC(hwnd);
  const HDC dc = windowDC.Get();
  if (!dc) return TRUE;

  DrawSysMenuBox(dc, hwnd, TRUE);
  // The popup's corner lies on the strip's separator line, at the client area's start.
  POINT corner = IsLeftStrip(style) ? POINT{-1, 0} : POINT{0, -1};
  ClientToScreen(hwnd, &corner);
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  UpdateSysMenuItems(hwnd, menu);
  // No rectangle: a click anywhere outside the popup, the box included, closes it.
  TrackPopupMenu(menu, 0, corner.x, corner.y, 0, hwnd, nullptr);

  DrawSysMenuBox(dc, hwnd, FALSE);
  return TRUE;
}

void UpdateSysMenuItems(HWND hwnd, HMENU menu) {
  const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
  const bool zoomed = IsZoomed(hwnd) != FALSE;
  const bool iconic = IsIconic(hwnd) != FALSE;
  EnableIf(menu, SC_MOVE, !zoomed && !iconic && (style & (WS_BORDER | WS_DLGFRAME)));
  EnableIf(menu, SC_SIZE, (style & WS_THICKFRAME) && !iconic && !zoomed);
  EnableIf(menu, SC_MINIMIZE, style & WS_MINIMIZEBOX);
  EnableIf(menu, SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) || iconic);
  EnableIf(menu, SC_RESTORE, zoomed);
}
