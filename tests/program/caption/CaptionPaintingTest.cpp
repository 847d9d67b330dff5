// The strip's pixels: separator lines, strip colours, the system-menu box and its bar, and
// the minimize and maximize boxes raised, pressed and zoomed.
#include <gtest/gtest.h>

#include "CaptionTestKit.h"
#include "caption/CaptionGeometry.h"
#include "caption/CaptionPainting.h"

namespace {

using namespace captiontest;

constexpr DWORD kBarStyle = WS_CAPTION | WS_SYSMENU | SCS_TOP;

const uint32_t kBlack = Argb(RGB(0, 0, 0));
const uint32_t kLight = Argb(RGB(192, 192, 192));
const uint32_t kDark = Argb(RGB(128, 128, 128));
const uint32_t kWhite = Argb(RGB(255, 255, 255));

// K separator or glyph, G face, D shadow, W highlight, A the active caption colour.
std::map<uint32_t, char> Legend() {
  return {{kBlack, 'K'},
          {kLight, 'G'},
          {kDark, 'D'},
          {kWhite, 'W'},
          {Argb(GetSysColor(COLOR_ACTIVECAPTION)), 'A'}};
}

std::string Rows(std::initializer_list<const char*> rows) {
  std::string picture;
  for (const char* row : rows) picture += std::string(row) + '\n';
  return picture;
}

bool AllOf(const w16::Surface& surface, const RECT& rect, uint32_t color) {
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x)
      if ((surface.Pixel(x, y) | 0xFF000000u) != color) return false;
  return true;
}

class CaptionPaintingTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses();
    ASSERT_EQ(GetSystemMetrics(SM_CYCAPTION), 20);
    ASSERT_EQ(GetSysColor(COLOR_WINDOWFRAME), RGB(0, 0, 0));
  }
  void TearDown() override { Handlers().clear(); }
};

TEST_F(CaptionPaintingTest, BarStripWithSystemMenuBox) {
  const int w = 100;
  HWND hwnd = MakeWindow(kBarStyle, w, 60);
  ASSERT_EQ(GetActiveWindow(), hwnd);
  const w16::Surface shot = Shot(hwnd);
  // Box columns 1 to 10, its separator column 11, the strip colour from column 12, the
  // separator line in row 11; the bar glyph black (3,5)-(9,8) with white (4,6)-(8,7) and
  // its shadow (4,6)-(10,9).
  EXPECT_EQ(Picture(shot, RECT{1, 1, 13, 12}, Legend()), Rows({
                                                             "GGGGGGGGGGKA",
                                                             "GGGGGGGGGGKA",
                                                             "GGGGGGGGGGKA",
                                                             "GGGGGGGGGGKA",
                                                             "GGKKKKKKGGKA",
                                                             "GGKWWWWKDGKA",
                                                             "GGKKKKKKDGKA",
                                                             "GGGDDDDDDGKA",
                                                             "GGGGGGGGGGKA",
                                                             "GGGGGGGGGGKA",
                                                             "KKKKKKKKKKKK",
                                                         }));
  EXPECT_TRUE(AllOf(shot, RECT{12, 1, w - 1, 11}, Argb(GetSysColor(COLOR_ACTIVECAPTION))));
  EXPECT_TRUE(AllOf(shot, RECT{1, 11, w - 1, 12}, kBlack));
  // The frame around it is the system's one-pixel border; the client area starts below.
  EXPECT_TRUE(AllOf(shot, RECT{0, 0, w, 1}, kBlack));
  EXPECT_TRUE(AllOf(shot, RECT{w - 1, 0, w, 60}, kBlack));
  EXPECT_TRUE(AllOf(shot, RECT{1, 12, w - 1, 59}, kLight));
}

TEST_F(CaptionPaintingTest, LeftStripRunsDownTheLeftEdge) {
  HWND hwnd = MakeWindow(WS_CAPTION | WS_SYSMENU | SCS_LEFT, 100, 60);
  const w16::Surface shot = Shot(hwnd);
  EXPECT_EQ(Picture(shot, RECT{1, 1, 13, 14}, Legend()), Rows({
                                                             "GGGGGGGGGGKG",
                                                             "GGGGGGGGGGKG",
                                                             "GGGGGGGGGGKG",
                                                             "GGGGGGGGGGKG",
                                                             "GGKKKKKKGGKG",
                                                             "GGKWWWWKDGKG",
                                                             "GGKKKKKKDGKG",
                                                             "GGGDDDDDDGKG",
                                                             "GGGGGGGGGGKG",
                                                             "GGGGGGGGGGKG",
                                                             "KKKKKKKKKKKG",
                                                             "AAAAAAAAAAKG",
                                                             "AAAAAAAAAAKG",
                                                         }));
  EXPECT_TRUE(AllOf(shot, RECT{1, 12, 11, 59}, Argb(GetSysColor(COLOR_ACTIVECAPTION))));
}

TEST_F(CaptionPaintingTest, StripColourFollowsActivation) {
  HWND bar = MakeWindow(kBarStyle, 100, 60);
  const RECT strip{12, 1, 99, 11};
  const uint32_t active = Argb(GetSysColor(COLOR_ACTIVECAPTION));
  const uint32_t inactive = Argb(GetSysColor(COLOR_INACTIVECAPTION));
  ASSERT_NE(active, inactive);

  HWND other = MakeWindow(WS_POPUP | WS_BORDER, 50, 50, "DefaultTest");
  SetActiveWindow(other);
  Pump();
  EXPECT_TRUE(AllOf(Shot(bar), strip, inactive));
  // A repaint of the frame while another window is active keeps the inactive colour.
  SendMessage(bar, WM_NCPAINT, 1, 0);
  EXPECT_TRUE(AllOf(Shot(bar), strip, inactive));

  // Activation repaints the strip by itself, without a paint message.
  SendMessage(bar, WM_NCACTIVATE, TRUE, 0);
  EXPECT_TRUE(AllOf(Shot(bar), strip, active));
  SendMessage(bar, WM_NCACTIVATE, FALSE, 0);
  EXPECT_TRUE(AllOf(Shot(bar), strip, inactive));

  SetActiveWindow(bar);
  EXPECT_TRUE(AllOf(Shot(bar), strip, active));
}

