// The strip's place in the window: creation, thickness, client area, minimum tracking size
// and hit codes, and that a window without a strip behaves as with DefWindowProc.
#include <gtest/gtest.h>

#include "CaptionTestKit.h"
#include "caption/CaptionGeometry.h"

namespace {

using namespace captiontest;

constexpr DWORD kBarStyle = WS_CAPTION | WS_SYSMENU | SCS_TOP;

class SmallCaptionGeometryTest : public testing::Test {
 protected:
  void SetUp() override { RegisterClasses(); }
  void TearDown() override { Handlers().clear(); }
};

// The client area's corners relative to the window's top left corner.
RECT ClientInWindow(HWND hwnd) {
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  OffsetRect(&client, origin.x - window.left, origin.y - window.top);
  return client;
}

LRESULT HitAt(HWND hwnd, int x, int y) {
  const POINT point = OnScreen(hwnd, x, y);
  return SendMessage(hwnd, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
}

POINT MinTrackSize(HWND hwnd) {
  MINMAXINFO info{};
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info.ptMinTrackSize;
}

void ExpectRect(const RECT& expected, const RECT& actual) {
  EXPECT_EQ(expected.left, actual.left);
  EXPECT_EQ(expected.top, actual.top);
  EXPECT_EQ(expected.right, actual.right);
  EXPECT_EQ(expected.bottom, actual.bottom);
}

TEST_F(SmallCaptionGeometryTest, StripWindowKeepsOnlyTheBorderOfItsCaptionStyle) {
  struct Case {
    DWORD style;
    bool dialogFrameKept;
  };
  for (const Case& c : {Case{kBarStyle, false}, Case{WS_CAPTION | SCS_LEFT, false},
                        Case{WS_CAPTION | SCS_TOP | SCS_LEFT, false}, Case{WS_CAPTION, true}}) {
    SCOPED_TRACE(testing::Message() << "style " << std::hex << c.style);
    HWND hwnd = MakeWindow(c.style);
    const DWORD style = DWORD(GetWindowLong(hwnd, GWL_STYLE));
    EXPECT_TRUE(style & WS_BORDER);
    EXPECT_EQ((style & WS_DLGFRAME) != 0, c.dialogFrameKept);
    DestroyWindow(hwnd);
  }
}

TEST_F(SmallCaptionGeometryTest, ThicknessFollowsCaptionHeightAndPlacesClientArea) {
  ASSERT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
  HWND top = MakeWindow(kBarStyle, 120, 60);
  EXPECT_EQ(GetProp(top, MAKEINTATOM(0xFF42)), 11);
  EXPECT_EQ(GetProp(top, MAKEINTATOM(0xFF43)), 0);
  EXPECT_EQ(GetCaptionSize(top), 12);
  // One-pixel border all round, the strip's 11 rows above the client area.
  ExpectRect(RECT{1, 12, 119, 59}, ClientInWindow(top));

  HWND left = MakeWindow(WS_CAPTION | WS_SYSMENU | SCS_LEFT, 120, 60);
  ExpectRect(RECT{12, 1, 119, 59}, ClientInWindow(left));

  HWND both = MakeWindow(WS_CAPTION | SCS_TOP | SCS_LEFT, 120, 60);
  ExpectRect(RECT{12, 1, 119, 59}, ClientInWindow(both));
}

TEST_F(SmallCaptionGeometryTest, PropertiesLiveFromCreationToDestruction) {
  HWND hwnd = MakeWindow(kBarStyle);
  bool sawThickness = false;
  Handlers()[WM_DESTROY] = [&](HWND h, UINT m, WPARAM w, LPARAM l) {
    sawThickness = GetProp(h, MAKEINTATOM(0xFF42)) == 11;
    return SmallCaptionWndProc(h, m, w, l);
  };
  LRESULT leftAfterDestroy = -1;
  Handlers()[WM_NCDESTROY] = [&](HWND h, UINT m, WPARAM w, LPARAM l) {
    const LRESULT result = SmallCaptionWndProc(h, m, w, l);
    leftAfterDestroy = GetProp(h, MAKEINTATOM(0xFF42)) + GetProp(h, MAKEINTATOM(0xFF43));
    return result;
  };
  DestroyWindow(hwnd);
  EXPECT_TRUE(sawThickness);
  EXPECT_EQ(leftAfterDestroy, 0);
}

TEST_F(SmallCaptionGeometryTest, SetCaptionSizeRecomputesTheFrameAndRefusesZero) {
  HWND hwnd = MakeWindow(kBarStyle, 120, 60);
  EXPECT_FALSE(SetCaptionSize(hwnd, 0));
  EXPECT_EQ(GetCaptionSize(hwnd), 12);
  ExpectRect(RECT{1, 12, 119, 59}, ClientInWindow(hwnd));

  EXPECT_TRUE(SetCaptionSize(hwnd, 20));
  EXPECT_EQ(GetCaptionSize(hwnd), 20);
  ExpectRect(RECT{1, 20, 119, 59}, ClientInWindow(hwnd));
}

TEST_F(SmallCaptionGeometryTest, AdjustSmallCaptionRectGrowsClientIntoWindowRect) {
  struct Case {
    DWORD style;
    RECT expected;
  };
  const int cx = GetSystemMetrics(SM_CXFRAME), cy = GetSystemMetrics(SM_CYFRAME);
  for (const Case& c : {
           Case{kBarStyle, RECT{9, 8, 51, 41}},
           Case{WS_CAPTION | SCS_LEFT, RECT{-2, 19, 51, 41}},
           Case{WS_POPUP | WS_THICKFRAME | SCS_TOP, RECT{10 - cx, 20 - cy - 11, 50 + cx, 40 + cy}},
           Case{WS_POPUP | WS_BORDER, RECT{9, 19, 51, 41}},
           Case{WS_POPUP, RECT{10, 20, 50, 40}},
       }) {
    SCOPED_TRACE(testing::Message() << "style " << std::hex << c.style);
    HWND hwnd = MakeWindow(c.style);
    RECT rect{10, 20, 50, 40};
    AdjustSmallCaptionRect(hwnd, &rect);
    ExpectRect(c.expected, rect);
    DestroyWindow(hwnd);
  }
}

TEST_F(SmallCaptionGeometryTest, MinimumTrackingSizeFitsTheBoxes) {
  struct Case {
    DWORD style;
    POINT size;
  };
  const int fx = GetSystemMetrics(SM_CXFRAME), fy = GetSystemMetrics(SM_CYFRAME);
  for (const Case& c : {
           // The bar: border 1, T = 11, system-menu box only: 10 + 22 by 2 + 11 - 1.
           Case{kBarStyle, POINT{32, 12}},
           // Each box counts once: 3 boxes of 10.
           Case{kBarStyle | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, POINT{52, 12}},
           Case{WS_CAPTION | SCS_TOP, POINT{22, 12}},
           // Boxes count by their widths in either orientation: down a left strip a
           // maximize box is T wide, so 10 + 11 + 22.
           Case{WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | SCS_LEFT, POINT{12, 43}},
           Case{WS_POPUP | WS_THICKFRAME | WS_SYSMENU | SCS_TOP, POINT{32, 2 * fy + 10}},
           Case{WS_POPUP | WS_THICKFRAME | WS_SYSMENU | SCS_LEFT, POINT{2 * fx + 10, 32}},
       }) {
    SCOPED_TRACE(testing::Message() << "style " << std::hex << c.style);
    HWND hwnd = MakeWindow(c.style);
    const POINT size = MinTrackSize(hwnd);
    EXPECT_EQ(size.x, c.size.x);
    EXPECT_EQ(size.y, c.size.y);
    DestroyWindow(hwnd);
  }
}

TEST_F(SmallCaptionGeometryTest, HitCodesOfTheStripAndItsBoxes) {
  struct Probe {
    int x, y;
    LRESULT hit;
  };
  struct Case {
    DWORD style;
    std::vector<Probe> probes;
  };
  // Windows of 120 x 60 with a one-pixel border and T = 11.
  const std::vector<Case> cases = {
      {kBarStyle,
       {{1, 1, HTSYSMENU},
        {10, 10, HTSYSMENU},
        {11, 5, HTCAPTION},
        {5, 11, HTCAPTION},
        {60, 5, HTCAPTION},
        {118, 11, HTCAPTION},
        {0, 0, HTBORDER},
        {119, 5, HTBORDER},
        {5, 12, HTCLIENT},
        {60, 30, HTCLIENT}}},
      {kBarStyle | WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
       // Maximize box columns 109 to 118, minimize box 98 to 107, all 11 rows; the column
       // before each box belongs to the strip.
       {{109, 1, HTZOOM},
        {118, 11, HTZOOM},
        {108, 5, HTCAPTION},
        {107, 1, HTREDUCE},
        {98, 11, HTREDUCE},
        {97, 5, HTCAPTION},
        {11, 5, HTCAPTION}}},
      {WS_CAPTION | WS_MINIMIZEBOX | SCS_TOP,
       {{109, 5, HTREDUCE}, {108, 5, HTCAPTION}, {1, 1, HTCAPTION}}},
      {WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | SCS_LEFT,
       {{1, 1, HTSYSMENU},
        {10, 10, HTSYSMENU},
        {5, 11, HTCAPTION},
        {11, 5, HTCAPTION},
        {5, 49, HTZOOM},
        {11, 58, HTZOOM},
        {5, 48, HTCAPTION},
        {12, 5, HTCLIENT}}},
  };
  for (const Case& c : cases) {
    HWND hwnd = MakeWindow(c.style, 120, 60);
    for (const Probe& p : c.probes) {
      SCOPED_TRACE(testing::Message()
                   << "style " << std::hex << c.style << std::dec << " at " << p.x << "," << p.y);
      EXPECT_EQ(HitAt(hwnd, p.x, p.y), p.hit);
    }
    DestroyWindow(hwnd);
  }
}

TEST_F(SmallCaptionGeometryTest, WindowWithoutStripBitsAnswersLikeDefaultProcessing) {
  for (DWORD style : {DWORD(WS_OVERLAPPEDWINDOW), DWORD(WS_POPUP | WS_BORDER | WS_SYSMENU),
                      DWORD(WS_POPUP | WS_DLGFRAME)}) {
    SCOPED_TRACE(testing::Message() << "style " << std::hex << style);
    HWND strip = MakeWindow(style, 120, 60);
    HWND plain = MakeWindow(style, 120, 60, "DefaultTest");
    EXPECT_EQ(GetWindowLong(strip, GWL_STYLE), GetWindowLong(plain, GWL_STYLE));
    ExpectRect(ClientInWindow(plain), ClientInWindow(strip));
    const POINT stripMin = MinTrackSize(strip), plainMin = MinTrackSize(plain);
    EXPECT_EQ(stripMin.x, plainMin.x);
    EXPECT_EQ(stripMin.y, plainMin.y);
    for (int y = -1; y <= 60; y += 3)
      for (int x = -1; x <= 120; x += 7)
        EXPECT_EQ(HitAt(strip, x, y), HitAt(plain, x, y)) << x << "," << y;
    DestroyWindow(strip);
    DestroyWindow(plain);
  }
}

TEST_F(SmallCaptionGeometryTest, IconicWindowHasNoStripOfItsOwn) {
  HWND hwnd = MakeWindow(kBarStyle | WS_MINIMIZEBOX);
  HWND twin =
      MakeWindow(WS_CAPTION | WS_BORDER | WS_SYSMENU | WS_MINIMIZEBOX, 120, 60, "DefaultTest");
  ShowWindow(hwnd, SW_MINIMIZE);
  ShowWindow(twin, SW_MINIMIZE);
  ASSERT_TRUE(IsIconic(hwnd));
  ExpectRect(ClientInWindow(twin), ClientInWindow(hwnd));
  RECT rect;
  GetWindowRect(hwnd, &rect);
  for (int y = 0; y < rect.bottom - rect.top; y += 5)
    for (int x = 0; x < rect.right - rect.left; x += 5)
      EXPECT_EQ(HitAt(hwnd, x, y), HitAt(twin, x, y));
}

}  // namespace
