#include "shell/ArgbImage.h"

#include <algorithm>

namespace w16 {

namespace {

// One target pixel: the box average of the source rectangle [x0, x1) x [y0, y1) in source
// pixel units, fractional at its edges.
uint32_t AverageArea(const ArgbImage& source, double x0, double x1, double y0, double y1) {
  double sum[4] = {0, 0, 0, 0};  // alpha-weighted R, G, B, and alpha
  double area = 0;
  for (int y = int(y0); y < source.height && y < y1; ++y) {
    const double h = std::min<double>(y + 1, y1) - std::max<double>(y, y0);
    if (h <= 0) continue;
    for (int x = int(x0); x < source.width && x < x1; ++x) {
      const double w = std::min<double>(x + 1, x1) - std::max<double>(x, x0);
      if (w <= 0) continue;
      const uint32_t p = source.pixels[std::size_t(y) * source.width + x];
      const double a = (p >> 24) / 255.0;
      const double weight = w * h;
      sum[0] += ((p >> 16) & 0xFF) * a * weight;
      sum[1] += ((p >> 8) & 0xFF) * a * weight;
      sum[2] += (p & 0xFF) * a * weight;
      sum[3] += a * weight;
      area += weight;
    }
  }
  if (area <= 0 || sum[3] <= 0) return 0;
  auto channel = [&](double v) { return uint32_t(std::clamp(v / sum[3] + 0.5, 0.0, 255.0)); };
  const uint32_t alpha = uint32_t(std::clamp(sum[3] / area * 255.0 + 0.5, 0.0, 255.0));
  return alpha << 24 | channel(sum[0]) << 16 | channel(sum[1]) << 8 | channel(sum[2]);
}

}  // namespace

ArgbImage ScaleArgbImage(const ArgbImage& source, int width, int height) {
  ArgbImage target{width, height, std::vector<uint32_t>(std::size_t(width) * height, 0)};
  if (source.width <= 0 || source.height <= 0) return target;
  if (source.width == width && source.height == height) return source;
  const double sx = double(source.width) / width;
  const double sy = double(source.height) / height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      target.pixels[std::size_t(y) * width + x] =
          AverageArea(source, x * sx, (x + 1) * sx, y * sy, (y + 1) * sy);
    }
  }
  return target;
}

ArgbImage FittedImage(const ArgbImage& source, int size) {
  if (source.width == source.height && source.width >= kIconSize && size % source.width == 0)
    return source;
  return ScaleArgbImage(source, size, size);
}

}  // namespace w16