TEST_F(CaptionPaintingTest, ThinStripHasPlainSystemMenuBox) {
  HWND hwnd = MakeWindow(kBarStyle, 100, 60);
  SetCaptionSize(hwnd, 5);  // T = 4
  SendMessage(hwnd, WM_NCPAINT, 1, 0);
  EXPECT_EQ(Picture(Shot(hwnd), RECT{1, 1, 6, 5}, Legend()), Rows({
                                                                 "GGGKA",
                                                                 "GGGKA",
                                                                 "GGGKA",
                                                                 "KKKKK",
                                                             }));
  SetCaptionSize(hwnd, 7);  // T = 6: the bar's black column and shadow appear
  SendMessage(hwnd, WM_NCPAINT, 1, 0);
  EXPECT_EQ(Picture(Shot(hwnd), RECT{1, 1, 8, 7}, Legend()), Rows({
                                                                 "GGGGGKA",
                                                                 "GGKGGKA",
                                                                 "GGKDGKA",
                                                                 "GGKDGKA",
                                                                 "GGGDGKA",
                                                                 "KKKKKKK",
                                                             }));
}

// The maximize box of a 120-pixel top strip: its separator column 108, the box 109 to 118
// by rows 1 to 10, the strip's separator line in row 11.
TEST_F(CaptionPaintingTest, MaximizeBoxRaisedPressedAndZoomed) {
  struct Case {
    const char* name;
    bool pressed;
    bool zoomed;
    std::string picture;
  };
  const std::vector<Case> cases = {
      {"raised: glyph rectangle (110,2)-(118,10), up arrow rows 1, 3, 5, 7 wide", false, false,
       Rows({"KWWWWWWWWWD", "KWGGGGGGGGD", "KWGGGGGGGGD", "KWGGGKGGGGD", "KWGGKKKGGGD",
             "KWGKKKKKGGD", "KWKKKKKKKGD", "KWGGGGGGGGD", "KWGGGGGGGGD", "KDDDDDDDDDD",
             "KKKKKKKKKKK"})},
      {"pressed: shadow on the first row and column, glyph moved by one", true, false,
       Rows({"KDDDDDDDDDD", "KDGGGGGGGGG", "KDGGGGGGGGG", "KDGGGGGGGGG", "KDGGGGKGGGG",
             "KDGGGKKKGGG", "KDGGKKKKKGG", "KDGKKKKKKKG", "KDGGGGGGGGG", "KDGGGGGGGGG",
             "KKKKKKKKKKK"})},
      {"zoomed: up and down arrows one empty row apart", false, true,
       Rows({"KWWWWKWWWWD", "KWGGKKKGGGD", "KWGKKKKKGGD", "KWKKKKKKKGD", "KWGGGGGGGGD",
             "KWKKKKKKKGD", "KWGKKKKKGGD", "KWGGKKKGGGD", "KWGGGKGGGGD", "KDDDDDDDDDD",
             "KKKKKKKKKKK"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND hwnd = MakeWindow(WS_CAPTION | WS_MAXIMIZEBOX | SCS_TOP, 120, 60);
    if (c.zoomed) ShowWindow(hwnd, SW_MAXIMIZE);
    Pump();
    if (c.pressed) DrawCaptionBox(0, hwnd, FALSE, TRUE);
    RECT box = ToWindowCoords(hwnd, MaxBoxRect(hwnd));
    ASSERT_EQ(box.right - box.left, 10);
    EXPECT_EQ(Picture(Shot(hwnd), RECT{box.left - 1, box.top, box.right, box.bottom}, Legend()),
              c.picture);
    DestroyWindow(hwnd);
  }
}

TEST_F(CaptionPaintingTest, MinimizeBoxStandsBeforeMaximizeBox) {
  HWND hwnd = MakeWindow(WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SCS_TOP, 120, 60);
  // Minimize box 98 to 107 with its separator column 97; down arrow rows 7, 5, 3, 1 wide.
  EXPECT_EQ(Picture(Shot(hwnd), RECT{97, 1, 108, 12}, Legend()),
            Rows({"KWWWWWWWWWD", "KWGGGGGGGGD", "KWGGGGGGGGD", "KWGGGGGGGGD", "KWKKKKKKKGD",
                  "KWGKKKKKGGD", "KWGGKKKGGGD", "KWGGGKGGGGD", "KWGGGGGGGGD", "KDDDDDDDDDD",
                  "KKKKKKKKKKK"}));
  // The strip colour stops at the minimize box's separator.
  EXPECT_TRUE(AllOf(Shot(hwnd), RECT{1, 1, 97, 11}, Argb(GetSysColor(COLOR_ACTIVECAPTION))));
}

TEST_F(CaptionPaintingTest, WindowWithoutStripBitsLooksLikeDefaultProcessing) {
  HWND strip = MakeWindow(WS_OVERLAPPEDWINDOW, 120, 60);
  HWND plain = MakeWindow(WS_OVERLAPPEDWINDOW, 120, 60, "DefaultTest");
  MakeWindow(WS_POPUP, 10, 10, "DefaultTest");  // takes the activation from both
  Pump();
  const w16::Surface a = Shot(strip), b = Shot(plain);
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
}

}  // namespace
