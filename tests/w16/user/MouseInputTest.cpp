#include <gtest/gtest.h>
#include <w16/windows.h>

#include "support/MessageSpy.h"
#include "support/UserTestKit.h"

using testkit::Display;
using testkit::Handlers;
using testkit::MakeChild;
using testkit::MakeTopLevel;

namespace {

class MouseInputTest : public testing::Test {
 protected:
  void SetUp() override {
    testkit::RegisterTestClasses();
    // A captioned window at (100,100), 200 x 150, with a child at client (10,10), 50 x 40.
    frame = MakeTopLevel(
        100, 100, 200, 150,
        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_VISIBLE);
    child = MakeChild(frame, 5, 10, 10, 50, 40);
    testkit::Pump();
    POINT origin{0, 0};
    ClientToScreen(frame, &origin);
    client = origin;
  }
  HWND frame = 0, child = 0;
  POINT client{};  // screen position of the frame's client origin
};

TEST_F(MouseInputTest, HitTestRoutesToClientOrNonClientMessages) {
  MessageSpy spy;
  Display().Click(client.x + 100, client.y + 50);
  Display().Click(150, 105);  // on the caption
  testkit::Pump();
  const auto* down = spy.First(frame, WM_LBUTTONDOWN);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->lParam, MAKELPARAM(100, 50)) << "client coordinates";
  EXPECT_EQ(down->wParam, MK_LBUTTON);
  EXPECT_EQ(spy.First(frame, WM_LBUTTONUP)->wParam, 0);
  const auto* ncDown = spy.First(frame, WM_NCLBUTTONDOWN);
  ASSERT_TRUE(ncDown);
  EXPECT_EQ(ncDown->wParam, HTCAPTION);
  EXPECT_EQ(ncDown->lParam, MAKELPARAM(150, 105)) << "screen coordinates";
  EXPECT_EQ(spy.Of(frame, {WM_NCHITTEST, WM_SETCURSOR, WM_LBUTTONDOWN}).front(),
            UINT(WM_NCHITTEST));

  spy.Clear();
  Display().Click(client.x + 15, client.y + 20);
  testkit::Pump();
  EXPECT_EQ(spy.First(child, WM_LBUTTONDOWN)->lParam, MAKELPARAM(5, 10));
  EXPECT_EQ(spy.Count(frame, WM_LBUTTONDOWN), 0);
}

TEST_F(MouseInputTest, HitCodesOfTheStandardFrame) {
  struct Case {
    POINT at;  // window coordinates
    int hit;
  };
  const Case cases[] = {{{0, 0}, HTBORDER},     {{5, 5}, HTSYSMENU},  {{100, 5}, HTCAPTION},
                        {{190, 5}, HTZOOM},     {{170, 5}, HTREDUCE}, {{100, 100}, HTCLIENT},
                        {{199, 100}, HTBORDER}, {{250, 5}, HTNOWHERE}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.hit);
    EXPECT_EQ(
        short(SendMessage(frame, WM_NCHITTEST, 0, MAKELPARAM(100 + each.at.x, 100 + each.at.y))),
        each.hit);
  }
  HWND sizable = MakeTopLevel(400, 400, 100, 100, WS_POPUP | WS_THICKFRAME | WS_VISIBLE);
  EXPECT_EQ(SendMessage(sizable, WM_NCHITTEST, 0, MAKELPARAM(400, 450)), HTLEFT);
  EXPECT_EQ(SendMessage(sizable, WM_NCHITTEST, 0, MAKELPARAM(401, 401)), HTTOPLEFT);
  EXPECT_EQ(SendMessage(sizable, WM_NCHITTEST, 0, MAKELPARAM(499, 499)), HTBOTTOMRIGHT);
}

