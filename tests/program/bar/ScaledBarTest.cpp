// The bar on a display at scale 2: every picture has twice the pixels across and down, drawn
// at that resolution, while every coordinate the program sees stays logical.
#include "bar/BarWindow.h"
#include "caption/SmallCaption.h"
#include "program/bar/BarFixture.h"

namespace bar_test {
namespace {

constexpr int kScale = 2;
constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu, kLight = 0xFFC0C0C0u,
                   kDark = 0xFF808080u;

class ScaledBarTest : public BarTest {
 protected:
  void SetUp() override {
    Display().SetScale(kScale);
    BarTest::SetUp();
  }
  void TearDown() override {
    BarTest::TearDown();
    Display().SetScale(1);
  }
};

std::string FiveButtons(const std::string& pos = "0100,0050") {
  std::string text = "[Options]\npos=" + pos + "\nColumns=2\nShowRun=0\n[Items]\nNumItems=5\n";
  for (int i = 0; i < 5; ++i) text += RecordKeys(i, "B" + std::to_string(i), "X");
  return text;
}

// Whether the device pixels of a logical pixel all have one colour.
bool BlockIs(const w16::Surface& shot, int x, int y, uint32_t colour) {
  for (int dy = 0; dy < kScale; ++dy)
    for (int dx = 0; dx < kScale; ++dx)
      if ((shot.Pixel(x * kScale + dx, y * kScale + dy) | 0xFF000000u) != colour) return false;
  return true;
}

TEST_F(ScaledBarTest, TheBarKeepsItsLogicalGeometryAndShowsTwiceThePixels) {
  StartBar(FiveButtons());
  const RECT bar = WindowRectOf(BarHwnd());
  EXPECT_EQ(bar.left, 100);
  EXPECT_EQ(bar.top, 50);
  EXPECT_EQ(bar.right - bar.left, 86);
  EXPECT_EQ(bar.bottom - bar.top, GetCaptionSize(BarHwnd()) + 127);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1024);
  EXPECT_EQ(WindowRectOf(ButtonHwnd(0)).right - WindowRectOf(ButtonHwnd(0)).left, 42);

  const w16::Surface shot = Display().WindowShot(BarHwnd());
  EXPECT_EQ(shot.Width(), 86 * kScale);
  EXPECT_EQ(shot.Height(), (GetCaptionSize(BarHwnd()) + 127) * kScale);
  // The caption's separator line and the one-pixel border are two device pixels thick.
  const int separator = GetCaptionSize(BarHwnd()) - 1;
  for (int x : {12, 40, 84}) EXPECT_TRUE(BlockIs(shot, x, separator, kBlack)) << x;
  EXPECT_TRUE(BlockIs(shot, 0, 60, kBlack));
  // The first button's face: its white top edge, its grey inside and its black bottom row,
  // each logical pixel a block of device pixels.
  POINT origin{0, 0};
  ClientToScreen(BarHwnd(), &origin);
  const int left = origin.x - bar.left, top = origin.y - bar.top;
  EXPECT_TRUE(BlockIs(shot, left + 10, top, kWhite));
  EXPECT_TRUE(BlockIs(shot, left + 2, top + 20, kLight));
  EXPECT_TRUE(BlockIs(shot, left + 40, top + 20, kDark));
  EXPECT_TRUE(BlockIs(shot, left + 20, top + 41, kBlack));
}

TEST_F(ScaledBarTest, MousePositionsAndTheSavedPositionAreLogical) {
  StartBar(FiveButtons("0300,0200"));
  const POINT centre = CenterOf(ButtonHwnd(3));
  MouseMove(centre);
  POINT at{};
  GetCursorPos(&at);
  EXPECT_EQ(at.x, centre.x);
  EXPECT_EQ(at.y, centre.y);
  EXPECT_EQ(WindowFromPoint(centre), ButtonHwnd(3));
  // Dragging button 0 onto button 3 moves it there: the drag's points are logical too.
  const POINT from = CenterOf(ButtonHwnd(0));
  MouseDown(from);
  MouseMove(POINT{from.x + 20, from.y + 20});
  MouseMove(centre);
  MouseUp(centre);
  Pump();
  EXPECT_STREQ(ButtonTable.records[3].caption, "B0");

  MoveWindow(BarHwnd(), 420, 310, 86, 100, TRUE);
  Bar().SaveSettings();
  EXPECT_NE(SettingsText().find("pos=0420,0310\n"), std::string::npos);
}

TEST_F(ScaledBarTest, TheContextMenuIsDrawnAtTheScale) {
  StartBar(FiveButtons());
  HWND menuWindow = 0;
  w16::Surface shot;
  RECT menuRect{};
  Script({[&](HWND loop) {
    menuWindow = loop;
    shot = Display().WindowShot(loop);
    menuRect = WindowRectOf(loop);
    Key(VK_ESCAPE);
  }});
  Click(CenterOf(ButtonHwnd(1)), VK_RBUTTON);
  Pump();
  ASSERT_NE(menuWindow, 0);
  EXPECT_EQ(shot.Width(), (menuRect.right - menuRect.left) * kScale);
  EXPECT_EQ(shot.Height(), (menuRect.bottom - menuRect.top) * kScale);
  // The frame is a logical pixel: two device pixels of black at every edge.
  for (int y : {0, 1, shot.Height() - 2, shot.Height() - 1})
    EXPECT_EQ(shot.Pixel(shot.Width() / 2, y) | 0xFF000000u, kBlack) << y;
}

// The About box at scale 1 and at scale 2: the same logical rectangle, twice the pixels, its
// frame two device pixels wide and its text drawn at the device's resolution.
TEST_F(ScaledBarTest, ADialogIsTwiceItsPixelsWithItsTextRenderedNotMagnified) {
  StartBar(FiveButtons());
  auto open = [&](int scale, RECT* rect, w16::Surface* shot) {
    Display().SetScale(scale);
    Script({[&](HWND dialog) {
      GetWindowRect(dialog, rect);
      UpdateWindow(dialog);
      *shot = Display().WindowShot(dialog);
      Key(VK_ESCAPE);
    }});
    SendMessage(BarHwnd(), WM_SYSCOMMAND, IDM_ABOUT, 0);
    EXPECT_TRUE(ScriptDone());
  };
  RECT one{}, two{};
  w16::Surface plain, scaled;
  open(1, &one, &plain);
  open(kScale, &two, &scaled);
  EXPECT_TRUE(EqualRect(&one, &two));
  ASSERT_EQ(scaled.Width(), plain.Width() * kScale);
  ASSERT_EQ(scaled.Height(), plain.Height() * kScale);
  // The frame and the caption are the scale-1 picture's colours, block by block.
  for (int x : {0, plain.Width() / 2, plain.Width() - 1})
    for (int y : {0, 1, plain.Height() - 1})
      EXPECT_TRUE(BlockIs(scaled, x, y, plain.Pixel(x, y) | 0xFF000000u)) << x << "," << y;
  // The text is not: some 2 x 2 block holds two colours, which magnifying never gives.
  bool rendered = false;
  for (int y = 0; y < plain.Height() && !rendered; ++y)
    for (int x = 0; x < plain.Width() && !rendered; ++x)
      rendered = !BlockIs(scaled, x, y, scaled.Pixel(x * kScale, y * kScale) | 0xFF000000u);
  EXPECT_TRUE(rendered);
}

}  // namespace
}  // namespace bar_test
