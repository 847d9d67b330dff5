// A vertical scroll bar that the help window draws and drives itself in a rectangle of its
// client area, for content measured in pixels; USER's scroll bar geometry and painting.
#pragma once

#include <w16/windows.h>

#include "user/ScrollBarGeometry.h"

namespace w16 {

class HelpScrollBar {
 public:
  using Part = ScrollBarPart;

  void SetRect(const RECT& rect) { rect_ = rect; }
  const RECT& Rect() const { return rect_; }
  // The content's height and the visible height; the position is kept in range.
  void SetRange(int total, int page);
  int Page() const { return page_; }
  int Pos() const { return pos_; }
  int MaxPos() const { return total_ > page_ ? total_ - page_ : 0; }
  // Clamps and stores the position; true when it changed.
  bool SetPos(int pos);
  // Shown only when the content does not fit.
  bool Visible() const { return total_ > page_; }

  Part HitTest(POINT point) const;
  // The thumb follows the pointer: start with the press point, then each move.
  void BeginThumbDrag(POINT point);
  bool DragThumbTo(POINT point);

  void Paint(HDC dc) const;

 private:
  ScrollBarGeometry Geometry() const;

  RECT rect_{};
  int total_ = 0;
  int page_ = 0;
  int pos_ = 0;
  int dragOffset_ = 0;  // pointer's distance from the thumb's top while dragging
};

}  // namespace w16
