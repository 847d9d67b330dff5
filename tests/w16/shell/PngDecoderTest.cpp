#include "shell/PngDecoder.h"

#include <gtest/gtest.h>

#include "IconFixtures.h"

namespace {

TEST(PngDecoder, DecodesColourAndAlpha) {
  w16::ArgbImage picture = shell_test::Picture(20, 10, 0xFF00FF00, 0xFFFF0000);
  picture.pixels[1] = 0x40102030;
  const auto image = w16::DecodePng(shell_test::PngBytes(picture));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 20);
  EXPECT_EQ(image->height, 10);
  EXPECT_EQ(image->pixels[0], 0xFFFF0000u);
  EXPECT_EQ(image->pixels[1], 0x40102030u);
  EXPECT_EQ(image->pixels[25], 0xFF00FF00u);
}

TEST(PngDecoder, RefusesDamagedAndOversizedPictures) {
  const std::vector<uint8_t> good =
      shell_test::PngBytes(shell_test::Picture(8, 8, 0xFF000000, 0xFFFFFFFF));
  std::vector<uint8_t> cut(good.begin(), good.begin() + good.size() / 2);
  std::vector<uint8_t> noSignature = good;
  noSignature[1] = 'X';
  std::vector<uint8_t> badCrc = good;
  badCrc[30] ^= 0xFF;  // inside the header chunk
  std::vector<uint8_t> huge = good;
  huge[16] = 0x01;  // width 0x01000008
  for (const auto& bytes : {cut, noSignature, badCrc, huge, std::vector<uint8_t>{}}) {
    EXPECT_FALSE(w16::DecodePng(bytes));
  }
}

}  // namespace
