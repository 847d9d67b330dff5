/*
 * Feeds DecodeIco icon files assembled in memory by IcoBytes and looks at the picture it returns.
 * Some tests compare single pixels to check orientation, colour and transparency; others put
 * several images in a file and tell from the size or a pixel which one was chosen. The malformed
 * cases overwrite bytes of a good file at fixed offsets, so they depend on the exact layout the
 * fixtures write.
 */
#include "shell/IcoDecoder.h"

#include <gtest/gtest.h>

#include <functional>

#include "IconFixtures.h"

namespace {

using shell_test::IcoBytes;
using shell_test::IcoImage;
using shell_test::Picture;

// Pixels are 0xAARRGGBB, so both colours are opaque.
constexpr uint32_t kBlue = 0xFF0000FF, kRed = 0xFFFF0000;
// The file header takes 6 bytes and one directory entry 16, so the image starts at 6 + 16 = 22.
constexpr std::size_t kEntryAt = 6, kImageAt = 22;  // of a file with one image

// Blue with a red top-left pixel and a transparent bottom-right pixel.
w16::ArgbImage Marked(int size) {
  // The last pixel loses its alpha but keeps blue underneath. The palette therefore stays at two
  // colours, which is as many as a 1-bit image can hold.
  w16::ArgbImage picture = Picture(size, size, kBlue, kRed);
  picture.pixels.back() = kBlue & 0x00FFFFFF;
  return picture;
}

// Rows run from the top down without padding. x and y must lie inside the image; nothing is
// checked here.
uint32_t At(const w16::ArgbImage& image, int x, int y) {
  return image.pixels[y * image.width + x];
}

TEST(IcoDecoder, DecodesEveryBitmapDepthUprightWithItsMask) {
  for (int bitCount : {1, 4, 8, 24, 32}) {
    SCOPED_TRACE(bitCount);
    const auto image = w16::DecodeIco(IcoBytes({{Marked(32), bitCount}}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 32);
    EXPECT_EQ(image->height, 32);
    // Bitmap rows are stored bottom first, so red at the top left shows that the decoder turned
    // them round.
    EXPECT_EQ(At(*image, 0, 0), kRed);
    EXPECT_EQ(At(*image, 5, 5), kBlue);
    // Below 32 bits the transparency can come from the mask alone. The colour beneath is not
    // compared.
    EXPECT_EQ(At(*image, 31, 31) >> 24, 0u);
  }
}

TEST(IcoDecoder, KeepsPartialAlphaOfThirtyTwoBitImages) {
  w16::ArgbImage picture = Marked(32);
  picture.pixels[1] = 0x80123456;
  const auto image = w16::DecodeIco(IcoBytes({{picture, 32}}));
  ASSERT_TRUE(image);
  EXPECT_EQ(At(*image, 1, 0), 0x80123456u);
}

TEST(IcoDecoder, ThirtyTwoBitImageWithoutAlphaTakesTheMask) {
  std::vector<uint8_t> file = IcoBytes({{Marked(32), 32}});
  // Clears each pixel's alpha byte: 22 + 40 bytes of info header, then 4 bytes per pixel with
  // alpha last, so the first is at 65. The mask rows stay as they were and must now decide what is
  // visible.
  for (std::size_t pixel = 0; pixel < 32 * 32; ++pixel) file[kImageAt + 40 + 4 * pixel + 3] = 0;
  const auto image = w16::DecodeIco(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(At(*image, 0, 0), kRed);
  EXPECT_EQ(At(*image, 31, 31) >> 24, 0u);
}

TEST(IcoDecoder, DecodesPngImages) {
  const auto image = w16::DecodeIco(IcoBytes({{Marked(48), 0}}));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 48);
  EXPECT_EQ(At(*image, 0, 0), kRed);
}

TEST(IcoDecoder, PrefersThirtyTwoThenNearestLargerThenSmaller) {
  struct Case {
    std::vector<int> sizes;
    int chosen;
  };
  // With {16, 64, 48} there is no 32, so the nearest larger size, 48, wins over 64. With {16, 24}
  // nothing is larger, and 24 is the nearest below.
  const Case cases[] = {{{16, 32, 48}, 32}, {{48, 16, 32}, 32}, {{16, 64, 48}, 48},
                        {{16, 24}, 24},     {{16, 256}, 256},   {{8}, 8}};
  for (const Case& c : cases) {
    std::vector<IcoImage> images;
    // The 256 image is stored as a PNG, and its size byte in the directory is 0. Reading that as a
    // tiny image would make {16, 256} choose 16.
    for (int size : c.sizes) images.push_back({Marked(size), size == 256 ? 0 : 8});
    const auto image = w16::DecodeIco(IcoBytes(images));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, c.chosen) << "sizes starting " << c.sizes.front();
  }
}

TEST(IcoDecoder, PrefersDeeperColourAmongEqualSizes) {
  w16::ArgbImage deep = Marked(32);
  deep.pixels[1] = 0x80123456;  // only the 32-bit image can hold this
  // The 4-bit image comes first, so taking the first image of the right size would fail the test.
  const auto image = w16::DecodeIco(IcoBytes({{Marked(32), 4}, {deep, 32}}));
  ASSERT_TRUE(image);
  EXPECT_EQ(At(*image, 1, 0), 0x80123456u);
}

TEST(IcoDecoder, PassesOverAnImageThatDoesNotDecode) {
  std::vector<uint8_t> file = IcoBytes({{Marked(32), 4}, {Marked(16), 4}});
  // With two directory entries the data starts at 6 + 32 = 38. Byte 14 of the info header is the
  // bit count, and 7 is not a valid one; the preferred 32-pixel image then fails and the 16-pixel
  // one must be returned.
  const std::size_t firstImage = 6 + 2 * 16;
  file[firstImage + 14] = 7;  // bits per pixel
  const auto image = w16::DecodeIco(file);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 16);
}

