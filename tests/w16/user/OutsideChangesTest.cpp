// What the window system changes without w16 asking: a window manager moving a window,
// giving the keyboard to another program and back, monitors coming and going.
#include <gtest/gtest.h>
#include <w16/windows.h>

#include <vector>

#include "support/MessageSpy.h"
#include "support/UserTestKit.h"

using testkit::Display;
using testkit::MakeChild;
using testkit::MakeTopLevel;
using testkit::Pump;

namespace {

using Sequence = std::vector<std::pair<HWND, UINT>>;

class OutsideChangesTest : public testing::Test {
 protected:
  void SetUp() override { testkit::RegisterTestClasses(); }
  void TearDown() override {
    for (HWND hwnd : made_) DestroyWindow(hwnd);
    Display().ChangeScreen(1024, 768);
    Pump();
  }
  HWND Top(int x, int y, int width, int height, DWORD style = WS_POPUP | WS_BORDER | WS_VISIBLE,
           HWND owner = 0) {
    made_.push_back(MakeTopLevel(x, y, width, height, style, "TestWindow", owner));
    return made_.back();
  }

 private:
  std::vector<HWND> made_;
};

TEST_F(OutsideChangesTest, LosingTheKeyboardDeactivatesAndRegainingItFocusesTheWindowItself) {
  const HWND bar = Top(0, 0, 100, 50);
  const HWND button = MakeChild(bar, 1, 10, 10, 20, 20);
  SetFocus(button);
  Display().KeyDown(VK_MENU);
  Pump();
  ASSERT_LT(GetKeyState(VK_MENU), 0);

  MessageSpy spy;
  Display().FocusFromOutside(0);
  Pump();
  EXPECT_EQ(spy.Sequence({WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS, WM_SETFOCUS}),
            (Sequence{{bar, WM_NCACTIVATE},
                      {bar, WM_ACTIVATE},
                      {bar, WM_ACTIVATEAPP},
                      {button, WM_KILLFOCUS}}));
  EXPECT_EQ(spy.First(bar, WM_ACTIVATE)->wParam, WA_INACTIVE);
  EXPECT_EQ(spy.First(bar, WM_ACTIVATEAPP)->wParam, FALSE);
  EXPECT_EQ(GetActiveWindow(), 0);
  EXPECT_EQ(GetFocus(), 0);
  EXPECT_GE(GetKeyState(VK_MENU), 0) << "the Alt release went to another program";
  EXPECT_GE(GetAsyncKeyState(VK_MENU), 0);

  spy.Clear();
  Display().FocusFromOutside(bar);
  Pump();
  EXPECT_EQ(
      spy.Sequence({WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS, WM_SETFOCUS}),
      (Sequence{
          {bar, WM_ACTIVATEAPP}, {bar, WM_NCACTIVATE}, {bar, WM_ACTIVATE}, {bar, WM_SETFOCUS}}));
  EXPECT_EQ(spy.First(bar, WM_ACTIVATEAPP)->wParam, TRUE);
  EXPECT_EQ(spy.First(bar, WM_ACTIVATE)->wParam, WA_ACTIVE);
  EXPECT_EQ(GetActiveWindow(), bar);
  EXPECT_EQ(GetFocus(), bar) << "the window, not the child that had the focus before";

  spy.Clear();
  Display().TypeKey(VK_F1);
  Pump();
  EXPECT_EQ(spy.Of(bar, {WM_KEYUP, WM_SYSKEYUP}), std::vector<UINT>{WM_KEYUP});
}

TEST_F(OutsideChangesTest, TheKeyboardPassingBetweenTwoWindowsMovesTheActivation) {
  const HWND first = Top(0, 0, 100, 50);
  const HWND second = Top(200, 0, 100, 50);
  ASSERT_EQ(GetActiveWindow(), second);
  MessageSpy spy;
  Display().FocusFromOutside(first);
  Pump();
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), first);
  EXPECT_EQ(spy.Count(first, WM_ACTIVATEAPP), 0) << "the application stayed active";
  EXPECT_EQ(spy.First(second, WM_ACTIVATE)->wParam, WA_INACTIVE);

  spy.Clear();
  Display().FocusFromOutside(first);
  Pump();
  EXPECT_EQ(spy.Count(first, WM_ACTIVATE), 0) << "no message without a change";
}

