#include <gtest/gtest.h>
#include <w16/windows.h>

#include "support/MessageSpy.h"
#include "support/UserTestKit.h"

using testkit::MakeChild;
using testkit::MakeTopLevel;

namespace {

class ActivationTest : public testing::Test {
 protected:
  void SetUp() override { testkit::RegisterTestClasses(); }
};

TEST_F(ActivationTest, ActivationMovesFromTheOldWindowToTheNewOneAndFocusFollows) {
  HWND first = MakeTopLevel(0, 0, 50, 50, WS_POPUP | WS_VISIBLE);
  HWND second = MakeTopLevel(100, 0, 50, 50, WS_POPUP);
  ASSERT_EQ(GetActiveWindow(), first);
  ASSERT_EQ(GetFocus(), first) << "DefWindowProc gives the focus to the activated window";
  MessageSpy spy;
  ShowWindow(second, SW_SHOW);
  EXPECT_EQ(spy.Sequence({WM_NCACTIVATE, WM_ACTIVATE, WM_KILLFOCUS, WM_SETFOCUS, WM_ACTIVATEAPP}),
            (std::vector<std::pair<HWND, UINT>>{{first, WM_NCACTIVATE},
                                                {first, WM_ACTIVATE},
                                                {second, WM_NCACTIVATE},
                                                {second, WM_ACTIVATE},
                                                {first, WM_KILLFOCUS},
                                                {second, WM_SETFOCUS}}));
  EXPECT_EQ(spy.First(first, WM_ACTIVATE)->wParam, WA_INACTIVE);
  EXPECT_EQ(LOWORD(spy.First(first, WM_ACTIVATE)->lParam), second);
  EXPECT_EQ(spy.First(second, WM_NCACTIVATE)->wParam, TRUE);
  EXPECT_EQ(spy.First(second, WM_SETFOCUS)->wParam, first);
  EXPECT_EQ(GetActiveWindow(), second);
  EXPECT_EQ(GetFocus(), second);
  EXPECT_EQ(GetTopWindow(0), second);
}

TEST_F(ActivationTest, TheApplicationIsToldWhenItGainsOrLosesTheActiveWindow) {
  HWND hwnd = MakeTopLevel(0, 0, 50, 50, WS_POPUP);
  MessageSpy spy;
  ShowWindow(hwnd, SW_SHOW);
  ASSERT_TRUE(spy.First(hwnd, WM_ACTIVATEAPP));
  EXPECT_EQ(spy.First(hwnd, WM_ACTIVATEAPP)->wParam, TRUE);
  spy.Clear();
  ShowWindow(hwnd, SW_HIDE);
  EXPECT_EQ(GetActiveWindow(), 0);
  EXPECT_EQ(GetFocus(), 0);
  ASSERT_TRUE(spy.First(hwnd, WM_ACTIVATEAPP));
  EXPECT_EQ(spy.First(hwnd, WM_ACTIVATEAPP)->wParam, FALSE);
}

TEST_F(ActivationTest, FocusOnAChildOfAnInactiveWindowActivatesItFirst) {
  HWND first = MakeTopLevel(0, 0, 50, 50, WS_POPUP | WS_VISIBLE);
  HWND second = MakeTopLevel(100, 0, 50, 50, WS_POPUP | WS_VISIBLE);
  HWND child = MakeChild(first, 1, 0, 0, 10, 10);
  ASSERT_EQ(GetActiveWindow(), second);
  MessageSpy spy;
  EXPECT_EQ(SetFocus(child), second);
  EXPECT_EQ(GetActiveWindow(), first);
  EXPECT_EQ(GetFocus(), child);
  EXPECT_EQ(spy.Sequence({WM_SETFOCUS}).back(), std::make_pair(child, UINT(WM_SETFOCUS)));
  spy.Clear();
  SetFocus(0);
  EXPECT_EQ(spy.First(child, WM_KILLFOCUS)->wParam, 0);
  EXPECT_EQ(GetFocus(), 0);
  EXPECT_EQ(GetActiveWindow(), first) << "no focus leaves the activation alone";
}

TEST_F(ActivationTest, DisablingAWindowTakesItsFocusAndCaptureAndTellsIt) {
  HWND hwnd = MakeTopLevel(0, 0, 50, 50, WS_POPUP | WS_VISIBLE);
  HWND child = MakeChild(hwnd, 1, 0, 0, 10, 10);
  SetFocus(child);
  SetCapture(child);
  MessageSpy spy;
  EXPECT_FALSE(EnableWindow(child, FALSE));
  EXPECT_EQ(spy.First(child, WM_ENABLE)->wParam, FALSE);
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_EQ(GetFocus(), 0);
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_TRUE(EnableWindow(child, TRUE));
  EXPECT_EQ(spy.Count(child, WM_ENABLE), 2);
  EXPECT_FALSE(EnableWindow(child, TRUE));
  EXPECT_EQ(spy.Count(child, WM_ENABLE), 2) << "no message without a change";
}

TEST_F(ActivationTest, CancelModeReleasesTheCaptureOfItsWindow) {
  HWND hwnd = MakeTopLevel(0, 0, 50, 50, WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(SetCapture(hwnd), 0);
  SendMessage(hwnd, WM_CANCELMODE, 0, 0);
  EXPECT_EQ(GetCapture(), 0);
}

}  // namespace
