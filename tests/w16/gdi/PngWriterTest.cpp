// Screenshots: a surface written as PNG reads back pixel for pixel.
#include <w16/surface.h>

#include <gtest/gtest.h>
#include <png.h>

#include <vector>

#include "support/TempDir.h"

namespace {

TEST(WritePng, WritesRgbaThatReadsBackExactly) {
  w16::Surface surface(3, 2, 0xFFC0C0C0u);
  surface.SetPixel(0, 0, 0xFFFF0000u);
  // An alpha of 0x80 shows that transparency is stored as it is, neither dropped nor multiplied
  // into the blue.
  surface.SetPixel(2, 1, 0x800000FFu);
  TempDir dir;
  const std::string path = dir / "shot.png";
  ASSERT_TRUE(w16::WritePng(surface, path));

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  std::vector<uint32_t> pixels(image.width * image.height);
  // A row stride of 0 asks libpng for tightly packed rows, so pixel (x, y) lands at y * 3 + x and
  // (2, 1) is read from index 5.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  EXPECT_EQ(pixels[0], 0xFFFF0000u);
  EXPECT_EQ(pixels[1], 0xFFC0C0C0u);
  EXPECT_EQ(pixels[5], 0x800000FFu);
}

TEST(WritePng, FailsForAnEmptySurfaceOrAnUnwritablePath) {
  TempDir dir;
  EXPECT_FALSE(w16::WritePng(w16::Surface(), dir / "empty.png"));
  // The parent directories do not exist, and WritePng has to report that rather than succeed.
  EXPECT_FALSE(w16::WritePng(w16::Surface(2, 2), dir / "missing/dir/shot.png"));
}

}  // namespace
