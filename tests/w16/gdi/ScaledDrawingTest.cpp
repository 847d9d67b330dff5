// Drawing on a surface at scale 2: every logical pixel is a 2 × 2 block, lines are two
// device pixels thick, bitmaps of scale 1 are scaled by whole pixels, icons and text are
// drawn at the device's resolution, and what the program measures stays logical.
#include <array>
#include <cstring>
#include <vector>

#include "PixelCanvas.h"
#include "gdi/Icons.h"

namespace {

constexpr int kScale = 2;

RECT Doubled(const RECT& r) {
  return RECT{r.left * 2, r.top * 2, r.right * 2, r.bottom * 2};
}

TEST(ScaledDrawing, ShapesCoverTheDeviceBlocksOfTheirLogicalPixels) {
  struct Case {
    const char* name;
    void (*draw)(HDC);
    RECT logical;  // the black pixels' bounds
    int logicalCount;
  };
  const Case cases[] = {
      {"frame of a rectangle",
       [](HDC dc) {
         SelectObject(dc, GetStockObject(NULL_BRUSH));
         Rectangle(dc, 2, 3, 10, 8);
       },
       {2, 3, 10, 8},
       8 * 5 - 6 * 3},
      {"horizontal line",
       [](HDC dc) {
         MoveTo(dc, 1, 4);
         LineTo(dc, 9, 4);
       },
       {1, 4, 9, 5},
       8},
      {"diagonal line",
       [](HDC dc) {
         MoveTo(dc, 0, 0);
         LineTo(dc, 5, 5);
       },
       {0, 0, 5, 5},
       5},
      {"pixel", [](HDC dc) { SetPixel(dc, 7, 2, RGB(0, 0, 0)); }, {7, 2, 8, 3}, 1},
      {"filled rectangle",
       [](HDC dc) {
         const RECT r{3, 1, 6, 4};
         FillRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
       },
       {3, 1, 6, 4},
       9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PixelCanvas canvas(12, 10, POINT{0, 0}, kScale);
    c.draw(canvas.dc());
    EXPECT_EQ(canvas.Bounds(kBlack), Doubled(c.logical));
    EXPECT_EQ(canvas.Count(kBlack), c.logicalCount * kScale * kScale);
  }
}

TEST(ScaledDrawing, ClipAndOriginAreLogical) {
  PixelCanvas canvas(12, 10, POINT{2, 1}, kScale);
  IntersectClipRect(canvas.dc(), 0, 0, 3, 3);
  const RECT all{0, 0, 12, 10};
  FillRect(canvas.dc(), &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_TRUE(canvas.IsExactly(kBlack, Doubled(RECT{2, 1, 5, 4})));
  EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), HORZRES), 12);
}

TEST(ScaledDrawing, BitmapsOfScaleOneAreScaledByWholePixelsAndCompatibleOnesTakeTheScale) {
  PixelCanvas canvas(10, 10, POINT{0, 0}, kScale);
  const uint32_t checker[4] = {0x00FF0000u, 0x000000FFu, 0x000000FFu, 0x00FF0000u};
  const HBITMAP small = CreateBitmap(2, 2, 1, 32, checker);
  const HDC memory = CreateCompatibleDC(canvas.dc());
  const HGDIOBJ old = SelectObject(memory, small);
  BitBlt(canvas.dc(), 3, 4, 2, 2, memory, 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.Bounds(kRed), (RECT{6, 8, 10, 12}));
  EXPECT_EQ(canvas.Count(kRed), 8);
  EXPECT_EQ(canvas.At(8, 8), kBlue);
  EXPECT_EQ(canvas.At(9, 9), kBlue);

  // A bitmap made compatible with the scaled DC reports its logical size and holds device
  // pixels, so a picture composed in it and copied back keeps every device pixel.
  const HBITMAP composed = CreateCompatibleBitmap(canvas.dc(), 6, 5);
  BITMAP info{};
  GetObject(composed, sizeof info, &info);
  EXPECT_EQ(info.bmWidth, 6);
  EXPECT_EQ(info.bmHeight, 5);
  EXPECT_EQ(w16::SurfaceOfBitmap(composed)->Width(), 12);
  SelectObject(memory, composed);
  PatBlt(memory, 0, 0, 6, 5, WHITENESS);
  BitBlt(canvas.dc(), 0, 0, 6, 5, memory, 0, 0, SRCCOPY);
  w16::SurfaceOfBitmap(composed)->SetPixel(1, 0, kGreen);  // a device pixel no logical one has
  BitBlt(canvas.dc(), 0, 0, 6, 5, memory, 0, 0, SRCCOPY);
  EXPECT_EQ(canvas.At(1, 0), kGreen);
  EXPECT_EQ(canvas.At(0, 0), kWhite);

  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(small);
  DeleteObject(composed);
}

