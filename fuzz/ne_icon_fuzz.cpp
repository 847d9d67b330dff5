// 16-bit Windows programs and libraries (NE) from anywhere on disk: any bytes must give icon
// resources inside the input whose groups decode or are refused, never a crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/NeIconReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto inside = [&](std::span<const uint8_t> part) {
    return part.empty() || (part.data() >= data && part.data() + part.size() <= data + size);
  };
  const w16::IconResources icons = w16::ReadNeIcons(std::span<const uint8_t>(data, size));
  for (const auto& group : icons.groups) {
    if (!inside(group)) __builtin_trap();
  }
  for (const auto& [id, icon] : icons.icons) {
    if (!inside(icon)) __builtin_trap();
  }
  for (std::size_t i = 0; i < icons.groups.size(); ++i) {
    const auto image = w16::DecodeIconGroup(icons, i);
    if (image && image->pixels.size() != std::size_t(image->width) * image->height)
      __builtin_trap();
  }
  return 0;
}
