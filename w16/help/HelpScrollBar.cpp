#include "help/HelpScrollBar.h"

#include <algorithm>

namespace w16 {

namespace {

int Height(const RECT& rect) { return rect.bottom - rect.top; }

void Fill(HDC dc, const RECT& rect, int colorIndex) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(colorIndex));
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

// A raised button face: black frame, white top-left and shadowed bottom-right bevel.
void PaintRaised(HDC dc, const RECT& rect) {
  Fill(dc, rect, COLOR_WINDOWFRAME);
  RECT face{rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1};
  if (face.right <= face.left || face.bottom <= face.top) return;
  Fill(dc, face, COLOR_BTNSHADOW);
  RECT light{face.left, face.top, face.right - 1, face.bottom - 1};
  Fill(dc, light, COLOR_BTNHIGHLIGHT);
  RECT inner{face.left + 1, face.top + 1, face.right - 1, face.bottom - 1};
  if (inner.right > inner.left && inner.bottom > inner.top) Fill(dc, inner, COLOR_BTNFACE);
}

// A solid triangle pointing up or down, centred in rect.
void PaintArrow(HDC dc, const RECT& rect, bool up) {
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_BTNTEXT));
  const int half = std::max(1, (rect.right - rect.left) / 4);
  const int centerX = (rect.left + rect.right) / 2;
  const int top = (rect.top + rect.bottom) / 2 - half / 2;
  for (int row = 0; row < half; ++row) {
    const int width = up ? row : half - 1 - row;
    RECT line{centerX - width, top + row, centerX + width + 1, top + row + 1};
    FillRect(dc, &line, brush);
  }
  DeleteObject(brush);
}

}  // namespace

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

int HelpScrollBar::ArrowHeight() const {
  return std::min(GetSystemMetrics(SM_CYVSCROLL), Height(rect_) / 2);
}

int HelpScrollBar::TrackLength() const { return Height(rect_) - 2 * ArrowHeight(); }

RECT HelpScrollBar::ThumbRect() const {
  const int track = TrackLength();
  const int thumb = std::min(track, std::max(GetSystemMetrics(SM_CYVTHUMB), track * page_ / std::max(1, total_)));
  const int range = MaxPos();
  const int offset = range ? (track - thumb) * pos_ / range : 0;
  const int top = rect_.top + ArrowHeight() + offset;
  return RECT{rect_.left, top, rect_.right, top + thumb};
}

HelpScrollBar::Part HelpScrollBar::HitTest(POINT point) const {
  if (!Visible() || point.x < rect_.left || point.x >= rect_.right || point.y < rect_.top ||
      point.y >= rect_.bottom)
    return Part::kNone;
  if (point.y < rect_.top + ArrowHeight()) return Part::kLineUp;
  if (point.y >= rect_.bottom - ArrowHeight()) return Part::kLineDown;
  const RECT thumb = ThumbRect();
  if (point.y < thumb.top) return Part::kPageUp;
  if (point.y >= thumb.bottom) return Part::kPageDown;
  return Part::kThumb;
}

void HelpScrollBar::BeginThumbDrag(POINT point) { dragOffset_ = point.y - ThumbRect().top; }

bool HelpScrollBar::DragThumbTo(POINT point) {
  const RECT thumb = ThumbRect();
  const int free = TrackLength() - (thumb.bottom - thumb.top);
  if (free <= 0) return false;
  const int offset = point.y - dragOffset_ - (rect_.top + ArrowHeight());
  return SetPos((std::clamp(offset, 0, free) * MaxPos() + free / 2) / free);
}

void HelpScrollBar::Paint(HDC dc) const {
  if (!Visible()) return;
  Fill(dc, rect_, COLOR_SCROLLBAR);
  // The frame lines to the left of the bar and around the track.
  RECT edge{rect_.left, rect_.top, rect_.left + 1, rect_.bottom};
  Fill(dc, edge, COLOR_WINDOWFRAME);
  const int arrow = ArrowHeight();
  const RECT up{rect_.left, rect_.top, rect_.right, rect_.top + arrow};
  const RECT down{rect_.left, rect_.bottom - arrow, rect_.right, rect_.bottom};
  PaintRaised(dc, up);
  PaintArrow(dc, up, true);
  PaintRaised(dc, down);
  PaintArrow(dc, down, false);
  PaintRaised(dc, ThumbRect());
}

}  // namespace w16
