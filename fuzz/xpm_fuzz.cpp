// Feeds arbitrary text to the XPM reader: it must refuse or read, never crash or overrun.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gdi/Xpm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto image = w16::ParseXpm(text)) {
    // A read image is whole: one pixel per cell, hot spot inside.
    if (image->pixels.size() != std::size_t(image->width) * std::size_t(image->height))
      __builtin_trap();
    if (image->hotSpot && (image->hotSpot->x >= image->width || image->hotSpot->y >= image->height))
      __builtin_trap();
  }
  return 0;
}
