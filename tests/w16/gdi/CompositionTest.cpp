// Off-screen composition as the program paints: a button face with its icon, and an icon
// list item with its text, each copied to the window in one BitBlt.
#include <array>

#include "PixelCanvas.h"
#include "gdi/Icons.h"

namespace {

HICON GreenSquareIcon() {
  std::array<uint32_t, 32 * 32> pixels{};
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) pixels[std::size_t(y) * 32 + std::size_t(x)] = 0xFF00FF00u;
  return w16::CreateIconFromArgb(pixels.data());
}

TEST(Composition, ButtonFaceWithIconReachesTheWindowInOneCopy) {
  PixelCanvas window(60, 60, POINT{10, 10});  // the button's DC starts at (10,10)
  HBITMAP face = CreateCompatibleBitmap(window.dc(), 42, 42);
  HDC faceDC = CreateCompatibleDC(window.dc());
  HGDIOBJ oldFace = SelectObject(faceDC, face);
  SelectObject(faceDC, GetStockObject(LTGRAY_BRUSH));
  PatBlt(faceDC, 0, 0, 42, 42, PATCOPY);
  SelectObject(faceDC, oldFace);
  DeleteDC(faceDC);
  const HICON icon = GreenSquareIcon();

  for (bool pressed : {false, true}) {
    HDC source = CreateCompatibleDC(window.dc());
    HDC work = CreateCompatibleDC(window.dc());
    HBITMAP bitmap = CreateCompatibleBitmap(window.dc(), 42, 42);
    HGDIOBJ oldSource = SelectObject(source, face);
    HGDIOBJ oldWork = SelectObject(work, bitmap);
    BitBlt(work, 0, 0, 42, 42, source, 0, 0, SRCCOPY);
    SelectObject(source, oldSource);
    DeleteDC(source);
    const int at = pressed ? 5 : 4;
    DrawIcon(work, at, at, icon);
    BitBlt(window.dc(), 0, 0, 42, 42, work, 0, 0, SRCCOPY);
    SelectObject(work, oldWork);
    DeleteObject(bitmap);
    DeleteDC(work);

    EXPECT_TRUE(window.IsExactly(kGreen, RECT{10 + at, 10 + at, 18 + at, 18 + at})) << pressed;
    EXPECT_EQ(window.Count(kGrey), 42 * 42 - 64);
  }
  EXPECT_TRUE(DeleteObject(face));
  DestroyIcon(icon);
}

TEST(Composition, IconListItemWithOpaqueTextAndFocusRectangle) {
  PixelCanvas list(120, 40);
  const RECT item{0, 0, 120, 40};
  HDC memory = CreateCompatibleDC(list.dc());
  HBITMAP bitmap = CreateCompatibleBitmap(list.dc(), 120, 40);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HBRUSH selected = CreateSolidBrush(RGB(0, 0, 128));
  HGDIOBJ oldBrush = SelectObject(memory, selected);
  SetTextColor(memory, RGB(255, 255, 255));
  SetBkColor(memory, RGB(0, 0, 128));
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
  HGDIOBJ oldFont = SelectObject(memory, font);

  PatBlt(memory, 0, 0, 120, 40, PATCOPY);
  const HICON icon = GreenSquareIcon();
  DrawIcon(memory, 4, (40 - 32) / 2, icon);
  RECT text{40, 0, 120, 40};
  DrawText(memory, "Notepad", -1, &text, DT_SINGLELINE | DT_VCENTER);
  BitBlt(list.dc(), item.left, item.top, 120, 40, memory, 0, 0, SRCCOPY);
  DrawFocusRect(list.dc(), &item);

  const uint32_t navy = 0xFF000080u;
  EXPECT_TRUE(list.IsExactly(kGreen, RECT{4, 4, 12, 12}));
  EXPECT_GT(list.Count(kWhite), 10);  // the text
  EXPECT_GE(list.Bounds(kWhite).left, 40);
  EXPECT_EQ(list.At(0, 0), 0xFFFFFF7Fu);  // focus dot: navy inverted
  EXPECT_EQ(list.At(1, 0), navy);
  EXPECT_EQ(list.Count(0xFFFFFF7Fu), 120 + 38);  // every other pixel of the outline

  SelectObject(memory, oldFont);
  SelectObject(memory, oldBrush);
  SelectObject(memory, oldBitmap);
  EXPECT_TRUE(DeleteObject(font));
  EXPECT_TRUE(DeleteObject(selected));
  EXPECT_TRUE(DeleteObject(bitmap));
  EXPECT_TRUE(DeleteDC(memory));
  DestroyIcon(icon);
}

}  // namespace
