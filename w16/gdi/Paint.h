// The pixel loops every drawing call ends in: clipped rectangles and points.
#pragma once

#include <algorithm>

#include "gdi/DeviceContext.h"
#include "gdi/RasterOp.h"

namespace w16 {

inline RECT Intersect(const RECT& a, const RECT& b) {
  return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
              std::min(a.bottom, b.bottom)};
}
inline bool IsEmpty(const RECT& r) {
  return r.right <= r.left || r.bottom <= r.top;
}
inline RECT Moved(const RECT& r, POINT by) {
  return RECT{r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}
// A rectangle from two corners in any order.
inline RECT Normalized(int left, int top, int right, int bottom) {
  return RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
              std::max(top, bottom)};
}

// Calls visit(RECT) with each non-empty piece of a device rectangle inside the DC's clip.
template <typename F>
void ForEachClipped(const DeviceContext& dc, const RECT& device, F&& visit) {
  if (IsEmpty(device)) return;
  for (const RECT& clip : dc.Clip().Rects()) {
    const RECT piece = Intersect(clip, device);
    if (!IsEmpty(piece)) visit(piece);
  }
}

// Combines a solid pattern colour with the pixels of a logical rectangle.
inline void PaintRect(const DeviceContext& dc, const RECT& logical, RasterOp op, uint32_t pattern) {
  Surface& target = dc.Target();
  const uint32_t solid = op.Apply(pattern, 0, 0);
  const bool readsDest = solid != op.Apply(pattern, 0, ~0u);
  ForEachClipped(dc, Moved(logical, dc.Origin()), [&](const RECT& piece) {
    for (int y = piece.top; y < piece.bottom; ++y) {
      uint32_t* row = target.Row(y);
      if (!readsDest)
        std::fill(row + piece.left, row + piece.right, solid);
      else
        for (int x = piece.left; x < piece.right; ++x) row[x] = op.Apply(pattern, 0, row[x]);
    }
  });
}

// Combines a colour with one pixel at a logical point, when the clip allows.
inline void PaintPixel(const DeviceContext& dc, int x, int y, RasterOp op, uint32_t color) {
  const POINT origin = dc.Origin();
  const POINT device{x + origin.x, y + origin.y};
  if (!dc.Clip().Contains(device)) return;
  uint32_t& pixel = dc.Target().Row(device.y)[device.x];
  pixel = op.Apply(color, 0, pixel);
}

}  // namespace w16
