// Where the parts of a Windows 3.1 scroll bar lie: two square arrow boxes at the ends, the
// track between them and a square thumb placed by the position within the range.
#pragma once

#include <w16/user.h>

namespace w16 {

enum class ScrollBarPart { kNone, kLineUp, kLineDown, kPageUp, kPageDown, kThumb };

struct ScrollBarGeometry {
  RECT rect{};  // the whole bar, in the coordinates of whoever draws it
  bool vertical = true;
  int min = 0;
  int max = 0;
  int pos = 0;

  int Length() const;     // along the bar
  int Thickness() const;  // across it
  // The arrow boxes are square unless the bar is too short for two of them.
  int ArrowLength() const;
  RECT ArrowRect(bool first) const;
  RECT TrackRect() const;
  // A thumb shows while the range is not empty and the track has room for it.
  bool HasThumb() const;
  RECT ThumbRect() const { return ThumbRectAt(pos); }
  RECT ThumbRectAt(int position) const;
  ScrollBarPart HitTest(POINT point) const;
  // The position whose thumb starts `offset` pixels into the track (nearest, clamped).
  int PositionAtThumbOffset(int offset) const;
  // The thumb's offset into the track for a point, given where on the thumb it was pressed.
  int ThumbOffsetOf(POINT point, int grip) const;
};

}  // namespace w16
