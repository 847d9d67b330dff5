// Lines, rectangles, frames, inversions and single pixels.
//
// Rectangles are half-open: the right column and bottom row are outside. Pens are one
// pixel wide whatever width they were made with; every pen style but PS_NULL draws solid.
#include <cstdlib>

#include <utility>

#include "gdi/GdiHandles.h"
#include "gdi/Paint.h"

using namespace w16;

namespace {

// The pen's colour as a pixel; false for the null pen, which draws nothing.
bool PenPixel(const DeviceContext& dc, uint32_t* pixel) {
  const Pen* pen = FindPen(dc.Attributes().pen);
  if (!pen || pen->style == PS_NULL) return false;
  *pixel = dc.PixelOf(pen->color);
  return true;
}

bool BrushPixel(const DeviceContext& dc, HBRUSH handle, uint32_t* pixel) {
  const Brush* brush = FindBrush(handle);
  if (!brush || brush->hollow) return false;
  *pixel = dc.PixelOf(brush->color);
  return true;
}

RasterOp PenOp(const DeviceContext& dc) {
  return RasterOp::FromRop2(dc.Attributes().rop2);
}

// Bresenham's line from (x0, y0) towards (x1, y1), the end point excluded.
void DrawLine(const DeviceContext& dc, int x0, int y0, int x1, int y1, uint32_t color) {
  const RasterOp op = PenOp(dc);
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
  int error = dx + dy;
  while (x0 != x1 || y0 != y1) {
    PaintPixel(dc, x0, y0, op, color);
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x0 += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y0 += stepY;
    }
  }
}

void FrameWith(const DeviceContext& dc, const RECT& r, RasterOp op, uint32_t color) {
  if (Empty(r)) return;
  PaintRect(dc, {r.left, r.top, r.right, r.top + 1}, op, color);
  if (r.bottom - r.top > 1) PaintRect(dc, {r.left, r.bottom - 1, r.right, r.bottom}, op, color);
  PaintRect(dc, {r.left, r.top + 1, r.left + 1, r.bottom - 1}, op, color);
  if (r.right - r.left > 1)
    PaintRect(dc, {r.right - 1, r.top + 1, r.right, r.bottom - 1}, op, color);
}

}  // namespace

DWORD WINAPI MoveTo(HDC dc, int x, int y) {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  const POINT previous = std::exchange(context->Attributes().position, POINT{x, y});
  return DWORD(MAKELONG(previous.x, previous.y));
}

BOOL WINAPI LineTo(HDC dc, int x, int y) {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  const POINT from = std::exchange(context->Attributes().position, POINT{x, y});
  uint32_t color = 0;
  if (PenPixel(*context, &color)) DrawLine(*context, from.x, from.y, x, y, color);
  return TRUE;
}

BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  const RECT r = Normalized(left, top, right, bottom);
  const RasterOp op = PenOp(*context);
  uint32_t pen = 0, brush = 0;
  const bool outlined = PenPixel(*context, &pen);
  if (BrushPixel(*context, context->Attributes().brush, &brush)) {
    // Without an outline the interior still stops one pixel short of right and bottom.
    const RECT inside = outlined ? RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}
                                 : RECT{r.left, r.top, r.right - 1, r.bottom - 1};
    PaintRect(*context, inside, op, brush);
  }
  if (outlined) FrameWith(*context, r, op, pen);
  return TRUE;
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DeviceContext* context = FindDC(dc);
  uint32_t pixel = 0;
  if (!context || !rect || !BrushPixel(*context, brush, &pixel)) return 0;
  PaintRect(*context, *rect, RasterOp::FromRop3(PATCOPY), pixel);
  return 1;
}

int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  DeviceContext* context = FindDC(dc);
  uint32_t pixel = 0;
  if (!context || !rect || !BrushPixel(*context, brush, &pixel)) return 0;
  FrameWith(*context, *rect, RasterOp::FromRop3(PATCOPY), pixel);
  return 1;
}

void WINAPI InvertRect(HDC dc, const RECT* rect) {
  DeviceContext* context = FindDC(dc);
  if (context && rect) PaintRect(*context, *rect, RasterOp::FromRop3(DSTINVERT), 0);
}

// Inverts every other pixel of the rectangle's outline (those whose x + y is even), so
// drawing the same rectangle twice removes it.
void WINAPI DrawFocusRect(HDC dc, const RECT* rect) {
  DeviceContext* context = FindDC(dc);
  if (!context || !rect || Empty(*rect)) return;
  const RECT& r = *rect;
  const RasterOp invert = RasterOp::FromRop3(DSTINVERT);
  auto dot = [&](int x, int y) {
    if ((x + y) % 2 == 0) PaintPixel(*context, x, y, invert, 0);
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
  }
  for (int y = r.top + 1; y < r.bottom - 1; ++y) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
}

COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color) {
  DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  const POINT device{x + context->Origin().x, y + context->Origin().y};
  if (!context->Clip().Contains(device)) return CLR_INVALID;
  const uint32_t pixel = context->PixelOf(color);
  PaintPixel(*context, x, y, RasterOp::FromRop3(PATCOPY), pixel);
  return ColorRefOf(pixel);
}

COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
  DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  const POINT device{x + context->Origin().x, y + context->Origin().y};
  if (!context->Clip().Contains(device)) return CLR_INVALID;
  const int scale = context->Target().Scale();
  return ColorRefOf(context->Target().Pixel(device.x * scale, device.y * scale));
}
