// The icons of a file of any content, under the names that choose how it is read (an icon
// file, a PNG, an XPM, a Windows program, a desktop entry, none): the format sniffing and
// the scaling to 32 x 32, and the SVG sniffing of the first kilobyte. No SVG is drawn here:
// drawing is librsvg's, sniffing is ours.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzTree.h"
#include "shell/ArgbImage.h"
#include "shell/FileIcons.h"
#include "shell/SvgRenderer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string& tree = fuzz::Tree();
  const std::vector<uint8_t> bytes(data + 1, data + size);
  w16::LooksLikeSvg(bytes);
  static const char* const kNames[] = {"icon.ico", "icon.png",      "icon.xpm",
                                       "PROG.EXE", "entry.desktop", "plain"};
  const std::string path = tree + "/" + kNames[data[0] % 6];
  fuzz::WriteFile(path, std::string(bytes.begin(), bytes.end()));
  const w16::FileIcons icons(path);
  fuzz::Check(icons.Count() <= w16::FileIcons::kMostIcons);
  for (std::size_t i = 0; i < icons.Count() && i < 4; ++i) {
    if (const auto icon = icons.Icon(i))
      fuzz::Check(icon->width == 32 && icon->height == 32 && icon->pixels.size() == 32 * 32);
  }
  unlink(path.c_str());
  // Scaling a picture of any size in either direction.
  const int width = 1 + data[0] % 97, height = 1 + (size % 89);
  w16::ArgbImage picture{width, height, std::vector<uint32_t>(std::size_t(width) * height)};
  for (std::size_t i = 0; i < picture.pixels.size() && i < bytes.size(); ++i)
    picture.pixels[i] = bytes[i] * 0x01010101u;
  const w16::ArgbImage scaled = w16::ScaleArgbImage(picture, 32, 32);
  fuzz::Check(scaled.pixels.size() == 32 * 32);
  return 0;
}
