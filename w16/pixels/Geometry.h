// The rectangle helpers of every module: rectangles are half-open, right and bottom
// outside, as RECT is in Windows.
#pragma once

#include <w16/types.h>

#include <algorithm>

namespace w16 {

inline int Width(const RECT& r) {
  return r.right - r.left;
}
inline int Height(const RECT& r) {
  return r.bottom - r.top;
}
inline bool Empty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}
inline bool Contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}
inline RECT Offset(RECT r, int dx, int dy) {
  return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
}
inline RECT Moved(const RECT& r, POINT by) {
  return Offset(r, by.x, by.y);
}
inline RECT Inflate(RECT r, int dx, int dy) {
  return RECT{r.left - dx, r.top - dy, r.right + dx, r.bottom + dy};
}
// The common part of two rectangles; the empty rectangle (0, 0, 0, 0) when they do not meet.
inline RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  return Empty(r) ? RECT{0, 0, 0, 0} : r;
}
inline RECT Union(const RECT& a, const RECT& b) {
  if (Empty(a)) return b;
  if (Empty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}
inline bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// A rectangle from two corners in any order.
inline RECT Normalized(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
              std::max(top, bottom)};
}

}  // namespace w16