TEST(ScaledDrawing, IconsUseTheirDevicePixelsOrScaleAThirtyTwoPixelImageByWholePixels) {
  std::vector<uint32_t> large(64 * 64, 0);
  large[1] = 0xFFFF0000u;  // one device pixel
  const HICON sharp = w16::CreateIconFromArgb(large.data(), 64);
  std::array<uint32_t, 32 * 32> small{};
  small[1] = 0xFFFF0000u;  // one logical pixel
  const HICON plain = w16::CreateIconFromArgb(small.data());

  PixelCanvas canvas(40, 40, POINT{0, 0}, kScale);
  DrawIcon(canvas.dc(), 2, 2, sharp);
  EXPECT_TRUE(canvas.IsExactly(kRed, RECT{5, 4, 6, 5}));
  PixelCanvas other(40, 40, POINT{0, 0}, kScale);
  DrawIcon(other.dc(), 2, 2, plain);
  EXPECT_TRUE(other.IsExactly(kRed, RECT{6, 4, 8, 6}));
  DestroyIcon(sharp);
  DestroyIcon(plain);
}

// Black text on white in the dialog font, at a scale.
struct Written {
  explicit Written(int scale) : canvas(120, 20, POINT{0, 0}, scale) {
    font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    old = SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 3, 2, kText, int(std::strlen(kText)));
    extent = GetTextExtent(canvas.dc(), kText, int(std::strlen(kText)));
    GetTextMetrics(canvas.dc(), &metrics);
  }
  ~Written() {
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
  }
  static constexpr const char* kText = "Run Minimized";
  PixelCanvas canvas;
  HFONT font;
  HGDIOBJ old;
  DWORD extent;
  TEXTMETRIC metrics{};
};

TEST(ScaledDrawing, TextIsRenderedAtTheDeviceSizeAndMeasuredInLogicalPixels) {
  const Written plain(1), scaled(kScale);
  if (plain.canvas.Count(kBlack) == 0) GTEST_SKIP() << "no font files on this machine";
  // The program measures the same text at every scale.
  EXPECT_EQ(scaled.extent, plain.extent);
  EXPECT_EQ(scaled.metrics.tmHeight, plain.metrics.tmHeight);
  EXPECT_EQ(scaled.metrics.tmAveCharWidth, plain.metrics.tmAveCharWidth);

  // The drawing is not the scale-1 picture magnified: some 2 × 2 block is partly black.
  const w16::Surface& s = scaled.canvas.surface();
  bool partial = false;
  for (int y = 0; y + 1 < s.Height() && !partial; y += 2)
    for (int x = 0; x + 1 < s.Width() && !partial; x += 2) {
      const int black = (s.Pixel(x, y) == kBlack) + (s.Pixel(x + 1, y) == kBlack) +
                        (s.Pixel(x, y + 1) == kBlack) + (s.Pixel(x + 1, y + 1) == kBlack);
      partial = black > 0 && black < 4;
    }
  EXPECT_TRUE(partial);
  // It keeps to the text's logical cell, doubled.
  const RECT ink = scaled.canvas.Bounds(kBlack);
  const RECT cell = Doubled(RECT{3, 2, 3 + LOWORD(scaled.extent), 2 + HIWORD(scaled.extent)});
  EXPECT_GE(ink.left, cell.left - 2);
  EXPECT_LE(ink.right, cell.right + 2);
  EXPECT_GE(ink.top, cell.top);
  EXPECT_LE(ink.bottom, cell.bottom);
  EXPECT_GT(ink.right - ink.left, (cell.right - cell.left) * 3 / 4);
}

// The strike-out line of text drawn through a DC whose origin is not the surface's corner
// lies in the text's own cell, a logical pixel thick.
TEST(ScaledDrawing, AStrikeOutLineStaysInTheCellOfItsText) {
  for (int scale : {1, kScale}) {
    SCOPED_TRACE(scale);
    PixelCanvas canvas(120, 40, POINT{5, 7}, scale);
    const HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, TRUE, 0, 0, 0, 0, 0, "Helv");
    const HGDIOBJ old = SelectObject(canvas.dc(), font);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TextOut(canvas.dc(), 2, 3, "Struck", 6);
    const DWORD extent = GetTextExtent(canvas.dc(), "Struck", 6);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    if (canvas.Count(kBlack) == 0) GTEST_SKIP() << "no font files on this machine";
    const RECT cell{(5 + 2) * scale, (7 + 3) * scale, (5 + 2 + LOWORD(extent)) * scale,
                    (7 + 3 + HIWORD(extent)) * scale};
    const RECT ink = canvas.Bounds(kBlack);
    EXPECT_GE(ink.top, cell.top);
    EXPECT_LE(ink.bottom, cell.bottom);
    // A row of the cell is black from its left to its right: the line.
    bool line = false;
    for (int y = cell.top; y < cell.bottom && !line; ++y) {
      int black = 0;
      for (int x = cell.left; x < cell.right; ++x) black += canvas.At(x, y) == kBlack;
      line = black == cell.right - cell.left;
    }
    EXPECT_TRUE(line);
  }
}

}  // namespace
