// The table of icons and cursors, their destruction and DrawIcon.
#include <memory>

#include "gdi/DeviceContext.h"
#include "gdi/GdiObjectCount.h"
#include "gdi/Icons.h"
#include "gdi/Paint.h"
#include "kernel/HandleTable.h"

namespace w16 {
namespace {

HandleTable<IconImage>& Table() {
  static auto* table =
      new HandleTable<IconImage>(handle_range::kIconFirst, handle_range::kIconLast);
  return *table;
}

HICON Add(const uint32_t* pixels, int size, bool cursor, POINT hotSpot) {
  if (!pixels || size <= 0) return 0;
  auto image = std::make_unique<IconImage>();
  image->size = size;
  image->pixels.assign(pixels, pixels + std::size_t(size) * size);
  image->cursor = cursor;
  image->hotSpot = hotSpot;
  return Table().Add(std::move(image));
}

// Frees an icon or cursor of the given sort that the program made; shared ones stay.
BOOL Destroy(HICON handle, bool cursor) {
  const IconImage* image = Table().Find(handle);
  if (!image || image->cursor != cursor || image->shared) return FALSE;
  Table().Remove(handle);
  return TRUE;
}

uint32_t Blend(uint32_t over, uint32_t under) {
  const uint32_t alpha = over >> 24;
  if (alpha == 0xFF) return over;
  if (alpha == 0) return under;
  uint32_t out = 0xFF000000u;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t a = (over >> shift) & 0xFF, b = (under >> shift) & 0xFF;
    out |= ((a * alpha + b * (255 - alpha) + 127) / 255) << shift;
  }
  return out;
}

}  // namespace

HICON CreateIconFromArgb(const uint32_t* pixels, int size) {
  return Add(pixels, size, false, POINT{0, 0});
}

HCURSOR CreateCursorFromArgb(const uint32_t* pixels, POINT hotSpot) {
  return Add(pixels, kIconSize, true, hotSpot);
}

std::vector<uint32_t> ImagePixelsAt(const IconImage& image, int size) {
  if (size == image.size) return image.pixels;
  std::vector<uint32_t> out(std::size_t(size) * size);
  for (int y = 0; y < size; ++y) {
    const uint32_t* row = image.pixels.data() + std::size_t(y * image.size / size) * image.size;
    for (int x = 0; x < size; ++x) out[std::size_t(y) * size + x] = row[x * image.size / size];
  }
  return out;
}

const IconImage* IconImageOf(HICON icon) {
  return Table().Find(icon);
}

HICON AddSharedIcon(const IconImage& image) {
  auto copy = std::make_unique<IconImage>(image);
  copy->shared = true;
  return Table().Add(std::move(copy));
}

std::size_t LiveIconCount() {
  std::size_t count = 0;
  Table().ForEach([&](uint16_t, const IconImage& image) { count += !image.shared; });
  return count;
}

}  // namespace w16

using namespace w16;

BOOL WINAPI DestroyIcon(HICON icon) {
  return Destroy(icon, false);
}
BOOL WINAPI DestroyCursor(HCURSOR cursor) {
  return Destroy(cursor, true);
}

BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon) {
  DeviceContext* context = FindDC(dc);
  const IconImage* image = IconImageOf(icon);
  if (!context || !image) return FALSE;
  Surface& target = context->Target();
  const POINT origin = context->Origin();
  const int scale = target.Scale(), size = kIconSize * scale;
  const RECT device = Scaled(
      RECT{x + origin.x, y + origin.y, x + origin.x + kIconSize, y + origin.y + kIconSize}, scale);
  const bool monochrome = context->IsMonochrome();
  // An image of another size than the device's is scaled from the nearest pixel, never
  // blurred.
  const std::vector<uint32_t> scaled =
      image->size == size ? std::vector<uint32_t>() : ImagePixelsAt(*image, size);
  const uint32_t* pixels = scaled.empty() ? image->pixels.data() : scaled.data();
  ForEachClippedDevice(*context, device, [&](const RECT& piece) {
    for (int py = piece.top; py < piece.bottom; ++py) {
      const uint32_t* source = pixels + std::size_t(py - device.top) * size;
      uint32_t* row = target.Row(py);
      for (int px = piece.left; px < piece.right; ++px) {
        const uint32_t blended = Blend(source[px - device.left], row[px]);
        row[px] = monochrome ? MonochromeOf(blended) : blended;
      }
    }
  });
  return TRUE;
}
