// Rectangle arithmetic. Rectangles are half-open: right and bottom lie outside.
#pragma once

#include <w16/types.h>

void SetRect(LPRECT rect, int left, int top, int right, int bottom);
void SetRectEmpty(LPRECT rect);
void CopyRect(LPRECT destination, LPCRECT source);
void InflateRect(LPRECT rect, int dx, int dy);
void OffsetRect(LPRECT rect, int dx, int dy);
BOOL IntersectRect(LPRECT destination, LPCRECT a, LPCRECT b);
BOOL UnionRect(LPRECT destination, LPCRECT a, LPCRECT b);
BOOL EqualRect(LPCRECT a, LPCRECT b);
BOOL IsRectEmpty(LPCRECT rect);
BOOL PtInRect(LPCRECT rect, POINT point);
