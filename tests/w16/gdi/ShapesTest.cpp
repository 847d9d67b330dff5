// Lines, rectangles, fills, inversions and focus rectangles, pixel by pixel.
#include <set>
#include <utility>
#include <vector>

#include "PixelCanvas.h"

namespace {

// Scans a fixed 20 by 20 area, so it suits canvases of that size only.
std::set<std::pair<int, int>> PixelsOf(const PixelCanvas& canvas, uint32_t color) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (canvas.At(x, y) == color) pixels.insert({x, y});
  return pixels;
}

// The pixels are listed in drawing order for reading, but the test compares them as a set.
struct LineCase {
  const char* name;
  POINT from, to;
  std::vector<std::pair<int, int>> pixels;
};

void PrintTo(const LineCase& c, std::ostream* out) {
  *out << c.name;
}

// A class named plain LineTo would hide the drawing function inside this namespace, and the test
// calls that function.
class LineTo_ : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTo_, DrawsEveryPointButTheLast) {
  const LineCase& c = GetParam();
  PixelCanvas canvas(20, 20);
  // LineTo starts from the current position, so MoveTo has to come first.
  MoveTo(canvas.dc(), c.from.x, c.from.y);
  ASSERT_TRUE(LineTo(canvas.dc(), c.to.x, c.to.y));
  EXPECT_EQ(PixelsOf(canvas, kBlack),
            (std::set<std::pair<int, int>>(c.pixels.begin(), c.pixels.end())));
  // The current position moved to the end point.
  EXPECT_EQ(MoveTo(canvas.dc(), 0, 0), DWORD(MAKELONG(c.to.x, c.to.y)));
}

