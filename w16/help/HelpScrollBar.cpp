#include "help/HelpScrollBar.h"

#include <algorithm>

#include "user/ScrollBarPainter.h"

namespace w16 {

void HelpScrollBar::SetRange(int total, int page) {
  total_ = std::max(0, total);
  page_ = std::max(0, page);
  SetPos(pos_);
}

bool HelpScrollBar::SetPos(int pos) {
  const int clamped = std::clamp(pos, 0, MaxPos());
  if (clamped == pos_) return false;
  pos_ = clamped;
  return true;
}

ScrollBarGeometry HelpScrollBar::Geometry() const {
  ScrollBarGeometry bar;
  bar.rect = rect_;
  bar.vertical = true;
  bar.min = 0;
  bar.max = MaxPos();
  bar.pos = pos_;
  return bar;
}

HelpScrollBar::Part HelpScrollBar::HitTest(POINT point) const {
  return Visible() ? Geometry().HitTest(point) : Part::kNone;
}

void HelpScrollBar::BeginThumbDrag(POINT point) {
  dragOffset_ = point.y - Geometry().ThumbRect().top;
}

bool HelpScrollBar::DragThumbTo(POINT point) {
  const ScrollBarGeometry bar = Geometry();
  return SetPos(bar.PositionAtThumbOffset(bar.ThumbOffsetOf(point, dragOffset_)));
}

void HelpScrollBar::Paint(HDC dc) const {
  if (Visible()) PaintScrollBar(dc, Geometry(), ScrollBarLook{});
}

}  // namespace w16
