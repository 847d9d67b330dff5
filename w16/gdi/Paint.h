// The pixel loops every drawing call ends in: clipped rectangles and points.
#pragma once

#include <algorithm>

#include "gdi/DeviceContext.h"
#include "gdi/RasterOp.h"
#include "pixels/Geometry.h"

namespace w16 {

// Calls visit(RECT) with each non-empty piece of a device rectangle inside the DC's clip.
template <typename F>
void ForEachClipped(const DeviceContext& dc, const RECT& device, F&& visit) {
  if (Empty(device)) return;
  for (const RECT& clip : dc.Clip().Rects()) {
    const RECT piece = Intersect(clip, device);
    if (!Empty(piece)) visit(piece);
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