// Opposite directions differ in which end is left out: rightwards omits (6,5), leftwards omits
// (2,5). Shallow follows y = x / 3 rounded to the nearest row: x = 1 gives 0.33 and row 0, x = 2
// gives 0.67 and row 1, x = 5 gives 1.67 and row 2. Steep is the same line with x and y swapped.
// Point starts where it ends, so no pixel remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineTo_,
    ::testing::Values(
        LineCase{"Rightwards", {2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        LineCase{"Leftwards", {6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        LineCase{"Downwards", {3, 1}, {3, 4}, {{3, 1}, {3, 2}, {3, 3}}},
        LineCase{"Upwards", {3, 4}, {3, 1}, {{3, 4}, {3, 3}, {3, 2}}},
        LineCase{"Diagonal", {1, 1}, {5, 5}, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        LineCase{"AntiDiagonal", {5, 1}, {1, 5}, {{5, 1}, {4, 2}, {3, 3}, {2, 4}}},
        LineCase{"Shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        LineCase{"Steep", {0, 0}, {2, 6}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}}},
        LineCase{"Point", {4, 4}, {4, 4}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(Lines, NullPenDrawsNothingAndMoveToReturnsThePreviousPosition) {
  PixelCanvas canvas(20, 20);
  // MoveTo returns the old position with x in the low word and y in the high word. Negative values
  // keep their 16-bit form, so (-3, 7) comes back from the next call as 0x0007FFFD.
  EXPECT_EQ(MoveTo(canvas.dc(), -3, 7), DWORD(MAKELONG(0, 0)));
  EXPECT_EQ(MoveTo(canvas.dc(), 1, 1), DWORD(MAKELONG(-3, 7)));
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  LineTo(canvas.dc(), 10, 1);
  // All 20 * 20 = 400 pixels are still white, so nothing was drawn in any colour.
  EXPECT_EQ(canvas.Count(kWhite), 400);
}

TEST(Lines, Rop2CombinesThePenWithTheScreen) {
  PixelCanvas canvas(20, 20);
  // SetROP2 returns the mode it replaces, which also shows that a new DC starts with R2_COPYPEN.
  EXPECT_EQ(SetROP2(canvas.dc(), R2_NOT), R2_COPYPEN);
  MoveTo(canvas.dc(), 0, 3);
  // R2_NOT ignores the pen's colour and inverts the screen, so white turns black and a second pass
  // over the same pixels restores it. Alpha has to stay 0xFF, or the pixels would not equal
  // kBlack.
  LineTo(canvas.dc(), 10, 3);
  EXPECT_TRUE(canvas.IsExactly(kBlack, RECT{0, 3, 10, 4}));
  MoveTo(canvas.dc(), 0, 3);
  LineTo(canvas.dc(), 10, 3);
  EXPECT_EQ(canvas.Count(kWhite), 400);
}

TEST(Rectangle, NullPenFillsOnePixelShortOfRightAndBottom) {
  PixelCanvas canvas(20, 20);
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  // The right and bottom edges given are exclusive, and the outline's last column and row stay
  // unpainted without a pen: x runs from 2 to 8 and y from 3 to 6.
  Rectangle(canvas.dc(), 2, 3, 10, 8);
  EXPECT_TRUE(canvas.IsExactly(kBlack, RECT{2, 3, 9, 7}));
}

TEST(Rectangle, PenOutlinesAndBrushFillsInside) {
  PixelCanvas canvas(20, 20);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ oldBrush = SelectObject(canvas.dc(), red);
  Rectangle(canvas.dc(), 2, 3, 10, 8);
  EXPECT_TRUE(canvas.IsExactly(kRed, RECT{3, 4, 9, 7}));
  EXPECT_EQ(canvas.Bounds(kBlack), (RECT{2, 3, 10, 8}));
  // The whole box of 8 * 5 = 40 pixels less the red inside of 6 * 3 = 18 leaves 22 for the
  // outline.
  EXPECT_EQ(canvas.Count(kBlack), 8 * 5 - 6 * 3);

  SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
  Rectangle(canvas.dc(), 12, 12, 16, 16);  // hollow: only the outline
  EXPECT_EQ(canvas.At(13, 13), kWhite);
  EXPECT_EQ(canvas.At(12, 15), kBlack);
  // The red brush must not be selected in a DC when it is deleted; the old brush goes back first.
  SelectObject(canvas.dc(), oldBrush);
  EXPECT_TRUE(DeleteObject(red));
}

TEST(Fills, FillRectFrameRectAndPatBltCoverTheirRectanglesExactly) {
  PixelCanvas canvas(20, 20);
  const RECT fill{1, 2, 6, 4};
  EXPECT_EQ(FillRect(canvas.dc(), &fill, HBRUSH(GetStockObject(BLACK_BRUSH))), 1);
  EXPECT_TRUE(canvas.IsExactly(kBlack, fill));

  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  const RECT frame{8, 8, 13, 12};
  // The border is one pixel wide and lies inside the rectangle: 5 * 4 less an untouched 3 * 2
  // middle is 14 pixels.
  FrameRect(canvas.dc(), &frame, red);
  EXPECT_EQ(canvas.Bounds(kRed), frame);
  EXPECT_EQ(canvas.Count(kRed), 5 * 4 - 3 * 2);

  SelectObject(canvas.dc(), GetStockObject(LTGRAY_BRUSH));
  // PatBlt takes a width and height instead of a right and bottom edge, so 15 + 3 gives the right
  // edge 18. PATCOPY paints with the brush selected in the DC.
  PatBlt(canvas.dc(), 15, 0, 3, 2, PATCOPY);
  EXPECT_TRUE(canvas.IsExactly(kGrey, RECT{15, 0, 18, 2}));
  PatBlt(canvas.dc(), 15, 0, 3, 2, BLACKNESS);
  // Wipes the first fill, (1,2)-(6,4), so that the only black left for the bounds check is the
  // block painted by BLACKNESS. Neither operation depends on the light grey brush still selected.
  PatBlt(canvas.dc(), 1, 2, 5, 2, WHITENESS);
  EXPECT_EQ(canvas.Count(kGrey), 0);
  EXPECT_EQ(canvas.Bounds(kBlack), (RECT{15, 0, 18, 2}));
  DeleteObject(red);
}

TEST(Fills, InvertRectTwiceRestoresAndPatInvertUsesTheBrush) {
  PixelCanvas canvas(20, 20);
  const RECT r{2, 2, 7, 5};
  InvertRect(canvas.dc(), &r);
  EXPECT_TRUE(canvas.IsExactly(kBlack, r));
  InvertRect(canvas.dc(), &r);
  EXPECT_EQ(canvas.Count(kWhite), 400);

  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(canvas.dc(), red);
  // PATINVERT XORs the brush into the screen: FFFFFF ^ FF0000 is 00FFFF. DSTINVERT then
  // complements that to FF0000, which is red again. Alpha takes no part in either step.
  PatBlt(canvas.dc(), 0, 0, 2, 2, PATINVERT);
  EXPECT_EQ(canvas.At(0, 0), 0xFF00FFFFu);  // white ^ red
  PatBlt(canvas.dc(), 0, 0, 2, 2, DSTINVERT);
  EXPECT_EQ(canvas.At(1, 1), kRed);
  // Takes the red brush out of the DC so that it can be deleted.
  SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Fills, DrawFocusRectDotsTheOutlineAndTogglesOff) {
  PixelCanvas canvas(20, 20);
  const RECT r{2, 2, 9, 6};
  DrawFocusRect(canvas.dc(), &r);
  const RECT outline = canvas.Bounds(kBlack);
  // Though dotted, the outline still reaches all four edges, for instance at (2,2), (8,2) and
  // (3,5).
  EXPECT_EQ(outline, (RECT{2, 2, 9, 6}));
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool onOutline =
          x >= 2 && x < 9 && y >= 2 && y < 6 && (x == 2 || x == 8 || y == 2 || y == 5);
      // Dots fall where x + y is even: (2,2) is black, (3,2) stays white and (4,2) is black.
      EXPECT_EQ(canvas.At(x, y) == kBlack, onOutline && (x + y) % 2 == 0) << x << "," << y;
    }
  // Drawing inverts the screen, so the same rectangle hits the same dots and turns them white
  // again.
  DrawFocusRect(canvas.dc(), &r);
  EXPECT_EQ(canvas.Count(kWhite), 400);
}

TEST(Pixels, SetAndGetPixelWithinTheClipOnly) {
  // With the origin at (5,5), logical (1,2) is surface pixel (6,7). Logical x = -6 falls on
  // surface column -1 and x = 15 on column 20, one step outside on either side, so both calls must
  // give CLR_INVALID.
  PixelCanvas canvas(20, 20, POINT{5, 5});
  EXPECT_EQ(SetPixel(canvas.dc(), 1, 2, RGB(255, 0, 0)), RGB(255, 0, 0));
  EXPECT_EQ(canvas.At(6, 7), kRed);
  EXPECT_EQ(GetPixel(canvas.dc(), 1, 2), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(canvas.dc(), -6, 0), CLR_INVALID);
  EXPECT_EQ(SetPixel(canvas.dc(), 15, 0, RGB(0, 0, 0)), CLR_INVALID);
  EXPECT_EQ(GetPixel(0, 0, 0), CLR_INVALID);
}

TEST(Origin, LogicalCoordinatesStartAtTheDcOrigin) {
  PixelCanvas canvas(20, 20, POINT{4, 3});
  const RECT r{0, 0, 2, 2};
  FillRect(canvas.dc(), &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_TRUE(canvas.IsExactly(kBlack, RECT{4, 3, 6, 5}));
  // The box is reported in logical coordinates: the surface (0,0)-(20,20) less the origin (4,3) is
  // (-4,-3)-(16,17).
  RECT box{};
  EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box, (RECT{-4, -3, 16, 17}));
}

TEST(Origin, DrawingFollowsASurfaceResizedUnderTheDc) {
  PixelCanvas canvas(20, 20);
  const RECT all{0, 0, 20, 20};
  FillRect(canvas.dc(), &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
  // The DC still has the 20 by 20 clip it was created with, now larger than the surface. Drawing
  // must therefore also stop at the surface's current size, or this fill would write past its
  // pixels.
  canvas.surface().Resize(5, 3, kWhite);
  FillRect(canvas.dc(), &all, HBRUSH(GetStockObject(BLACK_BRUSH)));
  EXPECT_TRUE(canvas.IsExactly(kBlack, RECT{0, 0, 5, 3}));
}

// Every primitive keeps inside the DC's clip, whether USER's visible region or the
// program's own IntersectClipRect.
using Primitive = void (*)(HDC);
// Primitive is a plain function pointer, so the lambdas in the table cannot capture; what they
// share has to be a constant such as kAll.
struct ClipCase {
  const char* name;
  Primitive draw;
};

void PrintTo(const ClipCase& c, std::ostream* out) {
  *out << c.name;
}

class Clipping : public ::testing::TestWithParam<ClipCase> {};

TEST_P(Clipping, NoPixelOutsideTheClipChanges) {
  PixelCanvas canvas(20, 20);
  w16::Region visible(RECT{0, 0, 20, 20});
  visible.Subtract(RECT{0, 0, 20, 5});  // a window covering the top
  // Two limits apply together. This call sets the visible region, without the top five rows; the
  // next two narrow the program's own clip to x < 15 and cut out (5,10)-(8,12). Drawing may touch
  // only what passes both.
  w16::SetSurfaceDCClip(canvas.dc(), visible);
  IntersectClipRect(canvas.dc(), 0, 0, 15, 20);
  ExcludeClipRect(canvas.dc(), 5, 10, 8, 12);
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  GetParam().draw(canvas.dc());
  // Guards against an empty success: a primitive that draws nothing would leave the outside white
  // too.
  int changedInside = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      const bool inside = y >= 5 && x < 15 && !(x >= 5 && x < 8 && y >= 10 && y < 12);
      if (!inside) {
        EXPECT_EQ(canvas.At(x, y), kWhite) << x << "," << y;
      }
      changedInside += inside && canvas.At(x, y) != kWhite;
    }
  EXPECT_GT(changedInside, 0);
}

// Reaches five pixels past a 20 by 20 surface on every side, so the surface's own edges are tested
// along with the clip.
const RECT kAll{-5, -5, 25, 25};
INSTANTIATE_TEST_SUITE_P(
    Primitives, Clipping,
    ::testing::Values(ClipCase{"FillRect",
                               [](HDC dc) {
                                 FillRect(dc, &kAll, HBRUSH(GetStockObject(BLACK_BRUSH)));
                               }},
                      ClipCase{"PatBlt", [](HDC dc) { PatBlt(dc, -5, -5, 30, 30, PATCOPY); }},
                      ClipCase{"InvertRect", [](HDC dc) { InvertRect(dc, &kAll); }},
                      ClipCase{"FrameRect",
                               [](HDC dc) {
                                 // Nested frames sweep across every clip edge. At i = 10 the
                                 // rectangle is empty, and at i = 11 it is inside out,
                                 // (11,11)-(9,9), so these must do no harm either.
                                 for (int i = 0; i < 12; ++i) {
                                   const RECT r{i, i, 20 - i, 20 - i};
                                   FrameRect(dc, &r, HBRUSH(GetStockObject(BLACK_BRUSH)));
                                 }
                               }},
                      ClipCase{"Rectangle", [](HDC dc) { Rectangle(dc, -5, -5, 25, 25); }},
                      ClipCase{"Lines",
                               [](HDC dc) {
                                 // Each line starts and ends off the surface and drops three rows
                                 // on the way, so it crosses the clip's sides at a slant.
                                 for (int y = -2; y < 22; ++y) {
                                   MoveTo(dc, -5, y);
                                   LineTo(dc, 25, y + 3);
                                 }
                               }},
                      ClipCase{"SetPixel",
                               [](HDC dc) {
                                 for (int y = 0; y < 20; ++y)
                                   for (int x = 0; x < 20; ++x) SetPixel(dc, x, y, 0);
                               }},
                      ClipCase{"DrawFocusRect",
                               [](HDC dc) {
                                 // Stops at i = 9, whose rectangle (9,9)-(11,11) is the last with
                                 // any area.
                                 for (int i = 0; i < 10; ++i) {
                                   const RECT r{i, i, 20 - i, 20 - i};
                                   DrawFocusRect(dc, &r);
                                 }
                               }},
                      ClipCase{"ExtTextOutOpaque",
                               [](HDC dc) {
                                 // The fill takes the background colour, not the brush, so it has
                                 // to be set to black to show on white.
                                 SetBkColor(dc, 0);
                                 ExtTextOut(dc, 0, 0, ETO_OPAQUE, &kAll, nullptr, 0, nullptr);
                               }},
                      ClipCase{"TextOut",
                               [](HDC dc) {
                                 // Rows start above the surface and each begins left of it, so
                                 // glyphs are cut on several sides.
                                 for (int y = -8; y < 20; y += 6)
                                   TextOut(dc, -3, y, "WWWWWWWWWW", 10);
                               }},
                      ClipCase{"BitBlt",
                               [](HDC dc) {
                                 HDC memory = CreateCompatibleDC(dc);
                                 // Made compatible with dc, not memory: a new memory DC holds a
                                 // monochrome bitmap, and a bitmap made from it would be
                                 // monochrome too.
                                 HBITMAP bitmap = CreateCompatibleBitmap(dc, 30, 30);  // black
                                 HGDIOBJ old = SelectObject(memory, bitmap);
                                 BitBlt(dc, -5, -5, 30, 30, memory, 0, 0, SRCCOPY);
                                 // The bitmap has to leave the memory DC before it is deleted.
                                 SelectObject(memory, old);
                                 DeleteObject(bitmap);
                                 DeleteDC(memory);
                               }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
