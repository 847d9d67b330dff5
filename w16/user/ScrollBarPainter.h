// Drawing of a scroll bar in the Windows 3.1 look: a black frame, raised arrow boxes and
// thumb with one-pixel bevels, the track in the given brush.
#pragma once

#include <w16/user.h>

#include <optional>

#include "user/ScrollBarGeometry.h"

namespace w16 {

struct ScrollBarLook {
  HBRUSH track = 0;  // 0: the system's scroll bar colour
  ScrollBarPart pressed = ScrollBarPart::kNone;
  std::optional<int> thumbAt;  // the position the thumb is being dragged to
  bool enabled = true;         // false: grey arrows, no thumb
};

void PaintScrollBar(HDC dc, const ScrollBarGeometry& bar, const ScrollBarLook& look);

}  // namespace w16
