#include "caption/CaptionPainting.h"

#include "caption/CaptionGeometry.h"
#include "caption/WindowDC.h"

namespace {

constexpr COLORREF kFace = RGB(192, 192, 192);
constexpr COLORREF kHighlight = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kGlyph = RGB(0, 0, 0);

COLORREF SeparatorColor() {
  return GetSysColor(COLOR_WINDOWFRAME);
}

void Fill(HDC dc, const RECT& rect, COLORREF color) {
  SetBkColor(dc, color);
  ExtTextOut(dc, 0, 0, ETO_OPAQUE, &rect, "", 0, nullptr);
}

// Integer division rounding down, also for negative numerators.
int FloorDiv(int numerator, int denominator) {
  const int quotient = numerator / denominator;
  return (numerator % denominator != 0 && numerator < 0) ? quotient - 1 : quotient;
}

// A black bar with a white line inside and a dark grey shadow, centred on the box's rows.
void DrawSysMenuBar(HDC dc, const RECT& box, int t) {
  const int c = box.top + (t - 1) / 2;
  const RECT shadow{box.left + 3, c, box.right - 1, c + 3};
  Fill(dc, shadow, kShadow);
  RECT bar = shadow;
  OffsetRect(&bar, -1, -1);
  Fill(dc, bar, kGlyph);
  InflateRect(&bar, -1, -1);
  Fill(dc, bar, kHighlight);
}

// The bevel of a raised box; returns the glyph rectangle inside it.
RECT DrawRaisedBevel(HDC dc, const RECT& box, int t, int d) {
  Fill(dc, RECT{box.left, box.top, box.left + 1, box.bottom}, kHighlight);
  Fill(dc, RECT{box.left, box.top, box.right, box.top + 1}, kHighlight);
  Fill(dc, RECT{box.right - 1, box.top, box.right, box.bottom}, kShadow);
  if (t > 20) Fill(dc, RECT{box.right - 2, box.top + 1, box.right - 1, box.bottom}, kShadow);
  Fill(dc, RECT{box.left, box.bottom - 1, box.right, box.bottom}, kShadow);
  if (t > 20) Fill(dc, RECT{box.left + 1, box.bottom - 2, box.right, box.bottom - 1}, kShadow);
  return RECT{box.left + 1, box.top + 1, box.right - d, box.bottom - d};
}

// The shading of a pressed box; returns the glyph rectangle inside it.
RECT DrawPressedBevel(HDC dc, const RECT& box, int d) {
  Fill(dc, RECT{box.left, box.top, box.left + d, box.bottom}, kShadow);
  Fill(dc, RECT{box.left, box.top, box.right, box.top + d}, kShadow);
  return RECT{box.left + 2 * d, box.top + 2 * d, box.right, box.bottom};
}

// One triangle of a glyph: row i (1 to h) lies at y(i) and is 2i - 1 pixels wide.
template <typename RowY>
void DrawTriangle(HDC dc, int cx, int h, RowY y) {
  for (int i = 1; i <= h; ++i) Fill(dc, RECT{cx - i, y(i), cx + i - 1, y(i) + 1}, kGlyph);
}

}  // namespace

