// Reads XPM images: the program's bitmaps, icons and cursors are XPM text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <w16/types.h>

namespace w16 {

struct XpmImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0xAARRGGBB, row-major; "None" is 0 (fully transparent)
  std::optional<POINT> hotSpot;  // the optional x_hotspot y_hotspot of the values line
};

// Limits that keep a hostile file from asking for unbounded memory.
inline constexpr int kXpmMaxSide = 4096;
inline constexpr int kXpmMaxColors = 65536;
inline constexpr int kXpmMaxCharsPerPixel = 4;

// The image of XPM text in its C form (a declaration of an array of string literals,
// with comments); nullopt for anything malformed.
std::optional<XpmImage> ParseXpm(std::string_view text);

// The same from the strings themselves: values, colours, then pixel rows.
std::optional<XpmImage> ParseXpmStrings(const std::vector<std::string_view>& strings);

}  // namespace w16
