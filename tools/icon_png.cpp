// Makes the desktop's program icons from an XPM picture: the build makes them from the same
// XPM as the program's own APPICON, so the picture has one source.
//
//   icon_png INPUT.xpm OUTPUT.png [SIZE]    a PNG of SIZE x SIZE pixels (the picture's own
//                                          size by default)
//   icon_png INPUT.xpm OUTPUT.svg           a scalable picture: one square per pixel
//
// Each output pixel averages the part of the picture it covers, so a size that is a whole
// multiple of the picture's repeats its pixels exactly and a smaller one keeps every line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include <w16/surface.h>
#include "gdi/Xpm.h"

namespace {

// The pixel at (x, y) of a size x size copy of the picture, averaged by covered area and
// weighted by alpha.
uint32_t Resampled(const w16::XpmImage& image, int size, int x, int y) {
  const double scaleX = double(image.width) / size, scaleY = double(image.height) / size;
  const double left = x * scaleX, right = (x + 1) * scaleX;
  const double top = y * scaleY, bottom = (y + 1) * scaleY;
  double sum[4] = {0, 0, 0, 0}, area = 0;
  for (int sy = int(top); sy < image.height && sy < bottom; ++sy) {
    const double h = std::min<double>(sy + 1, bottom) - std::max<double>(sy, top);
    for (int sx = int(left); sx < image.width && sx < right; ++sx) {
      const double w = std::min<double>(sx + 1, right) - std::max<double>(sx, left);
      const uint32_t p = image.pixels[std::size_t(sy) * image.width + sx];
      const double a = (p >> 24) / 255.0, cover = w * h;
      sum[0] += a * cover;
      for (int c = 1; c < 4; ++c) sum[c] += ((p >> (24 - 8 * c)) & 0xFF) * a * cover;
      area += cover;
    }
  }
  if (sum[0] <= 0 || area <= 0) return 0;
  uint32_t out = uint32_t(sum[0] / area * 255 + 0.5) << 24;
  for (int c = 1; c < 4; ++c) out |= uint32_t(sum[c] / sum[0] + 0.5) << (24 - 8 * c);
  return out;
}

bool WriteScaledPng(const w16::XpmImage& image, int size, const char* path) {
  w16::Surface surface(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) surface.SetPixel(x, y, Resampled(image, size, x, y));
  return w16::WritePng(surface, path);
}

// Squares of the opaque pixels, each row's runs of one colour joined into one rectangle.
bool WriteSvg(const w16::XpmImage& image, const char* path) {
  std::ofstream out(path);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << image.width << "\" height=\""
      << image.height << "\" viewBox=\"0 0 " << image.width << " " << image.height
      << "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width;) {
      const uint32_t p = image.pixels[std::size_t(y) * image.width + x];
      int run = 1;
      while (x + run < image.width && image.pixels[std::size_t(y) * image.width + x + run] == p)
        ++run;
      if (p >> 24) {
        char colour[8];
        std::snprintf(colour, sizeof colour, "#%06X", p & 0xFFFFFFu);
        out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << run
            << "\" height=\"1\" fill=\"" << colour << "\"/>\n";
      }
      x += run;
    }
  }
  out << "</svg>\n";
  return bool(out);
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: icon_png INPUT.xpm OUTPUT.png [SIZE] | INPUT.xpm OUTPUT.svg\n");
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(input), {});
  const auto image = w16::ParseXpm(text);
  if (!image) {
    std::fprintf(stderr, "icon_png: %s is not a readable XPM picture\n", argv[1]);
    return 1;
  }
  const std::string output = argv[2];
  const int size = argc == 4 ? std::atoi(argv[3]) : image->width;
  if (size < 1 || size > 1024) {
    std::fprintf(stderr, "icon_png: the size must be 1 to 1024 pixels\n");
    return 2;
  }
  const bool written =
      EndsWith(output, ".svg") ? WriteSvg(*image, argv[2]) : WriteScaledPng(*image, size, argv[2]);
  if (!written) {
    std::fprintf(stderr, "icon_png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
