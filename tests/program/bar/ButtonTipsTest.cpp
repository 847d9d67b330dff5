// The buttons name themselves on hover, and a drag or a press takes the name away.
#include "program/bar/BarFixture.h"

namespace bar_test {
namespace {

class ButtonTipsTest : public BarTest {
 protected:
  // The bar's tip window when it is shown, else 0.
  HWND ShownTip() { return Bar().Tips && IsWindowVisible(Bar().Tips) ? Bar().Tips : 0; }
};

std::string ThreeButtons() {
  return "[Options]\npos=0100,0100\nShowRun=0\n[Items]\nNumItems=3\n" +
         RecordKeys(0, "Calculator", "X") + RecordKeys(1, "Terminal", "X") + RecordKeys(2, "", "X");
}

std::string TextOf(HWND hwnd) {
  char text[64] = "";
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

void Rest(int milliseconds) {
  for (int waited = 0; waited < milliseconds; waited += 50) {
    Display().AdvanceClock(50);
    Pump();
  }
}

TEST_F(ButtonTipsTest, RestingOnAButtonShowsItsDescriptionBelowThePointer) {
  StartBar(ThreeButtons());
  for (int i : {1, 0}) {
    const POINT at = CenterOf(ButtonHwnd(i));
    MouseMove(at);
    Rest(300);
    EXPECT_EQ(ShownTip(), 0);
    Rest(300);
    ASSERT_NE(ShownTip(), 0) << i;
    EXPECT_EQ(TextOf(ShownTip()), i == 0 ? "Calculator" : "Terminal");
    EXPECT_GT(WindowRectOf(ShownTip()).top, at.y);
  }
  MouseMove(CenterOf(ButtonHwnd(2)));  // no description, no tip
  Rest(1000);
  EXPECT_EQ(ShownTip(), 0);
  MouseMove(POINT{900, 700});
  Rest(200);
  EXPECT_EQ(ShownTip(), 0);
}

TEST_F(ButtonTipsTest, ADragTakesTheTipAwayAndMovesTheButtonAsBefore) {
  StartBar(ThreeButtons());
  const POINT from = CenterOf(ButtonHwnd(0)), to = CenterOf(ButtonHwnd(1));
  MouseMove(from);
  Rest(600);
  ASSERT_NE(ShownTip(), 0);
  MouseDown(from);
  Pump();
  EXPECT_EQ(ShownTip(), 0);
  MouseMove(POINT{from.x + 10, from.y});
  MouseMove(to);
  Rest(1000);
  EXPECT_EQ(ShownTip(), 0) << "no tip while a button is held";
  MouseUp(to);
  Pump();
  EXPECT_STREQ(ButtonTable.records[1].caption, "Calculator");
  // The buttons are named anew after the layout the drag made.
  MouseMove(POINT{900, 700});
  Rest(200);
  MouseMove(to);
  Rest(600);
  ASSERT_NE(ShownTip(), 0);
  EXPECT_EQ(TextOf(ShownTip()), "Calculator");
}

}  // namespace
}  // namespace bar_test
