#include "caption/CaptionGeometry.h"

#include "caption/SmallCaption.h"

namespace {

DWORD StyleOf(HWND hwnd) {
  return DWORD(GetWindowLong(hwnd, GWL_STYLE));
}

// The box k places from the strip's far end (k = 1 is the last one).
RECT CaptionBoxRect(HWND hwnd, int k) {
  RECT box = CaptionRect(hwnd);
  const int t = CaptionThickness(hwnd);
  if (IsLeftStrip(StyleOf(hwnd))) {
    box.bottom -= t * (k - 1);
    box.top = box.bottom - t + 1;
  } else {
    box.right -= t * (k - 1);
    box.left = box.right - t + 1;
  }
  return box;
}

}  // namespace

bool IsStripStyle(DWORD style) {
  return (style & (SCS_TOP | SCS_LEFT)) != 0;
}

bool IsLeftStrip(DWORD style) {
  return (style & SCS_LEFT) != 0;
}

bool IsStripWindow(HWND hwnd) {
  return IsStripStyle(StyleOf(hwnd));
}

int CaptionThickness(HWND hwnd) {
  return GetProp(hwnd, MAKEINTATOM(kCaptionThicknessProp));
}

bool MenuClosedFlag(HWND hwnd) {
  return GetProp(hwnd, MAKEINTATOM(kMenuClosedProp)) != 0;
}

void SetMenuClosedFlag(HWND hwnd, bool closed) {
  SetProp(hwnd, MAKEINTATOM(kMenuClosedProp), closed ? 1 : 0);
}

POINT FrameInset(DWORD style) {
  if (style & WS_THICKFRAME)
    return POINT{GetSystemMetrics(SM_CXFRAME), GetSystemMetrics(SM_CYFRAME)};
  if (style & WS_BORDER) return POINT{GetSystemMetrics(SM_CXBORDER), GetSystemMetrics(SM_CYBORDER)};
  return POINT{0, 0};
}

RECT CaptionRect(HWND hwnd) {
  const DWORD style = StyleOf(hwnd);
  if (!IsStripStyle(style)) return RECT{};
  RECT strip;
  GetWindowRect(hwnd, &strip);
  const POINT inset = FrameInset(style);
  InflateRect(&strip, -inset.x, -inset.y);
  const int t = CaptionThickness(hwnd);
  if (IsLeftStrip(style)) {
    strip.right = strip.left + t;
  } else {
    strip.bottom = strip.top + t;
  }
  return strip;
}

RECT SysMenuBoxRect(HWND hwnd) {
  const DWORD style = StyleOf(hwnd);
  if (!(style & WS_SYSMENU) || !IsStripStyle(style)) return RECT{};
  RECT box = CaptionRect(hwnd);
  const int t = CaptionThickness(hwnd);
  if (IsLeftStrip(style)) {
    box.bottom = box.top + t;
  } else {
    box.right = box.left + t;
  }
  box.right -= 1;
  box.bottom -= 1;
  return box;
}

RECT MinBoxRect(HWND hwnd) {
  const DWORD style = StyleOf(hwnd);
  if (!(style & WS_MINIMIZEBOX) || !IsStripStyle(style)) return RECT{};
  return CaptionBoxRect(hwnd, (style & WS_MAXIMIZEBOX) ? 2 : 1);
}

RECT MaxBoxRect(HWND hwnd) {
  const DWORD style = StyleOf(hwnd);
  if (!(style & WS_MAXIMIZEBOX) || !IsStripStyle(style)) return RECT{};
  return CaptionBoxRect(hwnd, 1);
}

RECT ToWindowCoords(HWND hwnd, RECT rect) {
  RECT window;
  GetWindowRect(hwnd, &window);
  OffsetRect(&rect, -window.left, -window.top);
  return rect;
}

int GetCaptionSize(HWND hwnd) {
  return CaptionThickness(hwnd) + 1;
}

BOOL SetCaptionSize(HWND hwnd, int size) {
  if (size == 0) return FALSE;
  const BOOL stored = SetProp(hwnd, MAKEINTATOM(kCaptionThicknessProp), HANDLE(size - 1));
  SetWindowPos(hwnd, 0, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return stored;
}

void AdjustSmallCaptionRect(HWND hwnd, LPRECT rect) {
  const DWORD style = StyleOf(hwnd);
  const POINT inset = FrameInset(style);
  InflateRect(rect, inset.x, inset.y);
  if (!IsStripStyle(style)) return;
  if (IsLeftStrip(style)) {
    rect->left -= CaptionThickness(hwnd);
  } else {
    rect->top -= CaptionThickness(hwnd);
  }
}
