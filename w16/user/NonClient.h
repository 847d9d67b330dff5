// The standard non-client area: frames, the caption bar and its boxes.
#pragma once

#include <w16/user.h>

#include "user/Window.h"

namespace w16 {

// The parts of the caption bar in window coordinates; empty rectangles for absent parts.
struct CaptionLayout {
  RECT caption{};  // the bar and the separator row under it
  RECT bar{};
  RECT sysMenu{};
  RECT minBox{};
  RECT maxBox{};
  RECT text{};
};

// The width and height of the window's frame (thick, dialog, border or none).
POINT FrameSize(const Window* window);
bool HasCaption(const Window* window);
CaptionLayout LayoutCaption(const Window* window);

// What the frame and the caption leave of a window rectangle.
RECT FrameInterior(const Window* window, const RECT& rect);
// WM_NCCALCSIZE of DefWindowProc: the client rectangle for a window rectangle.
RECT DefaultClientRect(const Window* window, const RECT& rect);
// WM_NCHITTEST of DefWindowProc.
int DefaultHitTest(const Window* window, POINT screenPoint);
// WM_NCPAINT and WM_NCACTIVATE of DefWindowProc.
void PaintFrame(Window* window, bool active);
// Draws one caption box (HTSYSMENU, HTREDUCE or HTZOOM) pressed or not.
void PaintCaptionBox(Window* window, int hit, bool pressed);

}  // namespace w16
