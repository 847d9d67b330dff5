#include "user/ScrollBarPainter.h"

#include <w16/gdi.h>

#include <algorithm>

#include "pixels/Geometry.h"
#include "user/PaintKit.h"

namespace w16 {

namespace {

// A solid triangle centred in box, pointing towards the bar's start (first) or its end.
void PaintArrow(HDC dc, const RECT& box, bool vertical, bool first, bool pressed, bool enabled) {
  const int size = std::max(1, std::min(Width(box), Height(box)) / 4);
  const int shift = pressed ? 1 : 0;
  const int centerX = (box.left + box.right) / 2 + shift;
  const int centerY = (box.top + box.bottom) / 2 + shift;
  const int color = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
  for (int step = 0; step < size; ++step) {
    const int half = first ? step : size - 1 - step;
    const RECT line = vertical ? RECT{centerX - half, centerY - size / 2 + step, centerX + half + 1,
                                      centerY - size / 2 + step + 1}
                               : RECT{centerX - size / 2 + step, centerY - half,
                                      centerX - size / 2 + step + 1, centerY + half + 1};
    FillSysColor(dc, line, color);
  }
}

}  // namespace

void PaintScrollBar(HDC dc, const ScrollBarGeometry& bar, const ScrollBarLook& look) {
  if (Empty(bar.rect)) return;
  if (look.track) {
    FillRect(dc, &bar.rect, look.track);
  } else {
    FillSysColor(dc, bar.rect, COLOR_SCROLLBAR);
  }
  Outline(dc, bar.rect, GetSysColor(COLOR_WINDOWFRAME));
  for (const bool first : {true, false}) {
    const RECT box = bar.ArrowRect(first);
    const bool pressed =
        look.pressed == (first ? ScrollBarPart::kLineUp : ScrollBarPart::kLineDown);
    PaintButtonBox(dc, box, pressed);
    PaintArrow(dc, box, bar.vertical, first, pressed, look.enabled);
  }
  if (!look.enabled || !bar.HasThumb()) return;
  const RECT thumb = bar.ThumbRectAt(look.thumbAt.value_or(bar.pos));
  PaintButtonBox(dc, thumb, false);
  // A page area held down shows inverted, between its arrow and the thumb.
  const RECT track = Inflate(bar.TrackRect(), bar.vertical ? -1 : 0, bar.vertical ? 0 : -1);
  RECT held{};
  if (look.pressed == ScrollBarPart::kPageUp) {
    held = bar.vertical ? RECT{track.left, track.top, track.right, thumb.top}
                        : RECT{track.left, track.top, thumb.left, track.bottom};
  } else if (look.pressed == ScrollBarPart::kPageDown) {
    held = bar.vertical ? RECT{track.left, thumb.bottom, track.right, track.bottom}
                        : RECT{thumb.right, track.top, track.right, track.bottom};
  }
  if (!Empty(held)) InvertRect(dc, &held);
}

}  // namespace w16
