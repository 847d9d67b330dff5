// Device contexts on a Surface: how USER hands a window's pixels to GDI.
#pragma once

#include <w16/types.h>

#include <w16/surface.h>
#include "gdi/Region.h"

namespace w16 {

// A DC that draws into the surface with logical (0,0) at origin (surface coordinates)
// and every pixel clipped to clip (surface coordinates). The surface must outlive the DC.
// The DC starts with the stock defaults: black pen, white brush, system font, opaque
// background mode, white background colour, black text colour.
HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip);

// A DC for the screen as a whole (GetDC(NULL)): top-level windows have surfaces of their
// own, so what is drawn on it shows nowhere and is kept nowhere; it reports the screen's
// size. Freed by DestroySurfaceDC.
HDC CreateScreenDC(SIZE screen);

// Replaces the DC's clip region (surface coordinates); FALSE for a handle that is no DC.
BOOL SetSurfaceDCClip(HDC dc, const Region& clip);

// Frees a DC made by CreateSurfaceDC; the objects selected into it are not deleted.
BOOL DestroySurfaceDC(HDC dc);

// The surface a DC or a bitmap draws into; nullptr for other handles.
Surface* SurfaceOfDC(HDC dc);
Surface* SurfaceOfBitmap(HBITMAP bitmap);

}  // namespace w16
