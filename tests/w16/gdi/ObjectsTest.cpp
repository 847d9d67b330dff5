// Stock objects, selection, deletion, object descriptions, saved DC states and leak counts.
#include "PixelCanvas.h"
#include "gdi/GdiObjectCount.h"

namespace {

TEST(StockObjects, ExistAndCannotBeDeleted) {
  for (int id : {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH, NULL_BRUSH,
                 WHITE_PEN, BLACK_PEN, NULL_PEN, SYSTEM_FONT, ANSI_VAR_FONT}) {
    const HGDIOBJ object = GetStockObject(id);
    EXPECT_NE(object, 0) << id;
    EXPECT_EQ(GetStockObject(id), object) << id;
    EXPECT_FALSE(DeleteObject(object)) << id;
  }
  EXPECT_EQ(GetStockObject(-1), 0);
  EXPECT_EQ(GetStockObject(99), 0);
  LOGBRUSH brush{};
  ASSERT_EQ(GetObject(GetStockObject(LTGRAY_BRUSH), sizeof brush, &brush), int(sizeof brush));
  EXPECT_EQ(brush.lbColor, RGB(192, 192, 192));
}

TEST(SelectObject, ReturnsThePreviousObjectOfTheSameKind) {
  PixelCanvas canvas(4, 4);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  EXPECT_EQ(SelectObject(canvas.dc(), pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(canvas.dc(), brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(NULL_PEN)), pen);
  EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH)), brush);
  EXPECT_EQ(SelectObject(canvas.dc(), 0), 0);
  EXPECT_EQ(SelectObject(0, pen), 0);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));  // already gone
}

TEST(DeleteObject, RefusesAnObjectStillSelectedIntoADc) {
  PixelCanvas canvas(4, 4);
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ previous = SelectObject(canvas.dc(), brush);
  EXPECT_FALSE(DeleteObject(brush));
  const RECT r{0, 0, 4, 4};
  SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
  Rectangle(canvas.dc(), 0, 0, 5, 5);  // the brush still works
  EXPECT_TRUE(canvas.IsExactly(kRed, r));
  SelectObject(canvas.dc(), previous);
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(MemoryDC, StartsWithAOneByOneMonochromeBitmap) {
  PixelCanvas canvas(4, 4);
  HDC memory = CreateCompatibleDC(canvas.dc());
  ASSERT_NE(memory, 0);
  EXPECT_EQ(GetDeviceCaps(memory, BITSPIXEL), 1);
  // Compatible with the memory DC as it stands: monochrome, as in Windows.
  HBITMAP mono = CreateCompatibleBitmap(memory, 8, 8);
  HBITMAP color = CreateCompatibleBitmap(canvas.dc(), 42, 42);
  BITMAP info{};
  ASSERT_EQ(GetObject(mono, sizeof info, &info), int(sizeof info));
  EXPECT_EQ(info.bmBitsPixel, 1);
  ASSERT_EQ(GetObject(color, sizeof info, &info), int(sizeof info));
  EXPECT_EQ(info.bmWidth, 42);
  EXPECT_EQ(info.bmHeight, 42);
  EXPECT_EQ(info.bmBitsPixel, 32);
  EXPECT_EQ(GetObject(color, 0, nullptr), int(sizeof(BITMAP)));

  HGDIOBJ first = SelectObject(memory, color);
  EXPECT_NE(first, 0);
  EXPECT_EQ(GetDeviceCaps(memory, BITSPIXEL), 32);
  // A bitmap is in one DC at a time.
  HDC other = CreateCompatibleDC(0);
  EXPECT_EQ(SelectObject(other, color), 0);
  EXPECT_FALSE(DeleteObject(color));
  EXPECT_EQ(SelectObject(memory, first), color);
  EXPECT_TRUE(DeleteObject(color));
  EXPECT_TRUE(DeleteObject(mono));
  EXPECT_TRUE(DeleteDC(other));
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_FALSE(DeleteDC(memory));
  EXPECT_FALSE(DeleteDC(canvas.dc()));  // a window DC is USER's to free
  EXPECT_FALSE(DeleteObject(canvas.dc()));
}

TEST(Bitmaps, ImpossibleSizesAreRefused) {
  PixelCanvas canvas(4, 4);
  EXPECT_EQ(CreateCompatibleBitmap(canvas.dc(), 0, 10), 0);
  EXPECT_EQ(CreateCompatibleBitmap(canvas.dc(), 10, -1), 0);
  EXPECT_EQ(CreateCompatibleBitmap(canvas.dc(), 0x7FFF, 0x7FFF), 0);
  EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), 0);  // only 1 and 32 bits per pixel
  EXPECT_EQ(CreateCompatibleBitmap(0, 4, 4), 0);
}

TEST(MemoryDC, DrawsInMonochromeAsBlackOrWhite) {
  HDC memory = CreateCompatibleDC(0);
  HBITMAP mono = CreateBitmap(4, 1, 1, 1, nullptr);
  SelectObject(memory, mono);
  EXPECT_EQ(SetPixel(memory, 0, 0, RGB(200, 200, 200)), RGB(255, 255, 255));
  EXPECT_EQ(SetPixel(memory, 1, 0, RGB(100, 100, 100)), RGB(0, 0, 0));
  EXPECT_EQ(GetNearestColor(memory, RGB(192, 192, 192)), RGB(255, 255, 255));
  DeleteDC(memory);
  DeleteObject(mono);
  PixelCanvas canvas(2, 2);
  EXPECT_EQ(GetNearestColor(canvas.dc(), RGB(192, 192, 192)), RGB(192, 192, 192));
}

