// BitBlt between DCs: clipping, overlap, raster operations and monochrome conversion.
#include "PixelCanvas.h"

namespace {

// A memory DC holding a new bitmap filled with one colour; frees both at the end.
class MemoryBitmap {
 public:
  MemoryBitmap(int width, int height, COLORREF fill, int bits = 32)
      : dc_(CreateCompatibleDC(0)), bitmap_(CreateBitmap(width, height, 1, bits, nullptr)) {
    old_ = SelectObject(dc_, bitmap_);
    HBRUSH brush = CreateSolidBrush(fill);
    const RECT all{0, 0, width, height};
    FillRect(dc_, &all, brush);
    DeleteObject(brush);
  }
  ~MemoryBitmap() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  HDC dc() const { return dc_; }
  const w16::Surface& surface() const { return *w16::SurfaceOfBitmap(bitmap_); }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
};

TEST(BitBlt, CopiesBetweenMemoryDCsClippedToSourceAndDestination) {
  MemoryBitmap source(10, 10, RGB(255, 0, 0));
  MemoryBitmap dest(20, 20, RGB(255, 255, 255));
  // Starts 6 pixels into a 10-pixel source: only 4 columns exist to copy.
  EXPECT_TRUE(BitBlt(dest.dc(), 2, 3, 8, 5, source.dc(), 6, 0, SRCCOPY));
  EXPECT_EQ(PixelCanvas::Bounds(dest.surface(), kRed), (RECT{2, 3, 6, 8}));
  EXPECT_EQ(PixelCanvas::Count(dest.surface(), kRed), 4 * 5);

  // Past the destination's right and bottom edges nothing is written.
  EXPECT_TRUE(BitBlt(dest.dc(), 17, 18, 10, 10, source.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(PixelCanvas::Count(dest.surface(), kRed), 4 * 5 + 3 * 2);

  // The destination's clip rectangle is honoured too.
  IntersectClipRect(dest.dc(), 0, 0, 1, 20);
  BitBlt(dest.dc(), 0, 0, 10, 10, source.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(PixelCanvas::Count(dest.surface(), kRed), 4 * 5 + 3 * 2 + 10);
}

TEST(BitBlt, OverlappingCopyWithinOneSurfaceReadsTheOriginal) {
  PixelCanvas canvas(20, 4);
  for (int x = 0; x < 10; ++x) SetPixel(canvas.dc(), x, 0, RGB(x * 20, 0, 0));
  BitBlt(canvas.dc(), 2, 0, 10, 1, canvas.dc(), 0, 0, SRCCOPY);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(GetPixel(canvas.dc(), x + 2, 0), RGB(x * 20, 0, 0)) << x;
}

struct RopCase {
  const char* name;
  DWORD rop;
  uint32_t expected;  // source 0x00FF00F0 (argb low 24 bits), destination 0x0000FF0F
};

void PrintTo(const RopCase& c, std::ostream* out) {
  *out << c.name;
}

class BitBltRop : public ::testing::TestWithParam<RopCase> {};

TEST_P(BitBltRop, CombinesSourceDestinationAndBrush) {
  MemoryBitmap source(1, 1, RGB(0xFF, 0x00, 0xF0));
  MemoryBitmap dest(1, 1, RGB(0x00, 0xFF, 0x0F));
  HBRUSH brush = CreateSolidBrush(RGB(0x0F, 0x0F, 0x0F));
  HGDIOBJ old = SelectObject(dest.dc(), brush);
  EXPECT_TRUE(BitBlt(dest.dc(), 0, 0, 1, 1, source.dc(), 0, 0, GetParam().rop));
  EXPECT_EQ(dest.surface().Pixel(0, 0), 0xFF000000u | GetParam().expected);
  SelectObject(dest.dc(), old);
  DeleteObject(brush);
}

INSTANTIATE_TEST_SUITE_P(
    Rops, BitBltRop,
    ::testing::Values(
        RopCase{"SRCCOPY", SRCCOPY, 0xFF00F0}, RopCase{"SRCAND", SRCAND, 0x000000},
        RopCase{"SRCPAINT", SRCPAINT, 0xFFFFFF}, RopCase{"SRCINVERT", SRCINVERT, 0xFFFFFF},
        RopCase{"NOTSRCCOPY", NOTSRCCOPY, 0x00FF0F}, RopCase{"SRCERASE", SRCERASE, 0xFF00F0},
        RopCase{"MERGECOPY", MERGECOPY, 0x0F0000}, RopCase{"DSTINVERT", DSTINVERT, 0xFF00F0},
        RopCase{"PATCOPY", PATCOPY, 0x0F0F0F}, RopCase{"PATINVERT", PATINVERT, 0x0FF000},
        RopCase{"BLACKNESS", BLACKNESS, 0x000000}, RopCase{"WHITENESS", WHITENESS, 0xFFFFFF}),
    [](const auto& info) { return info.param.name; });

TEST(BitBlt, MonochromeSourceTakesTheDestinationsTextAndBackgroundColours) {
  MemoryBitmap mono(2, 1, RGB(0, 0, 0), 1);
  SetPixel(mono.dc(), 1, 0, RGB(255, 255, 255));
  PixelCanvas canvas(2, 1);
  SetTextColor(canvas.dc(), RGB(255, 0, 0));
  SetBkColor(canvas.dc(), RGB(0, 0, 255));
  BitBlt(canvas.dc(), 0, 0, 2, 1, mono.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.At(0, 0), kRed);
  EXPECT_EQ(canvas.At(1, 0), kBlue);
}

TEST(BitBlt, ColourToMonochromeMakesTheSourceBackgroundWhite) {
  MemoryBitmap color(2, 1, RGB(192, 192, 192));
  SetPixel(color.dc(), 1, 0, RGB(255, 255, 255));
  SetBkColor(color.dc(), RGB(192, 192, 192));
  MemoryBitmap mono(2, 1, RGB(0, 0, 0), 1);
  BitBlt(mono.dc(), 0, 0, 2, 1, color.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(mono.surface().Pixel(0, 0), kWhite);
  EXPECT_EQ(mono.surface().Pixel(1, 0), kBlack);
}

TEST(BitBlt, RefusesMissingDCsAndIgnoresEmptyAreas) {
  PixelCanvas canvas(4, 4);
  EXPECT_FALSE(BitBlt(canvas.dc(), 0, 0, 4, 4, 0, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(0, 0, 0, 4, 4, canvas.dc(), 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(canvas.dc(), 0, 0, 0, 4, canvas.dc(), 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(canvas.dc(), 0, 0, 4, 4, 0, 0, 0, BLACKNESS));  // needs no source
  EXPECT_EQ(canvas.Count(kBlack), 16);
}

}  // namespace
