/*
 * Builds PNG, bitmap and icon data in memory and writes test files to disk. Pictures are
 * 0xAARRGGBB pixels from the top row down; IcoBytes encodes them through PngBytes or BitmapBytes
 * and then puts a header and directory in front. The multi-byte fields are stored low byte first,
 * while pixels are handed over or copied as they lie in memory, which gives the blue, green, red,
 * alpha order on a little-endian machine.
 */
#include "IconFixtures.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace shell_test {

namespace {

// Writes the low 16 bits and drops the rest: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

}  // namespace

// Needs a width and height of at least 1, since pixel 0 is written without a check.
w16::ArgbImage Picture(int width, int height, uint32_t fill, uint32_t topLeft) {
  w16::ArgbImage image{width, height, std::vector<uint32_t>(std::size_t(width) * height, fill)};
  image.pixels[0] = topLeft;
  return image;
}

std::vector<uint8_t> PngBytes(const w16::ArgbImage& image) {
  png_image png;
  // libpng expects the fields not set below, its opaque pointer among them, to be zero.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_BGRA;
  png_alloc_size_t size = 0;
  // With no buffer the call just reports the size needed; the second call does the writing. A row
  // stride of 0 means rows without gaps.
  if (!png_image_write_to_memory(&png, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) {
    throw std::runtime_error("png size");
  }
  std::vector<uint8_t> bytes(size);
  if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, image.pixels.data(), 0, nullptr)) {
    throw std::runtime_error("png write");
  }
  bytes.resize(size);
  return bytes;
}

// Up to 8 bits, the palette lists colours in order of first appearance and ignores alpha, so a
// transparent blue shares the entry of an opaque one. More than 2^bitCount colours throw.
std::vector<uint8_t> BitmapBytes(const w16::ArgbImage& picture, int bitCount) {
  const int w = picture.width, h = picture.height;
  std::vector<uint32_t> palette;
  if (bitCount <= 8) {
    for (uint32_t p : picture.pixels) {
      const uint32_t rgb = p & 0xFFFFFF;
      if (std::find(palette.begin(), palette.end(), rgb) == palette.end()) palette.push_back(rgb);
    }
    if (palette.size() > (1u << bitCount)) throw std::runtime_error("too many colours");
  }
  std::vector<uint8_t> out;
  Put32(out, 40);
  Put32(out, w);
  // The height counts the colour rows and the mask rows together: a 32-pixel picture stores 64.
  Put32(out, 2 * h);
  Put16(out, 1);
  Put16(out, bitCount);
  for (int i = 0; i < 6; ++i) Put32(out, 0);  // compression .. important colours
  if (bitCount <= 8) {
    const uint32_t used = uint32_t(palette.size());  // the colour table's length
    // Bytes 32 to 35 hold the colour count, written as zero just above. Two bytes are enough, as
    // the palette has at most 256 entries: 256 is stored as 0, 1.
    out[32] = uint8_t(used);
    out[33] = uint8_t(used >> 8);
    for (uint32_t rgb : palette) Put32(out, rgb);
  }
  // Rows are padded to a multiple of 4 bytes: 48 pixels at 1 bit give (48 + 31) / 32 * 4 = 8.
  const std::size_t stride = (std::size_t(w) * bitCount + 31) / 32 * 4;
  for (int y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = picture.pixels[std::size_t(y) * w + x];
      // The search cannot miss, because the palette was collected from these same pixels.
      const uint32_t index =
          bitCount <= 8
              ? uint32_t(std::find(palette.begin(), palette.end(), p & 0xFFFFFF) - palette.begin())
              : 0;
      switch (bitCount) {
        // The leftmost pixel takes the highest bit, and in the 4-bit case the high half of the
        // byte.
        case 1:
          row[x / 8] |= uint8_t(index << (7 - x % 8));
          break;
        case 4:
          row[x / 2] |= uint8_t(index << (x % 2 == 0 ? 4 : 0));
          break;
        case 8:
          row[x] = uint8_t(index);
          break;
        case 24:
          std::memcpy(&row[3 * x], &p, 3);
          break;
        default:
          std::memcpy(&row[4 * x], &p, 4);
          break;
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  const std::size_t maskStride = (std::size_t(w) + 31) / 32 * 4;
  for (int y = h - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskStride, 0);
    for (int x = 0; x < w; ++x) {
      // Just an alpha of exactly 0 sets the mask bit; a half-transparent pixel such as 0x80123456
      // stays unmasked.
      if ((picture.pixels[std::size_t(y) * w + x] >> 24) == 0)
        row[x / 8] |= uint8_t(0x80 >> (x % 8));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// The images are encoded first because the directory in front of them needs their lengths and
// positions.
std::vector<uint8_t> IcoBytes(const std::vector<IcoImage>& images) {
  std::vector<std::vector<uint8_t>> data;
  for (const IcoImage& image : images) {
    data.push_back(image.bitCount == 0 ? PngBytes(image.picture)
                                       : BitmapBytes(image.picture, image.bitCount));
  }
  std::vector<uint8_t> out;
  Put16(out, 0);
  Put16(out, 1);
  Put16(out, uint32_t(images.size()));
  // Data begins after the directory, at 6 + 16 * 2 = 38 for two images, and the images follow in
  // list order without gaps.
  uint32_t offset = 6 + 16 * uint32_t(images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const auto& picture = images[i].picture;
    // The field is one byte wide, and 0 stands for 256.
    out.push_back(uint8_t(picture.width >= 256 ? 0 : picture.width));
    out.push_back(uint8_t(picture.height >= 256 ? 0 : picture.height));
    out.push_back(0);
    out.push_back(0);
    Put16(out, 1);
    Put16(out, images[i].bitCount == 0 ? 32 : images[i].bitCount);
    Put32(out, uint32_t(data[i].size()));
    Put32(out, offset);
    offset += uint32_t(data[i].size());
  }
  for (const auto& bytes : data) out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The temporary stream closes at the end of the statement, so the file is complete on return. An
  // existing file is replaced.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

void WriteText(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace shell_test
