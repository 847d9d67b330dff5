// The tooltip control on the virtual clock: the wait before a tip shows, where it shows,
// how it looks, and everything that takes it away.
#include <w16/headless.h>
#include <w16/windows.h>

#include <gtest/gtest.h>

#include "support/ControlsTestSupport.h"

namespace {

using controls_test::MouseDown;
using controls_test::MouseMove;
using controls_test::MouseUp;
using controls_test::Pump;
using controls_test::ScreenCenter;
using controls_test::ScriptedOwner;

constexpr uint32_t kPale = 0xFFFFFFE1u, kBlack = 0xFF000000u;

w16::HeadlessScreen& Display() {
  return *w16::Headless();
}

// An owner window with two button tools and a tip window watching them.
class TooltipTest : public testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 2; ++i)
      tools_[i] = CreateWindow("BUTTON", "", WS_CHILD | WS_VISIBLE, 10 + 60 * i, 10, 50, 50,
                               owner_.Hwnd(), HMENU(101 + i), 1, nullptr);
    tip_ = CreateWindow(TOOLTIPS_CLASS, "", WS_POPUP, 0, 0, 0, 0, owner_.Hwnd(), 0, 1, nullptr);
    Name(0, "Calculator");
    Name(1, "");
    MouseMove(POINT{5, 5});
    Pump();
  }
  void TearDown() override { DestroyWindow(tip_); }

  void Name(int i, const char* text) {
    TOOLINFO tool{sizeof(TOOLINFO),
                  TTF_IDISHWND | TTF_SUBCLASS,
                  owner_.Hwnd(),
                  UINT(tools_[i]),
                  RECT{},
                  1,
                  const_cast<LPSTR>(text)};
    ASSERT_TRUE(SendMessage(tip_, TTM_ADDTOOL, 0, LPARAM(&tool)));
  }
  // Moves the clock on in steps, delivering what falls due.
  void Wait(DWORD milliseconds) {
    for (DWORD waited = 0; waited < milliseconds; waited += 50) {
      Display().AdvanceClock(50);
      Pump();
    }
  }
  bool Shown() const { return IsWindowVisible(tip_); }

  ScriptedOwner owner_;
  HWND tools_[2]{};
  HWND tip_ = 0;
};

TEST_F(TooltipTest, ShowsTheTextBelowThePointerOnceThePointerRests) {
  const POINT at = ScreenCenter(tools_[0]);
  MouseMove(at);
  Pump();
  Wait(300);
  MouseMove(POINT{at.x + 2, at.y});  // moving starts the wait again
  Pump();
  Wait(400);
  EXPECT_FALSE(Shown());
  Wait(150);
  ASSERT_TRUE(Shown());

  RECT rect;
  GetWindowRect(tip_, &rect);
  EXPECT_EQ(rect.left, at.x + 2);
  EXPECT_GT(rect.top, at.y);
  EXPECT_LT(rect.top, at.y + 32);
  EXPECT_EQ(GetActiveWindow(), owner_.Hwnd()) << "the tip never takes the activation";

  UpdateWindow(tip_);
  const w16::Surface shot = Display().WindowShot(tip_);
  const int w = shot.Width(), h = shot.Height();
  for (POINT p : {POINT{0, 0}, POINT{w - 1, 0}, POINT{0, h - 1}, POINT{w - 1, h - 1},
                  POINT{w / 2, 0}, POINT{0, h / 2}})
    EXPECT_EQ(shot.Pixel(p.x, p.y) | 0xFF000000u, kBlack) << p.x << "," << p.y;
  EXPECT_EQ(shot.Pixel(1, 1), kPale);
  int ink = 0;
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) ink += shot.Pixel(x, y) == kBlack;
  EXPECT_GT(ink, 20) << "the text is drawn";
  // "Calculator" in the dialog font, with a margin.
  EXPECT_GT(w, 40);
  EXPECT_LT(h, 24);
}

TEST_F(TooltipTest, GoesWhenThePointerLeavesOrAButtonIsPressed) {
  struct Case {
    const char* name;
    std::function<void(POINT)> take;
  };
  const Case cases[] = {
      {"the pointer leaves the tool for the owner",
       [](POINT at) {
         MouseMove(POINT{at.x, at.y + 100});
       }},
      {"the pointer leaves the program's windows",
       [](POINT) {
         MouseMove(POINT{900, 700});
       }},
      {"a press", [](POINT at) { MouseDown(at); }},
      {"another tool without a text", [this](POINT) { MouseMove(ScreenCenter(tools_[1])); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const POINT at = ScreenCenter(tools_[0]);
    MouseMove(at);
    Pump();
    Wait(600);
    ASSERT_TRUE(Shown());
    c.take(at);
    Pump();
    Wait(150);
    EXPECT_FALSE(Shown());
    Wait(1000);
    EXPECT_FALSE(Shown()) << "and does not come back by itself";
    MouseUp(at);
    MouseMove(POINT{5, 5});
    Pump();
    Wait(150);
  }
}

TEST_F(TooltipTest, APressKeepsTheTipAwayUntilThePointerHasLeftTheTool) {
  const POINT at = ScreenCenter(tools_[0]);
  MouseMove(at);
  MouseDown(at);
  MouseMove(POINT{at.x + 1, at.y});
  MouseUp(POINT{at.x + 1, at.y});
  Pump();
  Wait(1000);
  EXPECT_FALSE(Shown());
  MouseMove(POINT{5, 5});
  Pump();
  Wait(150);
  MouseMove(at);
  Pump();
  Wait(600);
  EXPECT_TRUE(Shown());
  SendMessage(tip_, TTM_POP, 0, 0);
  EXPECT_FALSE(Shown());
}

TEST_F(TooltipTest, ARemovedToolOrAWindowWithoutToolsShowsNothing) {
  TOOLINFO tool{sizeof(TOOLINFO), TTF_IDISHWND, owner_.Hwnd(), UINT(tools_[0]), RECT{}, 1, nullptr};
  SendMessage(tip_, TTM_DELTOOL, 0, LPARAM(&tool));
  MouseMove(ScreenCenter(tools_[0]));
  Pump();
  Wait(1000);
  EXPECT_FALSE(Shown());
  tool.uId = 0x7777;  // no such window
  EXPECT_FALSE(SendMessage(tip_, TTM_ADDTOOL, 0, LPARAM(&tool)));
}

}  // namespace
