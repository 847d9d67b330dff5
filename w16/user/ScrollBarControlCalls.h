// SetScrollPos, SetScrollRange, GetScrollPos and GetScrollRange with SB_CTL act on a
// SCROLLBAR control, which keeps its own range. The class is the controls', above USER: they
// register what the calls do when they register the class; until then SB_CTL finds no control.
#pragma once

#include <w16/user.h>

#include "user/Window.h"

namespace w16 {

struct ScrollBarControlCalls {
  int (*setPos)(HWND hwnd, int pos, BOOL redraw);  // the old position
  void (*setRange)(HWND hwnd, int minPos, int maxPos, BOOL redraw);
  ScrollRange (*range)(HWND hwnd);
};

void SetScrollBarControlCalls(const ScrollBarControlCalls& calls);

// The registered calls, or what a window that is no scroll bar control answers.
int SetControlScrollPos(HWND hwnd, int pos, BOOL redraw);
void SetControlScrollRange(HWND hwnd, int minPos, int maxPos, BOOL redraw);
ScrollRange ControlScrollRange(HWND hwnd);

}  // namespace w16
