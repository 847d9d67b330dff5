// LoadBitmap, LoadIcon and LoadCursor: the program's XPM resources and the stock images.
#include <map>
#include <memory>

#include "gdi/GdiHandles.h"
#include "gdi/Icons.h"
#include "gdi/ResourceRegistry.h"
#include "gdi/StockImages.h"

using namespace w16;

namespace {

// An icon or cursor image from an XPM: exactly 32 × 32 pixels.
std::optional<IconImage> IconFromXpm(const std::optional<XpmImage>& xpm, bool cursor) {
  if (!xpm || xpm->width != kIconSize || xpm->height != kIconSize) return std::nullopt;
  IconImage image;
  std::copy(xpm->pixels.begin(), xpm->pixels.end(), image.pixels.begin());
  image.cursor = cursor;
  image.hotSpot = xpm->hotSpot.value_or(POINT{0, 0});
  return image;
}

// Stock icons and cursors are made once, at their first load, and shared.
HICON LoadStock(bool cursor, LPCSTR name) {
  if (!IS_INTRESOURCE(name)) return 0;
  static auto* loaded = new std::map<std::pair<bool, WORD>, HICON>;
  const WORD id = WORD(uintptr_t(name));
  HICON& handle = (*loaded)[{cursor, id}];
  if (!handle) {
    static const bool registered = (RegisterStockImages(), true);
    (void)registered;
    const ResourceType type = cursor ? ResourceType::kCursor : ResourceType::kIcon;
    const auto xpm = FindResourceImage(type, MAKEINTRESOURCE(id), ResourceOwner::kSystem);
    if (auto image = IconFromXpm(xpm, cursor)) handle = AddSharedIcon(*image);
  }
  return handle;
}

// "#123" names the resource number 123, as in Windows.
LPCSTR NumberedName(LPCSTR name) {
  if (IS_INTRESOURCE(name) || name[0] != '#') return name;
  unsigned id = 0;
  for (const char* c = name + 1; *c; ++c) {
    if (*c < '0' || *c > '9' || id > 0xFFFF) return name;
    id = id * 10 + unsigned(*c - '0');
  }
  return id <= 0xFFFF ? MAKEINTRESOURCE(id) : name;
}

HICON LoadShared(ResourceType type, LPCSTR name) {
  name = NumberedName(name);
  if (HICON shared = SharedIconOf(type, name)) return shared;
  auto image = IconFromXpm(FindResourceImage(type, name), type == ResourceType::kCursor);
  if (!image) return 0;
  const HICON handle = AddSharedIcon(*image);
  SetSharedIcon(type, name, handle);
  return handle;
}

}  // namespace

HBITMAP WINAPI LoadBitmap(HINSTANCE instance, LPCSTR name) {
  if (!instance || !name) return 0;  // the display driver's own bitmaps are not provided
  const auto xpm = FindResourceImage(ResourceType::kBitmap, NumberedName(name));
  if (!xpm) return 0;
  auto bitmap = std::make_unique<Bitmap>(xpm->width, xpm->height, false);
  for (int y = 0; y < xpm->height; ++y)
    for (int x = 0; x < xpm->width; ++x)
      bitmap->surface.SetPixel(x, y, 0xFF000000u | xpm->pixels[std::size_t(y) * xpm->width + x]);
  return GdiTable().Add(std::move(bitmap));
}

HICON WINAPI LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (!name) return 0;
  return instance ? LoadShared(ResourceType::kIcon, name) : LoadStock(false, name);
}

HCURSOR WINAPI LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (!name) return 0;
  return instance ? LoadShared(ResourceType::kCursor, name) : LoadStock(true, name);
}
