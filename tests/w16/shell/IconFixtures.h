// Small picture files made in the tests: PNG, icon files with bitmap or PNG images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/ArgbImage.h"

namespace shell_test {

// A picture of one colour, with a marker colour in its top-left pixel so that a flipped
// decode shows.
w16::ArgbImage Picture(int width, int height, uint32_t fill, uint32_t topLeft);

std::vector<uint8_t> PngBytes(const w16::ArgbImage& image);

// One image of an icon file: the picture stored as a bitmap of bitCount bits per pixel
// (fully transparent pixels go into the AND mask), or as a PNG when bitCount is 0.
struct IcoImage {
  w16::ArgbImage picture;
  int bitCount;
};
std::vector<uint8_t> IcoBytes(const std::vector<IcoImage>& images);

// The bitmap data of one image (info header, palette, colour rows, mask rows).
std::vector<uint8_t> BitmapBytes(const w16::ArgbImage& picture, int bitCount);

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
void WriteText(const std::string& path, const std::string& text);

}  // namespace shell_test
