// Device contexts: creation, saved states, attributes, capabilities and clipping.
#include <utility>

#include "gdi/GdiHandles.h"
#include "gdi/Paint.h"
#include "gdi/SurfaceDC.h"

namespace w16 {
namespace {

int Complexity(const Region& region) {
  if (region.Empty()) return NULLREGION;
  return region.Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// The application clip to refine: the current one, or everything the DC may draw on.
Region CurrentAppClip(const DeviceContext& dc) {
  if (dc.Attributes().appClip) return *dc.Attributes().appClip;
  const Surface& target = dc.Target();
  return Region(RECT{0, 0, target.Width(), target.Height()});
}

}  // namespace

HDC CreateSurfaceDC(Surface* surface, POINT origin, const Region& clip) {
  if (!surface) return 0;
  return GdiTable().Add(std::make_unique<DeviceContext>(surface, origin, clip));
}

HDC CreateScreenDC(SIZE screen) {
  static Surface nothing;
  const HDC dc = CreateSurfaceDC(&nothing, POINT{0, 0}, Region());
  if (dc) FindDC(dc)->SetDeviceSize(screen);
  return dc;
}

BOOL SetSurfaceDCClip(HDC dc, const Region& clip) {
  DeviceContext* context = FindDC(dc);
  if (!context || context->IsMemory()) return FALSE;
  context->SetSystemClip(clip);
  return TRUE;
}

BOOL DestroySurfaceDC(HDC dc) {
  DeviceContext* context = FindDC(dc);
  if (!context || context->IsMemory()) return FALSE;
  GdiTable().Remove(dc);
  return TRUE;
}

Surface* SurfaceOfDC(HDC dc) {
  DeviceContext* context = FindDC(dc);
  return context ? &context->Target() : nullptr;
}

Surface* SurfaceOfBitmap(HBITMAP bitmap) {
  Bitmap* found = FindBitmap(bitmap);
  return found ? &found->surface : nullptr;
}

}  // namespace w16

using namespace w16;

HDC WINAPI CreateCompatibleDC(HDC dc) {
  if (dc && !FindDC(dc)) return 0;
  return GdiTable().Add(std::make_unique<DeviceContext>());
}

BOOL WINAPI DeleteDC(HDC dc) {
  DeviceContext* context = FindDC(dc);
  // Window DCs belong to USER, which frees them with DestroySurfaceDC.
  if (!context || !context->IsMemory()) return FALSE;
  GdiTable().Remove(dc);
  return TRUE;
}

int WINAPI SaveDC(HDC dc) {
  DeviceContext* context = FindDC(dc);
  return context ? context->Save() : 0;
}

BOOL WINAPI RestoreDC(HDC dc, int saved) {
  DeviceContext* context = FindDC(dc);
  return context && context->Restore(saved);
}

int WINAPI GetDeviceCaps(HDC dc, int index) {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  constexpr int kDpi = 96;
  const SIZE size = context->DeviceSize();
  switch (index) {
    case DRIVERVERSION:
      return 0x0300;
    case TECHNOLOGY:
      return DT_RASDISPLAY;
    case HORZRES:
      return size.cx;
    case VERTRES:
      return size.cy;
    case HORZSIZE:
      return size.cx * 254 / (kDpi * 10);
    case VERTSIZE:
      return size.cy * 254 / (kDpi * 10);
    case BITSPIXEL:
      return context->IsMonochrome() ? 1 : 32;
    case PLANES:
      return 1;
    case NUMCOLORS:
      return context->IsMonochrome() ? 2 : -1;
    case LOGPIXELSX:
    case LOGPIXELSY:
      return kDpi;
    case ASPECTX:
    case ASPECTY:
      return 36;
    case ASPECTXY:
      return 51;
    case RASTERCAPS:
      return RC_BITBLT;
    case SIZEPALETTE:  // no palette
    default:
      return 0;
  }
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF color) {
  DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  return std::exchange(context->Attributes().bkColor, color & 0x00FFFFFFu);
}

COLORREF WINAPI GetBkColor(HDC dc) {
  DeviceContext* context = FindDC(dc);
  return context ? context->Attributes().bkColor : CLR_INVALID;
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
  DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  return std::exchange(context->Attributes().textColor, color & 0x00FFFFFFu);
}

COLORREF WINAPI GetTextColor(HDC dc) {
  DeviceContext* context = FindDC(dc);
  return context ? context->Attributes().textColor : CLR_INVALID;
}

int WINAPI SetBkMode(HDC dc, int mode) {
  DeviceContext* context = FindDC(dc);
  if (!context || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  return std::exchange(context->Attributes().bkMode, mode);
}

int WINAPI GetBkMode(HDC dc) {
  DeviceContext* context = FindDC(dc);
  return context ? context->Attributes().bkMode : 0;
}

int WINAPI SetROP2(HDC dc, int mode) {
  DeviceContext* context = FindDC(dc);
  if (!context || mode < R2_BLACK || mode > R2_WHITE) return 0;
  return std::exchange(context->Attributes().rop2, mode);
}

UINT WINAPI SetTextAlign(HDC dc, UINT align) {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  return std::exchange(context->Attributes().textAlign, align);
}

COLORREF WINAPI GetNearestColor(HDC dc, COLORREF color) {
  DeviceContext* context = FindDC(dc);
  if (!context) return CLR_INVALID;
  return ColorRefOf(context->PixelOf(color));
}

int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = FindDC(dc);
  if (!context) return ERROR;
  Region clip = CurrentAppClip(*context);
  clip.Intersect(Moved(RECT{left, top, right, bottom}, context->Origin()));
  context->SetAppClip(std::move(clip));
  return Complexity(context->Clip());
}

int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  DeviceContext* context = FindDC(dc);
  if (!context) return ERROR;
  Region clip = CurrentAppClip(*context);
  clip.Subtract(Moved(RECT{left, top, right, bottom}, context->Origin()));
  context->SetAppClip(std::move(clip));
  return Complexity(context->Clip());
}

int WINAPI GetClipBox(HDC dc, LPRECT rect) {
  DeviceContext* context = FindDC(dc);
  if (!context || !rect) return ERROR;
  const Region& clip = context->Clip();
  const POINT origin = context->Origin();
  *rect = clip.Empty() ? RECT{0, 0, 0, 0} : Moved(clip.Bounds(), POINT{-origin.x, -origin.y});
  return Complexity(clip);
}
