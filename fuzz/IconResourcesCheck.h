// What every reader of icon resources must keep, whatever bytes it read: each group and
// icon lies inside the input, and each group decodes to a whole picture or is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/IconGroup.h"

inline void CheckIconResources(const w16::IconResources& icons, const uint8_t* data, size_t size) {
  const auto inside = [&](std::span<const uint8_t> part) {
    return part.empty() || (part.data() >= data && part.data() + part.size() <= data + size);
  };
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
}
