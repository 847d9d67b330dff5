#include "user/ScrollBarGeometry.h"

#include <algorithm>

#include "pixels/Geometry.h"

namespace w16 {

int ScrollBarGeometry::Length() const {
  return vertical ? Height(rect) : Width(rect);
}

int ScrollBarGeometry::Thickness() const {
  return vertical ? Width(rect) : Height(rect);
}

int ScrollBarGeometry::ArrowLength() const {
  const int square = GetSystemMetrics(vertical ? SM_CYVSCROLL : SM_CXHSCROLL);
  return std::max(0, std::min(square, Length() / 2));
}

RECT ScrollBarGeometry::ArrowRect(bool first) const {
  const int arrow = ArrowLength();
  if (vertical) {
    return first ? RECT{rect.left, rect.top, rect.right, rect.top + arrow}
                 : RECT{rect.left, rect.bottom - arrow, rect.right, rect.bottom};
  }
  return first ? RECT{rect.left, rect.top, rect.left + arrow, rect.bottom}
               : RECT{rect.right - arrow, rect.top, rect.right, rect.bottom};
}

RECT ScrollBarGeometry::TrackRect() const {
  const int arrow = ArrowLength();
  return vertical ? RECT{rect.left, rect.top + arrow, rect.right, rect.bottom - arrow}
                  : RECT{rect.left + arrow, rect.top, rect.right - arrow, rect.bottom};
}

bool ScrollBarGeometry::HasThumb() const {
  const int thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  return max > min && Length() - 2 * ArrowLength() >= thumb;
}

RECT ScrollBarGeometry::ThumbRectAt(int position) const {
  if (!HasThumb()) return RECT{};
  const int thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  const RECT track = TrackRect();
  const int free = (vertical ? Height(track) : Width(track)) - thumb;
  const int clamped = std::clamp(position, min, max);
  const int offset = int((long long)(clamped - min) * free / (max - min));
  return vertical ? RECT{rect.left, track.top + offset, rect.right, track.top + offset + thumb}
                  : RECT{track.left + offset, rect.top, track.left + offset + thumb, rect.bottom};
}

ScrollBarPart ScrollBarGeometry::HitTest(POINT point) const {
  if (!Contains(rect, point)) return ScrollBarPart::kNone;
  if (Contains(ArrowRect(true), point)) return ScrollBarPart::kLineUp;
  if (Contains(ArrowRect(false), point)) return ScrollBarPart::kLineDown;
  if (!HasThumb()) return ScrollBarPart::kNone;
  const RECT thumb = ThumbRect();
  if (Contains(thumb, point)) return ScrollBarPart::kThumb;
  const bool before = vertical ? point.y < thumb.top : point.x < thumb.left;
  return before ? ScrollBarPart::kPageUp : ScrollBarPart::kPageDown;
}

int ScrollBarGeometry::PositionAtThumbOffset(int offset) const {
  const int thumb = GetSystemMetrics(vertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  const RECT track = TrackRect();
  const int free = (vertical ? Height(track) : Width(track)) - thumb;
  if (free <= 0 || max <= min) return min;
  const int clamped = std::clamp(offset, 0, free);
  return min + int(((long long)clamped * (max - min) + free / 2) / free);
}

int ScrollBarGeometry::ThumbOffsetOf(POINT point, int grip) const {
  const RECT track = TrackRect();
  return vertical ? point.y - grip - track.top : point.x - grip - track.left;
}

}  // namespace w16
