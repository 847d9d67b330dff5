// A decoded picture: 0xAARRGGBB pixels (straight alpha), row-major, top row first.
#pragma once

#include <cstdint>
#include <vector>

#include "gdi/Icons.h"

namespace w16 {

struct ArgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// The picture resampled to width x height by averaging the source area under each target
// pixel (weighted by alpha, so transparent pixels do not darken the edges).
ArgbImage ScaleArgbImage(const ArgbImage& source, int width, int height);

// The picture for an icon of size x size pixels: as it is when it is a square of at least
// 32 pixels that size is a whole multiple of (drawing repeats its pixels, without blur),
// else resampled to the size.
ArgbImage FittedImage(const ArgbImage& source, int size);

}  // namespace w16