TEST(SaveDC, RestoresAttributesAndObjects) {
  PixelCanvas canvas(4, 4);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(canvas.dc(), red);
  SetBkColor(canvas.dc(), RGB(1, 1, 1));
  const int level = SaveDC(canvas.dc());
  EXPECT_EQ(level, 1);
  SelectObject(canvas.dc(), GetStockObject(BLACK_BRUSH));
  SetBkColor(canvas.dc(), RGB(2, 2, 2));
  SetTextColor(canvas.dc(), RGB(3, 3, 3));
  IntersectClipRect(canvas.dc(), 0, 0, 1, 1);
  EXPECT_FALSE(DeleteObject(red));  // the saved state still holds it
  EXPECT_TRUE(RestoreDC(canvas.dc(), -1));
  EXPECT_EQ(GetBkColor(canvas.dc()), RGB(1, 1, 1));
  EXPECT_EQ(GetTextColor(canvas.dc()), RGB(0, 0, 0));
  RECT box{};
  GetClipBox(canvas.dc(), &box);
  EXPECT_EQ(box, (RECT{0, 0, 4, 4}));
  EXPECT_EQ(SelectObject(canvas.dc(), GetStockObject(WHITE_BRUSH)), red);
  EXPECT_FALSE(RestoreDC(canvas.dc(), -1));  // nothing saved any more
  EXPECT_TRUE(DeleteObject(red));
}

TEST(LeakCount, CreateAndDeleteCyclesLeaveNothingBehind) {
  PixelCanvas canvas(42, 42);
  const std::size_t before = w16::LiveGdiObjectCount();
  for (int i = 0; i < 100; ++i) {
    // One paint of a button face: two memory DCs and a bitmap, made and freed.
    HDC faceDC = CreateCompatibleDC(canvas.dc());
    HDC workDC = CreateCompatibleDC(canvas.dc());
    HBITMAP work = CreateCompatibleBitmap(canvas.dc(), 42, 42);
    HGDIOBJ old = SelectObject(workDC, work);
    HBRUSH brush = CreateSolidBrush(RGB(i, 0, 0));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, i, 0));
    HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    EXPECT_EQ(w16::LiveGdiObjectCount(), before + 6);
    BitBlt(canvas.dc(), 0, 0, 42, 42, workDC, 0, 0, SRCCOPY);
    SelectObject(workDC, old);
    EXPECT_TRUE(DeleteObject(work));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_TRUE(DeleteDC(workDC));
    EXPECT_TRUE(DeleteDC(faceDC));
  }
  EXPECT_EQ(w16::LiveGdiObjectCount(), before);
}

TEST(LeakCount, DeletingADcReleasesItsSelections) {
  HDC memory = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
  HBRUSH brush = CreateSolidBrush(0);
  SelectObject(memory, bitmap);
  SelectObject(memory, brush);
  SaveDC(memory);
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(Fonts, FollowTheRequestedSizeAndWeight) {
  PixelCanvas canvas(4, 4);
  TEXTMETRIC system{};
  ASSERT_TRUE(GetTextMetrics(canvas.dc(), &system));
  EXPECT_EQ(system.tmHeight, 16);  // the DC starts with the system font
  EXPECT_GE(system.tmWeight, FW_BOLD);

  HFONT helv = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  SelectObject(canvas.dc(), helv);
  TEXTMETRIC small{};
  GetTextMetrics(canvas.dc(), &small);
  EXPECT_EQ(small.tmHeight - small.tmInternalLeading, 11);
  EXPECT_LT(small.tmWeight, FW_BOLD);
  EXPECT_EQ(GetTextExtent(canvas.dc(), "", 0), DWORD(MAKELONG(0, small.tmHeight)));
  const DWORD ab = GetTextExtent(canvas.dc(), "ab", 2);
  EXPECT_EQ(LOWORD(ab), LOWORD(GetTextExtent(canvas.dc(), "a", 1)) +
                            LOWORD(GetTextExtent(canvas.dc(), "b", 1)));

  LOGFONT described{};
  ASSERT_EQ(GetObject(helv, sizeof described, &described), int(sizeof described));
  EXPECT_STREQ(described.lfFaceName, "Helv");
  EXPECT_EQ(described.lfHeight, -11);

  LOGFONT bigger = described;
  bigger.lfHeight = -20;
  HFONT big = CreateFontIndirect(&bigger);
  SelectObject(canvas.dc(), big);
  TEXTMETRIC large{};
  GetTextMetrics(canvas.dc(), &large);
  EXPECT_NEAR(large.tmHeight - large.tmInternalLeading, 20, 1);
  SelectObject(canvas.dc(), GetStockObject(SYSTEM_FONT));
  DeleteObject(helv);
  DeleteObject(big);
}

TEST(DeviceCaps, DescribeA96DpiTrueColourScreen) {
  PixelCanvas canvas(4, 4);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSX), 96);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), BITSPIXEL), 32);
  EXPECT_EQ(GetDeviceCaps(canvas.dc(), PLANES), 1);
  EXPECT_EQ(GetDeviceCaps(0, LOGPIXELSX), 0);
}

}  // namespace
