#include <w16/user.h>

#include "pixels/Geometry.h"

void SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  *rect = RECT{left, top, right, bottom};
}

void SetRectEmpty(LPRECT rect) {
  *rect = RECT{0, 0, 0, 0};
}

void CopyRect(LPRECT destination, LPCRECT source) {
  *destination = *source;
}

void InflateRect(LPRECT rect, int dx, int dy) {
  *rect = w16::Inflate(*rect, dx, dy);
}

void OffsetRect(LPRECT rect, int dx, int dy) {
  *rect = w16::Offset(*rect, dx, dy);
}

BOOL IntersectRect(LPRECT destination, LPCRECT a, LPCRECT b) {
  *destination = w16::Intersect(*a, *b);
  return !w16::Empty(*destination);
}

BOOL UnionRect(LPRECT destination, LPCRECT a, LPCRECT b) {
  *destination = w16::Union(*a, *b);
  if (w16::Empty(*destination)) *destination = RECT{0, 0, 0, 0};
  return !w16::Empty(*destination);
}

BOOL EqualRect(LPCRECT a, LPCRECT b) {
  return w16::SameRect(*a, *b);
}

BOOL IsRectEmpty(LPCRECT rect) {
  return w16::Empty(*rect);
}

BOOL PtInRect(LPCRECT rect, POINT point) {
  return w16::Contains(*rect, point);
}
