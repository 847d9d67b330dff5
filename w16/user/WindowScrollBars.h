// A window's own vertical scroll bar (WS_VSCROLL): its place in the non-client area, its
// drawing and the mouse on it, and what the list box needs to show, hide or grey it.
#pragma once

#include <w16/user.h>

#include "user/ScrollBarGeometry.h"
#include "user/Window.h"

namespace w16 {

// The bar in the coordinates of windowRect (the window's rectangle, usually at the
// origin); empty without WS_VSCROLL. A bordered window's bar covers the border's pixels.
RECT VerticalScrollBarRect(const Window* window, const RECT& windowRect);
// The bar in window coordinates, with the window's range and position.
ScrollBarGeometry VerticalScrollBar(const Window* window);

// Draws the bar into a DC of the whole window (window coordinates).
void PaintVerticalScrollBar(const Window* window, HDC windowDC);
void RedrawVerticalScrollBar(HWND hwnd);

// A press on the bar (WM_NCLBUTTONDOWN with HTVSCROLL): WM_VSCROLL to the window itself.
void TrackVerticalScrollBar(HWND hwnd, POINT screenPoint);

// Shows or hides the bar (the style and the client area change); false when nothing did.
bool ShowVerticalScrollBar(HWND hwnd, bool show);
// Sets the range and position and shows or hides the bar in one step; an empty range shown
// is drawn greyed (the list box's LBS_DISABLENOSCROLL).
void SetVerticalScrollBar(HWND hwnd, const ScrollRange& range, bool shown);
// Whether the bar is drawn greyed: without a thumb, its arrows grey (an empty range).
bool VerticalScrollBarEnabled(const Window* window);

}  // namespace w16
