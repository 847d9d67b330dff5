// Creating, selecting, describing and deleting GDI objects, and the stock objects.
#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <utility>

#include "gdi/DeviceContext.h"
#include "gdi/FontCache.h"
#include "gdi/GdiHandles.h"
#include "gdi/GdiObjectCount.h"

namespace w16 {
namespace {

constexpr int kStockCount = SYSTEM_FIXED_FONT + 1;

// The largest bitmap made: room for an 8K screen, refusing sizes that could only be
// mistakes before they take gigabytes.
constexpr long long kMaxBitmapPixels = 64ll * 1024 * 1024;

LOGFONT MakeLogFont(int height, int weight, const char* face) {
  LOGFONT font{};
  font.lfHeight = height;
  font.lfWeight = weight;
  std::strncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  return font;
}

HANDLE AddStock(std::unique_ptr<GdiObject> object) {
  object->MarkStock();
  return GdiTable().Add(std::move(object));
}

HANDLE AddStockFont(const LOGFONT& logFont) {
  return AddStock(std::make_unique<Font>(logFont));
}

struct StockObjects {
  std::array<HANDLE, kStockCount> handles{};
  HBITMAP bitmap = 0;

  StockObjects() {
    auto brush = [](COLORREF c) { return AddStock(std::make_unique<Brush>(false, c)); };
    auto pen = [](int style, COLORREF c) { return AddStock(std::make_unique<Pen>(style, 1, c)); };
    handles[WHITE_BRUSH] = brush(RGB(255, 255, 255));
    handles[LTGRAY_BRUSH] = brush(RGB(192, 192, 192));
    handles[GRAY_BRUSH] = brush(RGB(128, 128, 128));
    handles[DKGRAY_BRUSH] = brush(RGB(64, 64, 64));
    handles[BLACK_BRUSH] = brush(RGB(0, 0, 0));
    handles[NULL_BRUSH] = AddStock(std::make_unique<Brush>(true, RGB(0, 0, 0)));
    handles[WHITE_PEN] = pen(PS_SOLID, RGB(255, 255, 255));
    handles[BLACK_PEN] = pen(PS_SOLID, RGB(0, 0, 0));
    handles[NULL_PEN] = pen(PS_NULL, RGB(0, 0, 0));
    handles[SYSTEM_FONT] = AddStockFont(MakeLogFont(16, FW_BOLD, "System"));
    handles[DEVICE_DEFAULT_FONT] = handles[SYSTEM_FONT];
    handles[ANSI_VAR_FONT] = AddStockFont(MakeLogFont(-11, FW_NORMAL, "Helv"));
    bitmap = AddStock(std::make_unique<Bitmap>(1, 1, true));
  }
};

StockObjects& Stock() {
  static StockObjects* stock = new StockObjects;  // lives as long as the process
  return *stock;
}

}  // namespace

HandleTable<GdiObject>& GdiTable() {
  // Never destroyed: objects still alive at exit are not torn down in arbitrary order.
  static auto* table = new HandleTable<GdiObject>(handle_range::kGdiFirst, handle_range::kGdiLast);
  return *table;
}

HBITMAP StockBitmap() {
  return Stock().bitmap;
}

FontFace* Font::Face() const {
  if (!matched_) {
    face_ = MatchFont(logFont);
    matched_ = true;
  }
  return face_;
}

FontFace* Font::DeviceFace(int scale) const {
  FontFace* face = Face();
  if (scale <= 1 || !face) return face;
  if (deviceScale_ != scale) {
    LOGFONT scaled = logFont;
    scaled.lfHeight = -face->Metrics().pixelSize * scale;
    deviceFace_ = MatchScaledFont(scaled);
    deviceScale_ = scale;
  }
  return deviceFace_ ? deviceFace_ : face;
}

}  // namespace w16

using namespace w16;

HGDIOBJ WINAPI GetStockObject(int object) {
  if (object < 0 || object >= kStockCount) return 0;
  return Stock().handles[std::size_t(object)];
}

HPEN WINAPI CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return 0;
  return GdiTable().Add(std::make_unique<Pen>(style, std::max(width, 1), color));
}

HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
  return GdiTable().Add(std::make_unique<Brush>(false, color & 0x00FFFFFFu));
}