BOOL PaintSmallCaption(HDC dc, HWND hwnd, const RECT* caption, BOOL leftStrip, BOOL sysMenuBox,
                       BOOL minBox, BOOL maxBox, BOOL active) {
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  SelectObject(dc, GetStockObject(NULL_PEN));

  const int t = CaptionThickness(hwnd);
  const RECT& c = *caption;
  RECT bar = c;
  int& start = leftStrip ? bar.top : bar.left;
  int& end = leftStrip ? bar.bottom : bar.right;
  if (sysMenuBox) start += t;
  if (maxBox) end -= t;
  if (minBox) end -= t;

  const RECT separator = leftStrip ? RECT{c.right - 1, c.top, c.right, c.bottom}
                                   : RECT{c.left, c.bottom - 1, c.right, c.bottom};
  Fill(dc, separator, SeparatorColor());

  // Rectangle with the null pen leaves out its last row and column: the strip colour stops
  // short of the separator line and reaches the end of the bar along the strip.
  HBRUSH brush =
      CreateSolidBrush(GetSysColor(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  SelectObject(dc, brush);
  if (leftStrip) {
    Rectangle(dc, bar.left, bar.top, bar.right, bar.bottom + 1);
  } else {
    Rectangle(dc, bar.left, bar.top, bar.right + 1, bar.bottom);
  }
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  DeleteObject(brush);

  if (sysMenuBox) DrawSysMenuBox(dc, hwnd, FALSE);
  if (minBox) DrawCaptionBox(dc, hwnd, TRUE, FALSE);
  if (maxBox) DrawCaptionBox(dc, hwnd, FALSE, FALSE);
  return TRUE;
}

void DrawSysMenuBox(HDC dc, HWND hwnd, BOOL inverted) {
  WindowDC windowDC(dc, hwnd);
  if (!windowDC.Get()) return;
  dc = windowDC.Get();

  const int t = CaptionThickness(hwnd);
  const RECT box = ToWindowCoords(hwnd, SysMenuBoxRect(hwnd));
  const RECT separator = IsLeftStrip(DWORD(GetWindowLong(hwnd, GWL_STYLE)))
                             ? RECT{box.left, box.bottom, box.right, box.bottom + 1}
                             : RECT{box.right, box.top, box.right + 1, box.bottom};
  Fill(dc, box, GetNearestColor(dc, kFace));
  Fill(dc, separator, SeparatorColor());
  if (t > 4) DrawSysMenuBar(dc, box, t);
  if (inverted) InvertRect(dc, &box);
}

void DrawCaptionBox(HDC dc, HWND hwnd, BOOL minimizeBox, BOOL pressed) {
  WindowDC windowDC(dc, hwnd);
  if (!windowDC.Get()) return;
  dc = windowDC.Get();

  const int t = CaptionThickness(hwnd);
  const int d = t >= 20 ? 2 : 1;
  RECT box = ToWindowCoords(hwnd, minimizeBox ? MinBoxRect(hwnd) : MaxBoxRect(hwnd));
  RECT separator;
  if (IsLeftStrip(DWORD(GetWindowLong(hwnd, GWL_STYLE)))) {
    separator = RECT{box.left, box.top - 1, box.right, box.top};
    box.right -= 1;
  } else {
    separator = RECT{box.left - 1, box.top, box.left, box.bottom};
    box.bottom -= 1;
  }
  Fill(dc, separator, SeparatorColor());
  Fill(dc, box, kFace);

  RECT glyph = pressed ? DrawPressedBevel(dc, box, d) : DrawRaisedBevel(dc, box, t, d);
  const int g = GetSystemMetrics(SM_CYCAPTION) / 2 - (glyph.right - glyph.left);
  if (g < 1) InflateRect(&glyph, g / 2 - 1, g / 2 - 1);

  const BoxGlyphKind kind = minimizeBox ? BG_DOWN : IsZoomed(hwnd) ? BG_UPDOWN : BG_UP;
  DrawBoxGlyph(dc, &glyph, kind);
}

void DrawBoxGlyph(HDC dc, const RECT* glyph, BoxGlyphKind kind) {
  const RECT& a = *glyph;
  const int height = a.bottom - a.top;
  const int h = FloorDiv(height, 2);
  const int cx = a.left + FloorDiv(a.right - a.left + 1, 2);
  switch (kind) {
    case BG_UP: {
      const int y0 = a.top + FloorDiv(height - 1, 4);
      DrawTriangle(dc, cx, h, [y0](int i) { return y0 + i; });
      break;
    }
    case BG_DOWN: {
      const int y0 = a.bottom - FloorDiv(height - 1, 4);
      DrawTriangle(dc, cx, h, [y0](int i) { return y0 - i; });
      break;
    }
    case BG_UPDOWN: {
      const int y0 = a.top + FloorDiv(height - 1, 8) - 2;
      DrawTriangle(dc, cx, h, [y0](int i) { return y0 + i; });
      DrawTriangle(dc, cx, h, [y0, h](int i) { return y0 + 2 * h + 2 - i; });
      break;
    }
  }
}
