#include "user/WindowScrollBars.h"

#include <w16/gdi.h>

#include <algorithm>

#include "pixels/Geometry.h"
#include "user/NonClient.h"
#include "user/ScopedDC.h"
#include "user/ScrollBarControlCalls.h"
#include "user/ScrollBarTracker.h"
#include "user/UserState.h"

namespace w16 {

namespace {

// Bordered windows share the border's pixels with the bar's own frame.
int Overlap(const Window* window) {
  const POINT frame = FrameSize(window);
  return frame.x == 1 && frame.y == 1 && !HasCaption(window) ? 1 : 0;
}

void PaintWith(HWND hwnd, const ScrollBarLook& look) {
  const Window* window = WindowOf(hwnd);
  if (!window || !(window->style & WS_VSCROLL)) return;
  const ScopedDC dc(hwnd, GetWindowDC(hwnd));
  if (!dc) return;
  ScrollBarLook shown = look;
  shown.enabled = VerticalScrollBarEnabled(window);
  PaintScrollBar(dc, VerticalScrollBar(window), shown);
}

ScrollRange* RangeOf(HWND hwnd, int bar) {
  Window* window = WindowOf(hwnd);
  if (!window) return nullptr;
  return bar == SB_VERT ? &window->vScroll : bar == SB_HORZ ? &window->hScroll : nullptr;
}

}  // namespace

RECT VerticalScrollBarRect(const Window* window, const RECT& windowRect) {
  if (!(window->style & WS_VSCROLL) || window->Iconic()) return RECT{};
  const RECT interior = FrameInterior(window, windowRect);
  const int overlap = Overlap(window);
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  RECT bar{interior.right - width + overlap, interior.top - overlap, interior.right + overlap,
           interior.bottom + overlap};
  bar.left = std::max(bar.left, interior.left - overlap);
  return Empty(bar) ? RECT{} : bar;
}

ScrollBarGeometry VerticalScrollBar(const Window* window) {
  ScrollBarGeometry bar;
  bar.rect =
      VerticalScrollBarRect(window, Offset(window->rect, -window->rect.left, -window->rect.top));
  bar.vertical = true;
  bar.min = window->vScroll.min;
  bar.max = window->vScroll.max;
  bar.pos = window->vScroll.pos;
  return bar;
}

bool VerticalScrollBarEnabled(const Window* window) {
  return window->vScroll.max > window->vScroll.min && !(window->style & WS_DISABLED);
}

void PaintVerticalScrollBar(const Window* window, HDC windowDC) {
  if (!(window->style & WS_VSCROLL)) return;
  ScrollBarLook look;
  look.enabled = VerticalScrollBarEnabled(window);
  PaintScrollBar(windowDC, VerticalScrollBar(window), look);
}

void RedrawVerticalScrollBar(HWND hwnd) {
  PaintWith(hwnd, ScrollBarLook{});
}

void TrackVerticalScrollBar(HWND hwnd, POINT screenPoint) {
  const Window* window = WindowOf(hwnd);
  if (!window || !VerticalScrollBarEnabled(window)) return;
  RECT screen;
  GetWindowRect(hwnd, &screen);
  ScrollBarPress press;
  press.captureWindow = hwnd;
  press.origin = POINT{screen.left, screen.top};
  press.notifyWindow = hwnd;
  press.geometry = [hwnd] {
    const Window* now = WindowOf(hwnd);
    return now ? VerticalScrollBar(now) : ScrollBarGeometry{};
  };
  press.paint = [hwnd](const ScrollBarLook& look) { PaintWith(hwnd, look); };
  TrackScrollBar(press, screenPoint);
}

bool ShowVerticalScrollBar(HWND hwnd, bool show) {
  Window* window = WindowOf(hwnd);
  if (!window || bool(window->style & WS_VSCROLL) == show) return false;
  window->style = show ? window->style | WS_VSCROLL : window->style & ~WS_VSCROLL;
  SetWindowPos(hwnd, 0, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}

void SetVerticalScrollBar(HWND hwnd, const ScrollRange& range, bool shown) {
  Window* window = WindowOf(hwnd);
  if (!window) return;
  const bool changed = window->vScroll.min != range.min || window->vScroll.max != range.max ||
                       window->vScroll.pos != range.pos;
  window->vScroll = range;
  if (!ShowVerticalScrollBar(hwnd, shown) && shown && changed) RedrawVerticalScrollBar(hwnd);
}

}  // namespace w16

using namespace w16;

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw) {
  if (bar == SB_CTL) return SetControlScrollPos(hwnd, pos, redraw);
  ScrollRange* range = RangeOf(hwnd, bar);
  if (!range) return 0;
  const int old = range->pos;
  range->pos = std::clamp(pos, std::min(range->min, range->max), std::max(range->min, range->max));
  if (redraw && bar == SB_VERT) RedrawVerticalScrollBar(hwnd);
  return old;
}

int GetScrollPos(HWND hwnd, int bar) {
  if (bar == SB_CTL) return ControlScrollRange(hwnd).pos;
  const ScrollRange* range = RangeOf(hwnd, bar);
  return range ? range->pos : 0;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw) {
  if (bar == SB_CTL) {
    SetControlScrollRange(hwnd, minPos, maxPos, redraw);
    return;
  }
  ScrollRange* range = RangeOf(hwnd, bar);
  if (!range) return;
  range->min = minPos;
  range->max = maxPos;
  range->pos = std::clamp(range->pos, std::min(minPos, maxPos), std::max(minPos, maxPos));
  // An empty range hides a window's bar and any other shows it, as in Windows.
  if (bar != SB_VERT) return;
  if (!ShowVerticalScrollBar(hwnd, minPos != maxPos) && redraw) RedrawVerticalScrollBar(hwnd);
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  ScrollRange range{0, 0, 0};
  if (bar == SB_CTL) {
    range = ControlScrollRange(hwnd);
  } else if (const ScrollRange* own = RangeOf(hwnd, bar)) {
    range = *own;
  }
  if (minPos) *minPos = range.min;
  if (maxPos) *maxPos = range.max;
}