HBITMAP WINAPI CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel,
                            const void* bits) {
  if (width <= 0 || height <= 0 || planes != 1 || width > 0x7FFF || height > 0x7FFF) return 0;
  if ((long long)width * height > kMaxBitmapPixels) return 0;
  if (bitsPerPixel != 1 && bitsPerPixel != 32) return 0;
  std::unique_ptr<Bitmap> bitmap;
  try {
    bitmap = std::make_unique<Bitmap>(width, height, bitsPerPixel == 1);
  } catch (const std::bad_alloc&) {
    return 0;  // out of memory is a failed creation, as in Windows
  }
  if (bits) {
    if (bitsPerPixel == 1) {
      // Rows of bits, most significant bit first, each row padded to a 16-bit word.
      const auto* bytes = static_cast<const BYTE*>(bits);
      const int stride = (width + 15) / 16 * 2;
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
          const bool set = bytes[y * stride + x / 8] & (0x80 >> (x % 8));
          bitmap->surface.SetPixel(x, y, set ? 0xFFFFFFFFu : 0xFF000000u);
        }
    } else {
      const auto* pixels = static_cast<const uint32_t*>(bits);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
          bitmap->surface.SetPixel(x, y, 0xFF000000u | pixels[y * width + x]);
    }
  }
  return GdiTable().Add(std::move(bitmap));
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) {
  DeviceContext* context = FindDC(dc);
  if (!context) return 0;
  // As in Windows: compatible with a memory DC that still holds its first bitmap means
  // monochrome.
  // The bitmap takes the DC's scale, so that what is composed in it keeps the device's
  // resolution.
  const int scale = context->Target().Scale();
  if ((long long)width * height * scale * scale > kMaxBitmapPixels) return 0;
  const HBITMAP bitmap = CreateBitmap(width, height, 1, context->IsMonochrome() ? 1 : 32, nullptr);
  Bitmap* made = FindBitmap(bitmap);
  if (made && scale > 1)
    made->surface.ResizeLogical(width, height, scale, made->monochrome ? 0xFFFFFFFFu : 0xFF000000u);
  return bitmap;
}

HFONT WINAPI CreateFontIndirect(const LOGFONT* font) {
  if (!font) return 0;
  LOGFONT copy = *font;
  copy.lfFaceName[LF_FACESIZE - 1] = '\0';
  return GdiTable().Add(std::make_unique<Font>(copy));
}

HFONT WINAPI CreateFont(int height, int width, int escapement, int orientation, int weight,
                        BYTE italic, BYTE underline, BYTE strikeOut, BYTE charSet,
                        BYTE outPrecision, BYTE clipPrecision, BYTE quality, BYTE pitchAndFamily,
                        LPCSTR faceName) {
  LOGFONT font{height,    width,   escapement,   orientation,   weight,  italic,         underline,
               strikeOut, charSet, outPrecision, clipPrecision, quality, pitchAndFamily, {}};
  if (faceName) std::strncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
  return CreateFontIndirect(&font);
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
  DeviceContext* context = FindDC(dc);
  return context ? context->Select(object) : 0;
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
  GdiObject* found = GdiTable().Find(object);
  // DCs go through DeleteDC; stock objects are never freed; an object still selected
  // into a DC is refused rather than leaving the DC drawing with a dangling handle.
  if (!found || found->Kind() == GdiKind::kDC || found->IsStock() || found->Selections() > 0)
    return FALSE;
  GdiTable().Remove(object);
  return TRUE;
}

int WINAPI GetObject(HGDIOBJ object, int size, void* buffer) {
  GdiObject* found = GdiTable().Find(object);
  if (!found) return 0;
  auto copyOut = [&](const auto& value) {
    const int needed = int(sizeof(value));
    if (!buffer) return needed;
    const int copied = std::min(std::max(size, 0), needed);
    std::memcpy(buffer, &value, std::size_t(copied));
    return copied;
  };
  switch (found->Kind()) {
    case GdiKind::kBitmap: {
      const auto& bitmap = static_cast<const Bitmap&>(*found);
      const int bits = bitmap.monochrome ? 1 : 32;
      const int width = bitmap.surface.LogicalWidth();
      BITMAP info{
          0,          width,  bitmap.surface.LogicalHeight(), (width * bits + 15) / 16 * 2, 1,
          BYTE(bits), nullptr};
      return copyOut(info);
    }
    case GdiKind::kPen: {
      const auto& pen = static_cast<const Pen&>(*found);
      return copyOut(LOGPEN{UINT(pen.style), POINT{pen.width, 0}, pen.color});
    }
    case GdiKind::kBrush: {
      const auto& brush = static_cast<const Brush&>(*found);
      return copyOut(LOGBRUSH{UINT(brush.hollow ? BS_NULL : BS_SOLID), brush.color, 0});
    }
    case GdiKind::kFont:
      return copyOut(static_cast<const Font&>(*found).logFont);
    case GdiKind::kDC:
      return 0;
  }
  return 0;
}

std::size_t w16::LiveGdiObjectCount() {
  std::size_t count = 0;
  GdiTable().ForEach([&](uint16_t, const GdiObject& object) { count += !object.IsStock(); });
  return count;
}
