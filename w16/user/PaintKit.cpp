#include "user/PaintKit.h"

#include <w16/user.h>

#include "pixels/Geometry.h"

namespace w16 {

void Fill(HDC dc, const RECT& rect, COLORREF color) {
  if (Empty(rect)) return;
  const HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void FillSysColor(HDC dc, const RECT& rect, int colorIndex) {
  Fill(dc, rect, GetSysColor(colorIndex));
}

void Outline(HDC dc, const RECT& rect, COLORREF color) {
  Fill(dc, RECT{rect.left, rect.top, rect.right, rect.top + 1}, color);
  Fill(dc, RECT{rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
  Fill(dc, RECT{rect.left, rect.top, rect.left + 1, rect.bottom}, color);
  Fill(dc, RECT{rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

namespace {

// Light above and left, dark below and right; the dark sides take the corners they share
// with the light ones.
void PaintEdge(HDC dc, const RECT& r, COLORREF light, COLORREF dark) {
  Fill(dc, RECT{r.left, r.top, r.right - 1, r.top + 1}, light);
  Fill(dc, RECT{r.left, r.top, r.left + 1, r.bottom - 1}, light);
  Fill(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, dark);
  Fill(dc, RECT{r.right - 1, r.top, r.right, r.bottom}, dark);
}

}  // namespace

void PaintRaisedEdge(HDC dc, const RECT& rect) {
  PaintEdge(dc, rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void PaintSunkenEdge(HDC dc, const RECT& rect) {
  PaintEdge(dc, rect, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
}

void PaintButtonBox(HDC dc, const RECT& rect, bool pressed) {
  Outline(dc, rect, GetSysColor(COLOR_WINDOWFRAME));
  const RECT face = Inflate(rect, -1, -1);
  if (Empty(face)) return;
  FillSysColor(dc, face, COLOR_BTNFACE);
  if (pressed) {
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    Fill(dc, RECT{face.left, face.top, face.right, face.top + 1}, shadow);
    Fill(dc, RECT{face.left, face.top, face.left + 1, face.bottom}, shadow);
  } else {
    PaintRaisedEdge(dc, face);
  }
}

}  // namespace w16
