#include <gtest/gtest.h>
#include <w16/windows.h>

#include <map>

#include "gdi/GdiObjectCount.h"
#include "gdi/SurfaceDC.h"
#include "support/MessageSpy.h"
#include "support/UserTestKit.h"

using testkit::AllOf;
using testkit::Argb;
using testkit::Handlers;
using testkit::MakeChild;
using testkit::MakeTopLevel;
using testkit::Shot;

namespace {

constexpr COLORREF kRed = RGB(255, 0, 0), kGreen = RGB(0, 255, 0), kBlue = RGB(0, 0, 255);

class PaintingTest : public testing::Test {
 protected:
  void SetUp() override {
    testkit::RegisterTestClasses();
    // Windows listed here fill their client area with their colour in WM_PAINT.
    Handlers()[WM_PAINT] = [this](HWND hwnd, UINT message, WPARAM wParam,
                                  LPARAM lParam) -> LRESULT {
      auto it = fills.find(hwnd);
      if (it == fills.end()) return DefWindowProc(hwnd, message, wParam, lParam);
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      HBRUSH brush = CreateSolidBrush(it->second);
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &paint);
      return 0;
    };
  }
  std::map<HWND, COLORREF> fills;
};

TEST_F(PaintingTest, OnePixelBorderAroundTheClassBackground) {
  HWND hwnd = MakeTopLevel(10, 10, 40, 30, WS_POPUP | WS_BORDER | WS_VISIBLE, "PlainWindow");
  testkit::Pump();
  const w16::Surface shot = Shot(hwnd);
  const uint32_t frame = Argb(GetSysColor(COLOR_WINDOWFRAME)),
                 face = Argb(GetSysColor(COLOR_BTNFACE));
  EXPECT_TRUE(AllOf(shot, RECT{0, 0, 40, 1}, frame));
  EXPECT_TRUE(AllOf(shot, RECT{0, 29, 40, 30}, frame));
  EXPECT_TRUE(AllOf(shot, RECT{0, 0, 1, 30}, frame));
  EXPECT_TRUE(AllOf(shot, RECT{39, 0, 40, 30}, frame));
  EXPECT_TRUE(AllOf(shot, RECT{1, 1, 39, 29}, face));
}