// The window manager gives the keyboard to the owner of a modal dialog: the dialog keeps it,
// as a click on its disabled owner would leave it.
TEST_F(OutsideChangesTest, ADisabledOwnerPassesTheKeyboardToItsDialog) {
  const HWND owner = Top(0, 0, 100, 50);
  const HWND dialog = Top(50, 50, 100, 80, WS_POPUP | WS_CAPTION | WS_VISIBLE, owner);
  EnableWindow(owner, FALSE);
  Display().FocusFromOutside(0);
  Pump();
  ASSERT_EQ(GetActiveWindow(), 0);
  Display().FocusFromOutside(owner);
  Pump();
  EXPECT_EQ(GetActiveWindow(), dialog);
  EXPECT_EQ(Display().ActiveNative(), dialog) << "the display is asked to give it the keyboard";
}

TEST_F(OutsideChangesTest, AMoveFromOutsideIsAWindowPosChangeAndClicksFollowIt) {
  const HWND hwnd = Top(100, 100, 120, 80);
  const HWND child = MakeChild(hwnd, 1, 10, 10, 40, 30);
  MessageSpy spy;
  Display().MoveFromOutside(hwnd, RECT{400, 300, 520, 380});
  Pump();
  EXPECT_EQ(
      spy.Of(hwnd, {WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE, WM_ACTIVATE}),
      (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_MOVE}));
  EXPECT_EQ(spy.First(hwnd, WM_MOVE)->lParam, MAKELPARAM(401, 301)) << "the client's origin";
  RECT rect;
  GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.left, 400);
  EXPECT_EQ(rect.top, 300);
  EXPECT_EQ(rect.right, 520);

  spy.Clear();
  Display().Click(420, 320);
  Pump();
  ASSERT_TRUE(spy.First(child, WM_LBUTTONDOWN)) << "a click at the new place reaches the child";
  EXPECT_EQ(spy.First(child, WM_LBUTTONDOWN)->lParam, MAKELPARAM(9, 9));

  spy.Clear();
  Display().MoveFromOutside(hwnd, RECT{400, 300, 600, 400});
  Pump();
  ASSERT_TRUE(spy.First(hwnd, WM_SIZE));
  EXPECT_EQ(spy.First(hwnd, WM_SIZE)->lParam, MAKELPARAM(198, 98));
  EXPECT_EQ(spy.Count(hwnd, WM_MOVE), 0);
}

// A real display samples the pointer: its first place in a window may be deep inside. The
// window first hit-tests the place the pointer came from, as a path over its edge would.
TEST_F(OutsideChangesTest, APointerThatJumpsIntoAWindowIsHitTestedWhereItCameFrom) {
  const HWND hwnd = Top(100, 100, 100, 50);
  std::vector<std::pair<int, int>> tested;
  testkit::Handlers()[WM_NCHITTEST] = [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == hwnd) tested.emplace_back(short(LOWORD(lParam)), short(HIWORD(lParam)));
    return DefWindowProc(window, message, wParam, lParam);
  };
  for (POINT at : {POINT{300, 300}, POINT{110, 110}, POINT{120, 115}}) {
    Display().MoveMouse(at.x, at.y);
    Pump();
  }
  EXPECT_EQ(tested, (std::vector<std::pair<int, int>>{{300, 300}, {110, 110}, {120, 115}}));
}

TEST_F(OutsideChangesTest, WindowsLeftOffASmallerScreenComeBackOntoIt) {
  const struct {
    const char* what;
    RECT before;
    POINT after;
  } cases[] = {{"past the right edge: pushed left", RECT{700, 100, 900, 150}, POINT{600, 100}},
               {"top below the bottom: to the corner", RECT{100, 700, 200, 750}, POINT{0, 0}},
               {"on the screen: stays", RECT{100, 100, 200, 150}, POINT{100, 100}},
               {"left edge off to the left: stays", RECT{-50, 100, 50, 150}, POINT{-50, 100}}};
  std::vector<HWND> windows;
  for (const auto& c : cases)
    windows.push_back(Top(c.before.left, c.before.top, c.before.right - c.before.left,
                          c.before.bottom - c.before.top));
  Display().ChangeScreen(800, 600);
  Pump();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
  for (std::size_t i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(cases[i].what);
    RECT rect;
    GetWindowRect(windows[i], &rect);
    EXPECT_EQ(rect.left, cases[i].after.x);
    EXPECT_EQ(rect.top, cases[i].after.y);
  }
}

}  // namespace
