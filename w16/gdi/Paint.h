// The pixel loops every drawing call ends in: clipped rectangles and points.
//
// Drawing speaks logical pixels; the target surface holds Scale() device pixels across and
// down for each, so a one-pixel line is Scale() device pixels thick.
#pragma once

#include <algorithm>

#include "gdi/DeviceContext.h"
#include "gdi/RasterOp.h"
#include "pixels/Geometry.h"

namespace w16 {

inline RECT Scaled(const RECT& r, int scale) {
  return RECT{r.left * scale, r.top * scale, r.right * scale, r.bottom * scale};
}

// Calls visit(RECT) with each non-empty piece of a rectangle (logical surface coordinates)
// inside the DC's clip.
template <typename F>
void ForEachClipped(const DeviceContext& dc, const RECT& surfaceRect, F&& visit) {
  if (Empty(surfaceRect)) return;
  for (const RECT& clip : dc.Clip().Rects()) {
    const RECT piece = Intersect(clip, surfaceRect);
    if (!Empty(piece)) visit(piece);
  }
}

// The same for a rectangle of device pixels: the pieces are device pixels of the target.
template <typename F>
void ForEachClippedDevice(const DeviceContext& dc, const RECT& device, F&& visit) {
  if (Empty(device)) return;
  const int scale = dc.Target().Scale();
  for (const RECT& clip : dc.Clip().Rects()) {
    const RECT piece = Intersect(Scaled(clip, scale), device);
    if (!Empty(piece)) visit(piece);
  }
}

// Combines a solid pattern colour with the device pixels of a rectangle of surface pixels.
inline void PaintSurfaceRect(const DeviceContext& dc, const RECT& surfaceRect, RasterOp op,
                             uint32_t pattern) {
  Surface& target = dc.Target();
  const uint32_t solid = op.Apply(pattern, 0, 0);
  const bool readsDest = solid != op.Apply(pattern, 0, ~0u);
  ForEachClipped(dc, surfaceRect, [&](const RECT& logicalPiece) {
    const RECT piece = Scaled(logicalPiece, target.Scale());
    for (int y = piece.top; y < piece.bottom; ++y) {
      uint32_t* row = target.Row(y);
      if (!readsDest)
        std::fill(row + piece.left, row + piece.right, solid);
      else
        for (int x = piece.left; x < piece.right; ++x) row[x] = op.Apply(pattern, 0, row[x]);
    }
  });
}

// Combines a solid pattern colour with the pixels of a logical rectangle.
inline void PaintRect(const DeviceContext& dc, const RECT& logical, RasterOp op, uint32_t pattern) {
  PaintSurfaceRect(dc, Moved(logical, dc.Origin()), op, pattern);
}

// Combines a colour with one pixel at a logical point, when the clip allows.
inline void PaintPixel(const DeviceContext& dc, int x, int y, RasterOp op, uint32_t color) {
  const POINT origin = dc.Origin();
  const POINT at{x + origin.x, y + origin.y};
  if (!dc.Clip().Contains(at)) return;
  Surface& target = dc.Target();
  const int scale = target.Scale();
  for (int y = at.y * scale; y < (at.y + 1) * scale; ++y) {
    uint32_t* row = target.Row(y);
    for (int x = at.x * scale; x < (at.x + 1) * scale; ++x) row[x] = op.Apply(color, 0, row[x]);
  }
}

}  // namespace w16
