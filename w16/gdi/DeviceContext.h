// A device context: where drawing goes, with which objects, colours and clipping.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gdi/GdiObject.h"
#include "gdi/Region.h"

namespace w16 {

// The attributes that SaveDC keeps and RestoreDC brings back.
struct DcAttributes {
  HPEN pen = 0;
  HBRUSH brush = 0;
  HFONT font = 0;
  HBITMAP bitmap = 0;  // memory DCs only
  COLORREF bkColor = RGB(255, 255, 255);
  COLORREF textColor = RGB(0, 0, 0);
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  UINT textAlign = TA_LEFT | TA_TOP;
  POINT position{0, 0};
  std::optional<Region> appClip;  // IntersectClipRect and friends, surface coordinates
};

class DeviceContext : public GdiObject {
 public:
  // A DC on a window's surface (USER's) or a memory DC drawing into its selected bitmap.
  DeviceContext(Surface* surface, POINT origin, const Region& clip);
  DeviceContext();
  ~DeviceContext() override;

  bool IsMemory() const { return surface_ == nullptr; }
  Surface& Target() const;
  bool IsMonochrome() const;
  POINT Origin() const { return origin_; }
  // The size of the device: the target's, or the screen's for a screen DC, which draws on
  // no pixels of its own.
  SIZE DeviceSize() const;
  void SetDeviceSize(SIZE size) { deviceSize_ = size; }

  DcAttributes& Attributes() { return attributes_; }
  const DcAttributes& Attributes() const { return attributes_; }

  // Selects an object of the kind's slot and returns the handle it replaced; 0 on failure.
  HGDIOBJ Select(HGDIOBJ handle);

  // The pixels drawing may touch, in surface coordinates.
  const Region& Clip() const;
  void SetSystemClip(const Region& clip);
  void SetAppClip(std::optional<Region> clip);

  int Save();
  bool Restore(int saved);

  // Converts between the program's colours and the target's pixels.
  uint32_t PixelOf(COLORREF color) const;

 private:
  void Adopt(DcAttributes& attributes);
  void Release(DcAttributes& attributes);

  Surface* surface_;
  POINT origin_;
  std::optional<SIZE> deviceSize_;
  Region systemClip_;
  DcAttributes attributes_;
  std::vector<DcAttributes> saved_;
  // Cache of Clip(), for the target size it was made for: USER may resize a surface.
  mutable std::optional<Region> clip_;
  mutable int clipWidth_ = 0, clipHeight_ = 0;
};

DeviceContext* FindDC(HDC dc);

// Colour conversions: COLORREF is 0x00BBGGRR, pixels are 0xAARRGGBB.
inline uint32_t ArgbOf(COLORREF c) {
  return 0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) |
         GetBValue(c);
}
inline COLORREF ColorRefOf(uint32_t argb) {
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}
// Black or white, whichever is nearer: how a colour lands in a monochrome bitmap.
inline uint32_t MonochromeOf(uint32_t argb) {
  const uint32_t sum = ((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF);
  return sum >= 384 ? 0xFFFFFFFFu : 0xFF000000u;
}

}  // namespace w16