TEST_F(MouseInputTest, CaptureTakesAllMouseMessagesInItsClientCoordinates) {
  SetCapture(child);
  EXPECT_TRUE(Display().Captured());
  MessageSpy spy;
  Display().Click(150, 105);  // over the frame's caption
  Display().MoveMouse(0, 0);  // off the window
  testkit::Pump();
  POINT childOrigin{0, 0};
  ClientToScreen(child, &childOrigin);
  ASSERT_TRUE(spy.First(child, WM_LBUTTONDOWN));
  EXPECT_EQ(spy.First(child, WM_LBUTTONDOWN)->lParam,
            MAKELPARAM(150 - childOrigin.x, 105 - childOrigin.y));
  EXPECT_EQ(spy.Count(frame, WM_NCLBUTTONDOWN), 0);
  EXPECT_EQ(spy.Count(child, WM_SETCURSOR), 0);
  EXPECT_EQ(spy.Count(child, WM_NCHITTEST), 0);
  EXPECT_EQ(short(LOWORD(spy.Of(child).empty() ? 0 : spy.All().back().lParam)), -childOrigin.x);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_FALSE(Display().Captured());
}

TEST_F(MouseInputTest, DoubleClicksNeedTheClassStyleInTheClientAreaOnly) {
  HWND plain = MakeTopLevel(400, 400, 100, 100, WS_POPUP | WS_VISIBLE, "PlainWindow");
  testkit::Pump();
  MessageSpy spy;
  for (int i = 0; i < 3; ++i) Display().Click(client.x + 100, client.y + 50);
  Display().Click(450, 450);
  Display().Click(451, 451);
  Display().Click(150, 105);
  Display().Click(150, 105);
  testkit::Pump();
  EXPECT_EQ(spy.Of(frame, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN}))
      << "the third click starts again";
  EXPECT_EQ(spy.Of(plain, {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK}),
            (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONDOWN}));
  EXPECT_EQ(spy.Of(frame, {WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}),
            (std::vector<UINT>{WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK}));

  spy.Clear();
  Display().Click(client.x + 100, client.y + 50);
  Display().AdvanceClock(GetDoubleClickTime() + 1);
  Display().Click(client.x + 100, client.y + 50);
  Display().Click(client.x + 120, client.y + 50);
  testkit::Pump();
  EXPECT_EQ(spy.Count(frame, WM_LBUTTONDBLCLK), 0) << "too late, then too far";
}

TEST_F(MouseInputTest, SetCursorAsksTheParentFirstThenUsesTheClassCursor) {
  std::vector<HWND> asked;
  Handlers()[WM_SETCURSOR] = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    asked.push_back(hwnd);
    return DefWindowProc(hwnd, message, wParam, lParam);
  };
  MessageSpy spy;
  Display().MoveMouse(client.x + 15, client.y + 20);
  testkit::Pump();
  EXPECT_EQ(asked, (std::vector<HWND>{child, frame}));
  EXPECT_EQ(spy.First(child, WM_SETCURSOR)->lParam, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));

  asked.clear();
  Handlers()[WM_SETCURSOR] = [&](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT {
    asked.push_back(hwnd);
    return hwnd == frame;
  };
  Display().MoveMouse(client.x + 16, client.y + 20);
  testkit::Pump();
  EXPECT_EQ(asked, (std::vector<HWND>{child})) << "the handler did not pass it on";
}

