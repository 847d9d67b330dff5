// Drawing SVG icons with librsvg, which is loaded when the first SVG must be drawn: a bar
// whose icons are all bitmaps never loads it, in start-up time or in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "shell/ArgbImage.h"

namespace w16 {

class SvgRenderer {
 public:
  // The picture of an SVG document drawn into width x height pixels; nothing when the
  // document cannot be read or librsvg is not installed.
  static std::optional<ArgbImage> Render(const std::vector<uint8_t>& svg, int width, int height);

  // Whether librsvg has been loaded in this process.
  static bool Loaded();
  // How many documents this process has drawn.
  static std::size_t DocumentsDrawn();

 private:
  struct Library;
  static const Library* Load();
};

// True when the bytes look like an SVG document.
bool LooksLikeSvg(const std::vector<uint8_t>& bytes);

}  // namespace w16
