// The few strokes every painter of w16 draws with: solid rectangles, one-pixel outlines, the
// raised and sunken edges of the 3-D look and the raised box of a scroll or drop button.
// All of them draw inside the rectangle they are given.
#pragma once

#include <w16/gdi.h>

namespace w16 {

// A solid rectangle of a colour, or of a system colour (COLOR_*); nothing when it is empty.
void Fill(HDC dc, const RECT& rect, COLORREF color);
void FillSysColor(HDC dc, const RECT& rect, int colorIndex);

// A one-pixel outline just inside rect.
void Outline(HDC dc, const RECT& rect, COLORREF color);

// A one-pixel edge just inside rect: raised (highlight above and left, shadow below and
// right) or sunken (the other way round), in the button colours.
void PaintRaisedEdge(HDC dc, const RECT& rect);
void PaintSunkenEdge(HDC dc, const RECT& rect);

// A button of a scroll bar or combo box: a black outline round a face that is raised or,
// pressed, flat with a shadow line above and left.
void PaintButtonBox(HDC dc, const RECT& rect, bool pressed);

}  // namespace w16
