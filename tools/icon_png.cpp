// Converts an XPM picture to PNG: the build makes the desktop's program icon from the same
// XPM as the program's own APPICON, so the picture has one source.
//
//   icon_png INPUT.xpm OUTPUT.png
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <w16/surface.h>
#include "gdi/Xpm.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: icon_png INPUT.xpm OUTPUT.png\n");
    return 2;
  }
  std::ifstream input(argv[1], std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(input), {});
  const auto image = w16::ParseXpm(text);
  if (!image) {
    std::fprintf(stderr, "icon_png: %s is not a readable XPM picture\n", argv[1]);
    return 1;
  }
  w16::Surface surface(image->width, image->height);
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      surface.SetPixel(x, y, image->pixels[std::size_t(y) * image->width + x]);
    }
  }
  if (!w16::WritePng(surface, argv[2])) {
    std::fprintf(stderr, "icon_png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
