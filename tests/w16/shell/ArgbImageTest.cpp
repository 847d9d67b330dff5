#include "shell/ArgbImage.h"

#include <gtest/gtest.h>

#include "IconFixtures.h"

namespace {

TEST(ArgbImage, HalvingAveragesEachTwoByTwoBlock) {
  w16::ArgbImage source{2, 2, {0xFFFF0000, 0xFF0000FF, 0xFFFF0000, 0xFF0000FF}};
  const w16::ArgbImage scaled = w16::ScaleArgbImage(source, 1, 1);
  EXPECT_EQ(scaled.pixels[0], 0xFF800080u);
}

TEST(ArgbImage, TransparentPixelsDoNotDarkenTheColour) {
  w16::ArgbImage source{2, 1, {0xFFFFFFFF, 0x00000000}};
  const w16::ArgbImage scaled = w16::ScaleArgbImage(source, 1, 1);
  EXPECT_EQ(scaled.pixels[0], 0x80FFFFFFu);
}

TEST(ArgbImage, DoublingRepeatsEachPixel) {
  w16::ArgbImage source{2, 1, {0xFFFF0000, 0xFF00FF00}};
  const w16::ArgbImage scaled = w16::ScaleArgbImage(source, 4, 2);
  EXPECT_EQ(scaled.pixels, (std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00,
                                                  0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00}));
}

TEST(ArgbImage, LargeIconsShrinkToIconSizeKeepingTheirLayout) {
  w16::ArgbImage source = shell_test::Picture(256, 256, 0xFF0000FF, 0xFF0000FF);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) source.pixels[y * 256 + x] = 0xFFFF0000;  // top-left quarter
  }
  const w16::ArgbImage icon = w16::ScaleArgbImage(source, w16::kIconSize, w16::kIconSize);
  EXPECT_EQ(icon.pixels[0], 0xFFFF0000u);
  EXPECT_EQ(icon.pixels[15 * 32 + 15], 0xFFFF0000u);
  EXPECT_EQ(icon.pixels[16 * 32 + 16], 0xFF0000FFu);
}

}  // namespace
