// BitBlt and PatBlt: block transfers combined by ternary raster operations.
#include <vector>

#include "gdi/GdiHandles.h"
#include "gdi/Paint.h"

using namespace w16;

namespace {

// The pattern colour of the DC's brush as a pixel; false for the hollow brush, which
// paints nothing.
bool PatternOf(const DeviceContext& dc, uint32_t* pattern) {
  const Brush* brush = FindBrush(dc.Attributes().brush);
  if (!brush || brush->hollow) return false;
  *pattern = dc.PixelOf(brush->color);
  return true;
}

// How source pixels change on their way between a colour and a monochrome bitmap: white
// becomes the destination's background colour and black its text colour; a colour equal to
// the source's background colour becomes white and any other black.
struct SourceConversion {
  enum { kNone, kFromMonochrome, kToMonochrome } kind = kNone;
  uint32_t white = 0, black = 0, sourceBackground = 0;

  SourceConversion(const DeviceContext& source, const DeviceContext& dest) {
    if (source.IsMonochrome() && !dest.IsMonochrome()) {
      kind = kFromMonochrome;
      white = ArgbOf(dest.Attributes().bkColor);
      black = ArgbOf(dest.Attributes().textColor);
    } else if (!source.IsMonochrome() && dest.IsMonochrome()) {
      kind = kToMonochrome;
      sourceBackground = ArgbOf(source.Attributes().bkColor) & 0x00FFFFFFu;
    }
  }

  uint32_t operator()(uint32_t pixel) const {
    switch (kind) {
      case kFromMonochrome:
        return (pixel & 0x00FFFFFFu) ? white : black;
      case kToMonochrome:
        return (pixel & 0x00FFFFFFu) == sourceBackground ? 0xFFFFFFFFu : 0xFF000000u;
      case kNone:
        break;
    }
    return pixel;
  }
};

}  // namespace

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* context = FindDC(dc);
  if (!context) return FALSE;
  const RasterOp op = RasterOp::FromRop3(rop);
  if (op.UsesSource()) return FALSE;
  uint32_t pattern = 0;
  if (op.UsesPattern() && !PatternOf(*context, &pattern)) return TRUE;
  PaintRect(*context, Normalized(x, y, x + width, y + height), op, pattern);
  return TRUE;
}

BOOL WINAPI BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sourceX,
                   int sourceY, DWORD rop) {
  const RasterOp op = RasterOp::FromRop3(rop);
  if (!op.UsesSource()) return PatBlt(dest, x, y, width, height, rop);
  DeviceContext* to = FindDC(dest);
  DeviceContext* from = FindDC(source);
  if (!to || !from) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;
  uint32_t pattern = 0;
  if (op.UsesPattern() && !PatternOf(*to, &pattern)) return TRUE;

  const Surface& sourceSurface = from->Target();
  Surface& target = to->Target();
  const POINT sourceAt{sourceX + from->Origin().x, sourceY + from->Origin().y};
  const POINT destAt{x + to->Origin().x, y + to->Origin().y};
  // Only pixels that exist in the source are transferred.
  const RECT sourceBounds{0, 0, sourceSurface.LogicalWidth(), sourceSurface.LogicalHeight()};
  const RECT sourceRect = Intersect(
      RECT{sourceAt.x, sourceAt.y, sourceAt.x + width, sourceAt.y + height}, sourceBounds);
  const POINT shift{destAt.x - sourceAt.x, destAt.y - sourceAt.y};
  const RECT destRect = Moved(sourceRect, shift);
  if (Empty(destRect)) return TRUE;

  // The transfer runs over device pixels. A source of another scale is resampled by whole
  // pixels: a bitmap at scale 1 lands in a window at scale 2 as blocks of 2 × 2.
  const int sourceScale = sourceSurface.Scale(), destScale = target.Scale();
  const RECT sourceDevice = Scaled(sourceRect, sourceScale);
  const bool sameScale = sourceScale == destScale;
  auto sourceColumn = [&](int dx) {
    const int at = dx - shift.x * destScale;
    return sameScale ? at : at * sourceScale / destScale;
  };
  auto sourceRow = [&](int dy) {
    const int at = dy - shift.y * destScale;
    return sameScale ? at : at * sourceScale / destScale;
  };

  // A copy within one surface reads from a snapshot, so overlapping areas come out right.
  std::vector<uint32_t> snapshot;
  const bool sameSurface = &sourceSurface == &target;
  if (sameSurface) {
    for (int sy = sourceDevice.top; sy < sourceDevice.bottom; ++sy) {
      const uint32_t* row = sourceSurface.Row(sy);
      snapshot.insert(snapshot.end(), row + sourceDevice.left, row + sourceDevice.right);
    }
  }
  const int snapshotWidth = sourceDevice.right - sourceDevice.left;
  auto sourcePixel = [&](int sx, int sy) {
    return sameSurface ? snapshot[std::size_t(sy - sourceDevice.top) * snapshotWidth +
                                  std::size_t(sx - sourceDevice.left)]
                       : sourceSurface.Row(sy)[sx];
  };

  const SourceConversion convert(*from, *to);
  ForEachClippedDevice(*to, Scaled(destRect, destScale), [&](const RECT& piece) {
    for (int dy = piece.top; dy < piece.bottom; ++dy) {
      uint32_t* row = target.Row(dy);
      const int sy = sourceRow(dy);
      for (int dx = piece.left; dx < piece.right; ++dx)
        row[dx] = op.Apply(pattern, convert(sourcePixel(sourceColumn(dx), sy)), row[dx]);
    }
  });
  return TRUE;
}
