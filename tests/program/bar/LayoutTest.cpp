// The bar's layout: buttons in the configured columns, the window sized to fit, its place
// in the z-order and on the screen.
#include "bar/OnScreenPosition.h"
#include "caption/SmallCaption.h"
#include "program/bar/BarFixture.h"

namespace bar_test {
namespace {

std::string Settings(int count, int columns, const std::string& pos = "0100,0050", int onTop = 0) {
  std::string text = "[Options]\npos=" + pos + "\nColumns=" + std::to_string(columns) +
                     "\nOnTop=" + std::to_string(onTop) +
                     "\n[Items]\nNumItems=" + std::to_string(count) + "\n";
  for (int i = 0; i < count; ++i) text += RecordKeys(i, "B" + std::to_string(i), "X");
  return text;
}

using LayoutTest = BarTest;

TEST_F(LayoutTest, PlacesTheButtonsInColumnsAndSizesTheWindowToFit) {
  struct Cell {
    int index;
    POINT at;  // in the bar's client area
  };
  struct Case {
    int count;
    int columns;
    SIZE client;  // the window's width, and its height below the caption strip
    std::vector<Cell> cells;
  };
  const Case cases[] = {
      {5, 2, {86, 127}, {{0, {0, 0}}, {1, {42, 0}}, {2, {0, 42}}, {3, {42, 42}}, {4, {0, 84}}}},
      {4, 2, {86, 85}, {{0, {0, 0}}, {1, {42, 0}}, {2, {0, 42}}, {3, {42, 42}}}},
      {24, 24, {1010, 43}, {{0, {0, 0}}, {1, {42, 0}}, {12, {504, 0}}, {23, {966, 0}}}},
      {0, 3, {128, 43}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.count) + " buttons in " + std::to_string(c.columns));
    SetUp();
    StartBar(Settings(c.count, c.columns));
    const RECT bar = WindowRectOf(BarHwnd());
    EXPECT_EQ(bar.right - bar.left, c.client.cx);
    EXPECT_EQ(bar.bottom - bar.top, GetCaptionSize(BarHwnd()) + c.client.cy);
    POINT origin{0, 0};
    ClientToScreen(BarHwnd(), &origin);
    for (const Cell& cell : c.cells) {
      const RECT button = WindowRectOf(ButtonHwnd(cell.index));
      EXPECT_EQ(button.left - origin.x, cell.at.x) << cell.index;
      EXPECT_EQ(button.top - origin.y, cell.at.y) << cell.index;
      EXPECT_EQ(button.right - button.left, 42) << cell.index;
      EXPECT_EQ(button.bottom - button.top, 42) << cell.index;
    }
    for (int i = 0; i < kMaxButtons; ++i)
      EXPECT_EQ(IsWindowVisible(ButtonHwnd(i)), i < c.count) << i;
    TearDown();
  }
}

TEST_F(LayoutTest, AnEmptyCellShowsTheLightGreyBackground) {
  StartBar(Settings(5, 2));
  UpdateWindow(BarHwnd());
  Pump();
  const w16::Surface shot = Display().WindowShot(BarHwnd());
  POINT cell{42 + 20, 84 + 20};
  ClientToScreen(BarHwnd(), &cell);
  const RECT bar = WindowRectOf(BarHwnd());
  EXPECT_EQ(shot.Pixel(cell.x - bar.left, cell.y - bar.top) & 0xFFFFFF, 0xC0C0C0u);
}

TEST_F(LayoutTest, KeepsTheBarOnTheScreen) {
  struct Case {
    std::string name;
    std::string pos;
    int columns;
    POINT expected;
  };
  // The headless screen is 1024 x 768; the bar of 5 buttons in 2 columns is 86 wide.
  const Case cases[] = {
      {"inside", "0100,0200", 2, {100, 200}},
      {"past the right edge: pushed back", "1000,0100", 2, {1024 - 86, 100}},
      {"a row of 24 past the right edge", "0100,0100", 24, {1024 - 1010, 100}},
      {"top above the screen", "0100,-020", 2, {0, 0}},
      {"top below the screen", "0100,0800", 2, {0, 0}},
      {"top on the bottom edge", "0100,0768", 2, {0, 0}},
      {"off the left edge: brought to it", "-050,0100", 2, {0, 100}},
      {"wholly left of the screen", "-400,0100", 2, {0, 100}},
      {"hanging below the bottom, caption shown, stays", "0100,0750", 2, {100, 750}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StartBar(Settings(5, c.columns, c.pos));
    const RECT bar = WindowRectOf(BarHwnd());
    EXPECT_EQ(bar.left, c.expected.x);
    EXPECT_EQ(bar.top, c.expected.y);
    TearDown();
  }
}

TEST(OnScreenPositionTest, CaptionStripEndsWhollyOnTheScreen) {
  struct Case {
    const char* name;
    RECT bar;
    RECT screen;
    POINT expected;
  };
  const int caption = 10;
  const RECT wide{0, 0, 1024, 768};
  const RECT narrow{0, 0, 640, 480};
  const Case cases[] = {
      {"inside", {100, 200, 186, 300}, wide, {100, 200}},
      {"past the right edge", {1000, 100, 1086, 200}, wide, {938, 100}},
      {"top above", {100, -20, 186, 80}, wide, {0, 0}},
      {"top below", {100, 800, 186, 900}, wide, {0, 0}},
      {"top exactly on the bottom edge", {100, 768, 186, 868}, wide, {0, 0}},
      {"caption half below the bottom: as much as fits", {100, 763, 186, 863}, wide, {100, 668}},
      {"caption shown, buttons below: stays", {100, 740, 186, 840}, wide, {100, 740}},
      {"partly left", {-50, 100, 36, 200}, wide, {0, 100}},
      {"wholly left", {-500, 100, -414, 200}, wide, {0, 100}},
      {"24 columns wider than a narrow screen", {100, 100, 1110, 147}, narrow, {0, 100}},
      {"taller than the screen, caption below", {10, 475, 96, 1075}, narrow, {10, 0}},
      {"screen not at the origin", {-10, 5, 76, 105}, RECT{100, 50, 900, 650}, {100, 50}},
  };
  for (const Case& c : cases) {
    const POINT at = OnScreenPosition(c.bar, c.screen, caption);
    EXPECT_EQ(at.x, c.expected.x) << c.name;
    EXPECT_EQ(at.y, c.expected.y) << c.name;
  }
}

TEST_F(LayoutTest, PutsTheBarInTheTopmostGroupOnlyWithOnTop) {
  for (int onTop : {0, 1}) {
    SCOPED_TRACE(onTop);
    SetUp();
    StartBar(Settings(2, 1, "0100,0100", onTop));
    EXPECT_EQ((GetWindowLong(BarHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, onTop == 1);
    const UINT check = GetMenuState(GetSystemMenu(BarHwnd(), FALSE), IDM_ONTOP, MF_BYCOMMAND);
    EXPECT_EQ((check & MF_CHECKED) != 0, onTop == 1);
    TearDown();
  }
}

TEST_F(LayoutTest, ExtendsTheSystemMenu) {
  StartBar();
  const HMENU menu = GetSystemMenu(BarHwnd(), FALSE);
  std::vector<std::string> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[64] = "";
    GetMenuString(menu, UINT(i), text, sizeof text, MF_BYPOSITION);
    items.push_back(std::to_string(GetMenuItemID(menu, i)) + " " + text);
  }
  // Size, Minimize, Maximize and Restore are gone; Move and Close stay; ours follow.
  for (UINT gone : {SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE}) {
    EXPECT_EQ(GetMenuState(menu, gone, MF_BYCOMMAND), UINT(-1)) << gone;
  }
  for (UINT kept : {SC_MOVE, SC_CLOSE}) {
    EXPECT_NE(GetMenuState(menu, kept, MF_BYCOMMAND), UINT(-1)) << kept;
  }
  const int n = GetMenuItemCount(menu);
  ASSERT_GE(n, 8);
  const std::vector<std::string> tail(items.end() - 8, items.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"0 ", std::to_string(IDM_HELP) + " &Help...",
                                            std::to_string(IDM_OPTIONS) + " &Options...",
                                            std::to_string(IDM_BUTTONS) + " &Buttons...", "0 ",
                                            std::to_string(IDM_ONTOP) + " Always on &top", "0 ",
                                            std::to_string(IDM_ABOUT) + " &About Pelmora..."}));
}

}  // namespace
}  // namespace bar_test