TEST_F(PaintingTest, StandardCaptionOfAnActiveAndAnInactiveWindow) {
  HWND hwnd = CreateWindow("TestWindow", "Caption",
                           WS_OVERLAPPED | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, 0, 200,
                           100, 0, 0, 0, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  testkit::Pump();
  const int caption = GetSystemMetrics(SM_CYCAPTION), box = GetSystemMetrics(SM_CXSIZE);
  const uint32_t line = Argb(GetSysColor(COLOR_WINDOWFRAME)), grey = Argb(RGB(192, 192, 192));
  const uint32_t active = Argb(GetSysColor(COLOR_ACTIVECAPTION));
  w16::Surface shot = Shot(hwnd);
  EXPECT_TRUE(AllOf(shot, RECT{0, 0, 200, 1}, line)) << "border";
  EXPECT_TRUE(AllOf(shot, RECT{1, caption - 1, 199, caption}, line))
      << "separator under the caption";
  EXPECT_TRUE(AllOf(shot, RECT{1, 1, 1 + box, 2}, grey)) << "top row of the system-menu box";
  EXPECT_TRUE(AllOf(shot, RECT{1 + box, 1, 2 + box, caption - 1}, line))
      << "right of the system-menu box";
  EXPECT_TRUE(AllOf(shot, RECT{2 + box, 1, 30, caption - 1}, active))
      << "caption bar left of the text";
  const int maxLeft = 199 - box, minLeft = maxLeft - 1 - box;
  EXPECT_TRUE(AllOf(shot, RECT{maxLeft - 1, 1, maxLeft, caption - 1}, line))
      << "left of the maximize box";
  EXPECT_TRUE(AllOf(shot, RECT{minLeft - 1, 1, minLeft, caption - 1}, line))
      << "left of the minimize box";
  EXPECT_EQ(shot.Pixel(maxLeft, 1), Argb(RGB(255, 255, 255))) << "raised box highlight";
  int text = 0;
  for (int y = 1; y < caption - 1; ++y)
    for (int x = 60; x < 140; ++x) text += shot.Pixel(x, y) == Argb(GetSysColor(COLOR_CAPTIONTEXT));
  EXPECT_GT(text, 10) << "caption text in the middle";
  EXPECT_TRUE(AllOf(shot, RECT{1, caption, 199, 99}, Argb(GetSysColor(COLOR_WINDOW))));

  HWND other = MakeTopLevel(300, 300, 10, 10, WS_POPUP | WS_VISIBLE);
  ASSERT_EQ(GetActiveWindow(), other);
  shot = Shot(hwnd);
  EXPECT_TRUE(
      AllOf(shot, RECT{2 + box, 1, 30, caption - 1}, Argb(GetSysColor(COLOR_INACTIVECAPTION))))
      << "repainted at once by WM_NCACTIVATE";
}

TEST_F(PaintingTest, ChildrenAreClippedOutOfTheirParentAndSiblingsOutOfEachOther) {
  HWND parent = MakeTopLevel(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND lower = MakeChild(parent, 1, 10, 10, 40, 40);
  HWND upper = MakeChild(parent, 2, 30, 30, 40, 40);
  SetWindowPos(upper, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  fills = {{parent, kRed}, {lower, kGreen}, {upper, kBlue}};
  testkit::Pump();
  InvalidateRect(parent, nullptr, TRUE);
  InvalidateRect(lower, nullptr, TRUE);
  testkit::Pump();
  const w16::Surface shot = Shot(parent);
  EXPECT_TRUE(AllOf(shot, RECT{0, 0, 100, 10}, Argb(kRed)));
  EXPECT_TRUE(AllOf(shot, RECT{10, 10, 50, 30}, Argb(kGreen)));
  EXPECT_TRUE(AllOf(shot, RECT{10, 30, 30, 50}, Argb(kGreen)));
  EXPECT_TRUE(AllOf(shot, RECT{30, 30, 70, 70}, Argb(kBlue))) << "the upper sibling stays on top";
  EXPECT_TRUE(AllOf(shot, RECT{70, 0, 100, 100}, Argb(kRed)));
}

TEST_F(PaintingTest, MovingAChildRepaintsWhatItUncovered) {
  HWND parent = MakeTopLevel(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND child = MakeChild(parent, 1, 0, 0, 20, 20);
  fills = {{parent, kRed}, {child, kGreen}};
  testkit::Pump();
  MoveWindow(child, 50, 50, 20, 20, TRUE);
  testkit::Pump();
  const w16::Surface shot = Shot(parent);
  EXPECT_TRUE(AllOf(shot, RECT{0, 0, 20, 20}, Argb(kRed)));
  EXPECT_TRUE(AllOf(shot, RECT{50, 50, 70, 70}, Argb(kGreen)));
  ShowWindow(child, SW_HIDE);
  testkit::Pump();
  EXPECT_TRUE(AllOf(Shot(parent), RECT{50, 50, 70, 70}, Argb(kRed)));
}

TEST_F(PaintingTest, BeginPaintSendsNcPaintAndEraseThenValidates) {
  HWND hwnd = MakeTopLevel(0, 0, 50, 50, WS_POPUP | WS_BORDER);
  MessageSpy spy;
  ShowWindow(hwnd, SW_SHOW);
  testkit::Pump();
  EXPECT_EQ(spy.Of(hwnd, {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}),
            (std::vector<UINT>{WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}));
  spy.Clear();
  RECT part{5, 5, 10, 10};
  InvalidateRect(hwnd, &part, FALSE);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(hwnd, &update, FALSE));
  EXPECT_EQ(update.left, 5);
  EXPECT_EQ(update.bottom, 10);
  testkit::Pump();
  EXPECT_EQ(spy.Of(hwnd, {WM_PAINT, WM_NCPAINT, WM_ERASEBKGND}), (std::vector<UINT>{WM_PAINT}))
      << "no frame and no erasing were asked for";
  EXPECT_FALSE(GetUpdateRect(hwnd, &update, FALSE));

  spy.Clear();
  InvalidateRect(hwnd, nullptr, TRUE);
  ValidateRect(hwnd, nullptr);
  testkit::Pump();
  EXPECT_EQ(spy.Count(hwnd, WM_PAINT), 0);

  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  EXPECT_EQ(spy.Count(hwnd, WM_PAINT), 1) << "sent at once";
  EXPECT_FALSE(spy.First(hwnd, WM_PAINT)->posted);
}

TEST_F(PaintingTest, PaintStructTellsWhatToPaintAndWhetherItWasErased) {
  HWND hwnd = MakeTopLevel(0, 0, 50, 50, WS_POPUP | WS_VISIBLE);
  testkit::Pump();
  PAINTSTRUCT seen{};
  Handlers()[WM_ERASEBKGND] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 0; };
  Handlers()[WM_PAINT] = [&seen](HWND h, UINT, WPARAM, LPARAM) -> LRESULT {
    BeginPaint(h, &seen);
    EndPaint(h, &seen);
    return 0;
  };
  RECT part{1, 2, 3, 4};
  InvalidateRect(hwnd, &part, TRUE);
  testkit::Pump();
  EXPECT_TRUE(seen.fErase) << "WM_ERASEBKGND returned 0";
  EXPECT_EQ(seen.rcPaint.left, 1);
  EXPECT_EQ(seen.rcPaint.bottom, 4);
}

TEST_F(PaintingTest, TheScreenStacksWindowsWithTheTopmostGroupAbove) {
  HWND bottom = MakeTopLevel(0, 0, 60, 60, WS_POPUP | WS_VISIBLE);
  HWND top = MakeTopLevel(30, 30, 60, 60, WS_POPUP | WS_VISIBLE);
  fills = {{bottom, kRed}, {top, kBlue}};
  testkit::Pump();
  w16::Surface screen = testkit::Display().Screenshot();
  EXPECT_TRUE(AllOf(screen, RECT{30, 30, 90, 90}, Argb(kBlue)));
  EXPECT_TRUE(AllOf(screen, RECT{0, 0, 30, 60}, Argb(kRed)));
  SetWindowPos(bottom, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  BringWindowToTop(top);
  testkit::Pump();
  screen = testkit::Display().Screenshot();
  EXPECT_TRUE(AllOf(screen, RECT{0, 0, 60, 60}, Argb(kRed)));
  EXPECT_TRUE(AllOf(screen, RECT{60, 30, 90, 90}, Argb(kBlue)));
  ShowWindow(bottom, SW_HIDE);
  EXPECT_TRUE(AllOf(testkit::Display().Screenshot(), RECT{30, 30, 90, 90}, Argb(kBlue)));
}

TEST_F(PaintingTest, IconicWindowsPaintNoChildrenAndNoFrame) {
  HWND hwnd = MakeTopLevel(0, 0, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = MakeChild(hwnd, 1, 0, 0, 20, 20);
  testkit::Pump();
  MessageSpy spy;
  ShowWindow(hwnd, SW_MINIMIZE);
  testkit::Pump();
  EXPECT_EQ(spy.Count(child, WM_PAINT), 0);
  EXPECT_EQ(spy.Count(hwnd, WM_PAINT), 1);
  EXPECT_TRUE(AllOf(Shot(hwnd), RECT{0, 0, 32, 32}, Argb(GetSysColor(COLOR_BACKGROUND))))
      << "the class has no icon: the desktop colour";
}

// The screen DC draws on no pixels of its own (top-level windows have their own surfaces)
// and keeps nothing once released, yet tells the screen's size and serves as the model of
// compatible DCs and bitmaps.
TEST_F(PaintingTest, TheScreenDCHoldsNoPixelsAndLeavesNothingBehind) {
  const std::size_t objects = w16::LiveGdiObjectCount();
  for (HDC screen : {GetDC(0), GetWindowDC(0)}) {
    ASSERT_NE(screen, HDC(0));
    const w16::Surface* pixels = w16::SurfaceOfDC(screen);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->Width() * pixels->Height(), 0);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(GetDeviceCaps(screen, VERTRES), GetSystemMetrics(SM_CYSCREEN));

    // Drawing on it goes nowhere; copying from it leaves the destination as it was.
    Rectangle(screen, -5, -5, 4000, 4000);
    TextOut(screen, 10, 10, "screen", 6);
    const HDC memory = CreateCompatibleDC(screen);
    const HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    PatBlt(memory, 0, 0, 8, 8, WHITENESS);
    BitBlt(memory, 0, 0, 8, 8, screen, 100, 100, SRCCOPY);
    EXPECT_EQ(GetPixel(memory, 4, 4), RGB(255, 255, 255));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(0, screen);
  }
  EXPECT_EQ(w16::LiveGdiObjectCount(), objects);
}

}  // namespace