TEST(IcoDecoder, RefusesMalformedFiles) {
  // Overwrites four bytes in place, low byte first as the format stores them.
  auto put32 = [](std::vector<uint8_t>& f, std::size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) f[at + i] = uint8_t(v >> (8 * i));
  };
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  // Within the directory entry, offset 8 is the image's length and 12 its position. Within the
  // info header, 4 is the width, 8 the doubled height, 14 the bit count, 16 the compression and 32
  // the number of colours. A table of 256 colours needs 1024 bytes, but the whole image has 40 + 8
  // + 512 + 128 = 688.
  const Case cases[] = {
      {"empty", [](auto& f) { f.clear(); }},
      {"header cut", [](auto& f) { f.resize(5); }},
      {"directory cut", [](auto& f) { f.resize(kEntryAt + 10); }},
      {"reserved word set", [](auto& f) { f[0] = 1; }},
      {"cursor file", [](auto& f) { f[2] = 2; }},
      {"no images", [](auto& f) { f[4] = 0; }},
      {"image beyond the end", [&](auto& f) { put32(f, kEntryAt + 12, uint32_t(f.size())); }},
      {"image length past the end", [&](auto& f) { put32(f, kEntryAt + 8, 0xFFFFFFF0u); }},
      {"image length zero", [&](auto& f) { put32(f, kEntryAt + 8, 0); }},
      {"offset wraps", [&](auto& f) { put32(f, kEntryAt + 12, 0xFFFFFFFFu); }},
      {"bitmap cut", [](auto& f) { f.resize(f.size() - 1); }},
      {"info header size huge", [&](auto& f) { put32(f, kImageAt, 100000); }},
      {"info header size small", [&](auto& f) { put32(f, kImageAt, 12); }},
      {"width zero", [&](auto& f) { put32(f, kImageAt + 4, 0); }},
      {"width huge", [&](auto& f) { put32(f, kImageAt + 4, 100000); }},
      {"height negative", [&](auto& f) { put32(f, kImageAt + 8, uint32_t(-64)); }},
      {"height huge", [&](auto& f) { put32(f, kImageAt + 8, 0x7FFFFFFF); }},
      {"compressed", [&](auto& f) { put32(f, kImageAt + 16, 1); }},
      {"odd bit count", [](auto& f) { f[kImageAt + 14] = 7; }},
      {"colour table too long", [&](auto& f) { put32(f, kImageAt + 32, 1000); }},
      {"colour table past the end", [&](auto& f) { put32(f, kImageAt + 32, 256); }},
  };
  // A single image leaves the decoder nothing to fall back on, and decoding it undamaged first
  // shows that the later refusals come from the damage.
  const std::vector<uint8_t> good = IcoBytes({{Marked(32), 4}});
  ASSERT_TRUE(w16::DecodeIco(good));
  for (const Case& c : cases) {
    std::vector<uint8_t> file = good;
    c.damage(file);
    EXPECT_FALSE(w16::DecodeIco(file)) << c.name;
  }
}

}  // namespace
