// A press on a scroll bar, as SCROLLBAR controls and windows' own bars share it: the arrows
// and the page areas repeat on a timer while held, the thumb follows the pointer. The
// pressing window keeps the capture until the button comes up; the notifications
// (WM_VSCROLL or WM_HSCROLL) go to the given window as they happen.
#pragma once

#include <w16/user.h>

#include <functional>

#include "user/ScrollBarGeometry.h"
#include "user/ScrollBarPainter.h"

namespace w16 {

struct ScrollBarPress {
  HWND captureWindow = 0;  // takes the capture; its WM_TIMER drives the repeats
  POINT origin{};          // the bar's coordinates' origin on the screen
  HWND notifyWindow = 0;   // receives WM_VSCROLL or WM_HSCROLL
  HWND control = 0;        // the control in the notifications' high word; 0 for a window bar
  std::function<ScrollBarGeometry()> geometry;      // the bar as it is now
  std::function<void(const ScrollBarLook&)> paint;  // draws the bar in that state
};

// Runs the press that began at screenPoint until the button is released or the capture
// is taken away. Returns at once when the point hits no part of the bar.
void TrackScrollBar(const ScrollBarPress& press, POINT screenPoint);

// The delays of the repeats, in milliseconds.
namespace scroll_repeat {
inline constexpr UINT kFirstDelay = 400;
inline constexpr UINT kRepeatDelay = 50;
inline constexpr UINT kTimerId = 0xFFF0;
}  // namespace scroll_repeat

}  // namespace w16