TEST_F(MouseInputTest, DisabledWindowsIgnoreInputAndDisabledChildrenPassItUp) {
  EnableWindow(child, FALSE);
  MessageSpy spy;
  Display().Click(client.x + 15, client.y + 20);
  testkit::Pump();
  EXPECT_EQ(spy.Count(child, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(spy.Count(frame, WM_LBUTTONDOWN), 1);

  EnableWindow(frame, FALSE);
  spy.Clear();
  Display().Click(client.x + 100, client.y + 50);
  Display().TypeKey('A');
  testkit::Pump();
  EXPECT_EQ(spy.Count(frame, WM_LBUTTONDOWN), 0);
  EXPECT_EQ(spy.Count(frame, WM_NCHITTEST), 0);
}

TEST_F(MouseInputTest, ClickOnAnInactiveWindowActivatesItUnlessItSaysNo) {
  HWND other = MakeTopLevel(500, 500, 100, 100, WS_POPUP | WS_VISIBLE);
  testkit::Pump();
  ASSERT_EQ(GetActiveWindow(), other);
  MessageSpy spy;
  Display().Click(client.x + 15, client.y + 20);
  testkit::Pump();
  EXPECT_EQ(GetActiveWindow(), frame);
  EXPECT_EQ(
      spy.Sequence({WM_MOUSEACTIVATE, WM_ACTIVATE, WM_LBUTTONDOWN}),
      (std::vector<std::pair<HWND, UINT>>{{child, WM_MOUSEACTIVATE},
                                          {frame, WM_MOUSEACTIVATE},  // the child asks its parent
                                          {other, WM_ACTIVATE},
                                          {frame, WM_ACTIVATE},
                                          {child, WM_LBUTTONDOWN}}));
  EXPECT_EQ(spy.First(frame, WM_ACTIVATE)->wParam, WA_CLICKACTIVE);
  EXPECT_EQ(spy.Count(child, WM_LBUTTONDOWN), 1);

  Handlers()[WM_MOUSEACTIVATE] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
    return MA_NOACTIVATE;
  };
  SetActiveWindow(other);
  Display().Click(client.x + 100, client.y + 50);
  testkit::Pump();
  EXPECT_EQ(GetActiveWindow(), other);

  Handlers()[WM_MOUSEACTIVATE] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
    return MA_ACTIVATEANDEAT;
  };
  spy.Clear();
  Display().Click(client.x + 100, client.y + 50);
  testkit::Pump();
  EXPECT_EQ(GetActiveWindow(), frame);
  EXPECT_EQ(spy.Count(frame, WM_LBUTTONDOWN), 0) << "the click was eaten";
}

TEST_F(MouseInputTest, DraggingTheCaptionMovesTheWindowUntilTheButtonGoesUp) {
  Display().MoveMouse(150, 105);
  Display().PressButton();
  Display().MoveMouse(160, 125);
  Display().MoveMouse(190, 135);
  Display().ReleaseButton();
  Display().MoveMouse(300, 300);
  MessageSpy spy;
  testkit::Pump();
  RECT rect;
  GetWindowRect(frame, &rect);
  EXPECT_EQ(rect.left, 140);
  EXPECT_EQ(rect.top, 130);
  EXPECT_EQ(GetCapture(), 0);
  const auto* command = spy.First(frame, WM_SYSCOMMAND);
  ASSERT_TRUE(command);
  EXPECT_EQ(command->wParam & 0xFFF0, SC_MOVE);
  EXPECT_EQ(Display().NativeRect(frame).left, 140);
}

TEST_F(MouseInputTest, EscapePutsAMovedWindowBack) {
  Display().MoveMouse(150, 105);
  Display().PressButton();
  Display().MoveMouse(200, 200);
  Display().TypeKey(VK_ESCAPE);
  Display().ReleaseButton();
  testkit::Pump();
  RECT rect;
  GetWindowRect(frame, &rect);
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, 100);
}

TEST_F(MouseInputTest, CaptionBoxesActOnlyWhenReleasedOverThem) {
  MessageSpy spy;
  Display().MoveMouse(100 + 170, 105);
  Display().PressButton();
  Display().MoveMouse(100, 300);
  Display().ReleaseButton();
  testkit::Pump();
  EXPECT_EQ(spy.Count(frame, WM_SYSCOMMAND), 0);
  EXPECT_FALSE(IsIconic(frame));

  // Quickly again: the second press is a double click, which acts like a press.
  Display().MoveMouse(100 + 170, 105);
  Display().PressButton();
  Display().MoveMouse(100, 300);
  Display().MoveMouse(100 + 172, 106);
  Display().ReleaseButton();
  testkit::Pump();
  EXPECT_TRUE(IsIconic(frame));
  EXPECT_EQ(spy.First(frame, WM_SYSCOMMAND)->wParam, SC_MINIMIZE);
}

TEST_F(MouseInputTest, DoubleClickOnTheSystemMenuBoxCloses) {
  Display().Click(105, 105);
  Display().Click(105, 105);
  testkit::Pump();
  EXPECT_FALSE(IsWindow(frame));
}

}  // namespace
