// Painting of the small caption strip into a window's DC (origin at the
// window's top left corner). Rectangles are in window coordinates.
#pragma once

#include <w16/windows.h>

// Arrow glyphs of the minimize and maximize boxes.
enum BoxGlyphKind { BG_UP, BG_DOWN, BG_UPDOWN };

// Paints the whole strip: separator line, strip colour and boxes.
BOOL PaintSmallCaption(HDC dc, HWND hwnd, const RECT* caption, BOOL leftStrip, BOOL sysMenuBox,
                       BOOL minBox, BOOL maxBox, BOOL active);

// Draws the system-menu box; with no DC the window's DC is taken and released.
void DrawSysMenuBox(HDC dc, HWND hwnd, BOOL inverted);

// Draws the minimize (minimizeBox TRUE) or maximize box raised or pressed;
// with no DC the window's DC is taken and released.
void DrawCaptionBox(HDC dc, HWND hwnd, BOOL minimizeBox, BOOL pressed);

// Fills the arrow glyph of the given kind in black inside the glyph rectangle.
void DrawBoxGlyph(HDC dc, const RECT* glyph, BoxGlyphKind kind);
