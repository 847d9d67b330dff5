// Static controls draw on the background their parent chooses (WM_CTLCOLOR with
// CTLCOLOR_STATIC) and take neither the focus nor the mouse.
#include "controls/StaticControl.h"
#include "user/ClassRegistration.h"

#include <w16/gdi.h>

#include <string>

namespace w16 {

namespace {

UINT KindOf(HWND hwnd) {
  return UINT(GetWindowLong(hwnd, GWL_STYLE) & 0x0F);
}

HFONT FontOf(HWND hwnd) {
  const HFONT font = GetWindowWord(hwnd, static_data::kFont);
  return font ? font : HFONT(GetStockObject(SYSTEM_FONT));
}

HICON IconOf(HWND hwnd) {
  return GetWindowWord(hwnd, static_data::kIcon);
}

// An icon control takes the icon's size, keeping its top left corner.
void FitToIcon(HWND hwnd) {
  SetWindowPos(hwnd, 0, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HICON SetIcon(HWND hwnd, HICON icon) {
  const HICON old = IconOf(hwnd);
  SetWindowWord(hwnd, static_data::kIcon, icon);
  if (icon) FitToIcon(hwnd);
  InvalidateRect(hwnd, nullptr, TRUE);
  return old;
}

void OnCreate(HWND hwnd, const CREATESTRUCT& create) {
  if (KindOf(hwnd) != SS_ICON || !create.lpszName || !*create.lpszName) return;
  SetWindowWord(hwnd, static_data::kIcon, LoadIcon(create.hInstance, create.lpszName));
  if (IconOf(hwnd)) FitToIcon(hwnd);
}

HBRUSH ParentBrush(HWND hwnd, HDC dc) {
  const HWND parent = GetParent(hwnd);
  HBRUSH brush = 0;
  if (parent) {
    brush = HBRUSH(SendMessage(parent, WM_CTLCOLOR, dc, MAKELPARAM(hwnd, CTLCOLOR_STATIC)));
  }
  if (!brush)
    brush = HBRUSH(DefWindowProc(hwnd, WM_CTLCOLOR, dc, MAKELPARAM(hwnd, CTLCOLOR_STATIC)));
  return brush;
}

UINT TextFormat(HWND hwnd) {
  const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
  UINT format = DT_EXPANDTABS | ((style & SS_NOPREFIX) ? DT_NOPREFIX : 0);
  switch (style & 0x0F) {
    case SS_CENTER:
      return format | DT_CENTER | DT_WORDBREAK;
    case SS_RIGHT:
      return format | DT_RIGHT | DT_WORDBREAK;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
      return format | DT_SINGLELINE;
  }
  return format | DT_WORDBREAK;
}

void Paint(HWND hwnd, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  const HBRUSH brush = ParentBrush(hwnd, dc);
  FillRect(dc, &client, brush);
  if (KindOf(hwnd) == SS_ICON) {
    if (IconOf(hwnd)) DrawIcon(dc, 0, 0, IconOf(hwnd));
    return;
  }
  char text[512] = {};
  GetWindowText(hwnd, text, sizeof text);
  const HGDIOBJ oldFont = SelectObject(dc, FontOf(hwnd));
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(dc, text, -1, &client, TextFormat(hwnd));
  SelectObject(dc, oldFont);
}

void OnPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  const HDC dc = BeginPaint(hwnd, &ps);
  Paint(hwnd, dc);
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate(hwnd, *reinterpret_cast<const CREATESTRUCT*>(lParam));
      return 0;
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_ERASEBKGND:
      return 1;  // the paint covers the whole control
    case WM_PAINT:
      OnPaint(hwnd);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETTEXT: {
      // An icon control's text names its icon and is not shown.
      const LRESULT result = DefWindowProc(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return result;
    }
    case WM_SETFONT:
      SetWindowWord(hwnd, static_data::kFont, wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return GetWindowWord(hwnd, static_data::kFont);
    case STM_SETICON:
      return KindOf(hwnd) == SS_ICON ? SetIcon(hwnd, HICON(wParam)) : 0;
    case STM_GETICON:
      return KindOf(hwnd) == SS_ICON ? IconOf(hwnd) : 0;
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterStaticClass() {
  RegisterClassOnce({"STATIC", StaticWndProc, CS_GLOBALCLASS, static_data::kSize, IDC_ARROW});
}

}  // namespace w16
