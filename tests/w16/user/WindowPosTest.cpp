#include <gtest/gtest.h>
#include <w16/windows.h>

#include "support/MessageSpy.h"
#include "support/UserTestKit.h"

using testkit::MakeChild;
using testkit::MakeTopLevel;

namespace {

class WindowPosTest : public testing::Test {
 protected:
  void SetUp() override { testkit::RegisterTestClasses(); }
};

std::vector<HWND> TopLevelOrder() {
  std::vector<HWND> order;
  for (HWND hwnd = GetTopWindow(0); hwnd; hwnd = GetWindow(hwnd, GW_HWNDNEXT))
    order.push_back(hwnd);
  return order;
}

TEST_F(WindowPosTest, MovingAndSizingReportChangesThroughWindowPosChanged) {
  HWND hwnd = MakeTopLevel(0, 0, 100, 50, WS_POPUP | WS_BORDER | WS_VISIBLE);
  MessageSpy spy;
  MoveWindow(hwnd, 30, 40, 120, 60, TRUE);
  EXPECT_EQ(
      spy.Of(hwnd, {WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE, WM_SIZE}),
      (std::vector<UINT>{WM_WINDOWPOSCHANGING, WM_NCCALCSIZE, WM_WINDOWPOSCHANGED, WM_MOVE,
                         WM_SIZE}));
  EXPECT_EQ(LOWORD(spy.First(hwnd, WM_SIZE)->lParam), 118) << "client width inside the border";
  EXPECT_EQ(spy.First(hwnd, WM_MOVE)->lParam, MAKELPARAM(31, 41)) << "client origin";

  spy.Clear();
  SetWindowPos(hwnd, 0, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(spy.Count(hwnd, WM_MOVE), 1);
  EXPECT_EQ(spy.Count(hwnd, WM_SIZE), 0);
  EXPECT_EQ(spy.Count(hwnd, WM_NCCALCSIZE), 0);
  RECT rect, client;
  GetWindowRect(hwnd, &rect);
  GetClientRect(hwnd, &client);
  EXPECT_EQ(rect.left, 50);
  EXPECT_EQ(rect.right, 170);
  EXPECT_EQ(client.right, 118);
  EXPECT_EQ(client.bottom, 58);
}

TEST_F(WindowPosTest, WindowPosChangingMayAlterTheRequest) {
  testkit::Handlers()[WM_WINDOWPOSCHANGING] = [](HWND, UINT, WPARAM, LPARAM lParam) -> LRESULT {
    reinterpret_cast<WINDOWPOS*>(lParam)->cx = 77;
    return 0;
  };
  HWND hwnd = MakeTopLevel(0, 0, 100, 50);
  MoveWindow(hwnd, 0, 0, 200, 50, TRUE);
  RECT rect;
  GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.right, 77);
}

TEST_F(WindowPosTest, TopmostGroupStaysAboveNormalWindows) {
  HWND a = MakeTopLevel(0, 0, 10, 10, WS_POPUP | WS_VISIBLE);
  HWND b = MakeTopLevel(0, 0, 10, 10, WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{b, a}));
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  BringWindowToTop(b);
  EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{a, b}))
      << "a normal window stays below the topmost one";
  HWND c = MakeTopLevel(0, 0, 10, 10, WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{a, c, b}));
  SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(GetWindowLong(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{a, c, b}));
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{c, b, a}));
  EXPECT_EQ(testkit::Display().Stacking(), TopLevelOrder())
      << "the display stacks them the same way";
}

TEST_F(WindowPosTest, OwnedWindowsStayAboveTheirOwner) {
  HWND owner = MakeTopLevel(0, 0, 10, 10, WS_POPUP | WS_VISIBLE);
  HWND popup = MakeTopLevel(0, 0, 10, 10, WS_POPUP | WS_VISIBLE, "TestWindow", owner);
  HWND other = MakeTopLevel(0, 0, 10, 10, WS_POPUP | WS_VISIBLE);
  BringWindowToTop(owner);
  EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{popup, owner, other}));
  SetWindowPos(owner, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  BringWindowToTop(other);
  EXPECT_EQ(TopLevelOrder(), (std::vector<HWND>{popup, owner, other}))
      << "owned by a topmost window";
}

TEST_F(WindowPosTest, ChildrenStackInCreationOrderAndMoveOnRequest) {
  HWND parent = MakeTopLevel(0, 0, 100, 100);
  HWND first = MakeChild(parent, 1, 0, 0, 10, 10);
  HWND second = MakeChild(parent, 2, 0, 0, 10, 10);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), first);
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
  SetWindowPos(second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), second);
  EXPECT_EQ(GetWindow(second, GW_HWNDLAST), first);
  EXPECT_EQ(GetWindow(first, GW_HWNDPREV), second);
}

TEST_F(WindowPosTest, ShowAndHideSendShowWindowAndActivateTopLevelWindows) {
  HWND hwnd = MakeTopLevel(0, 0, 50, 50);
  MessageSpy spy;
  EXPECT_FALSE(ShowWindow(hwnd, SW_SHOW));
  EXPECT_EQ(spy.Of(hwnd, {WM_SHOWWINDOW, WM_WINDOWPOSCHANGED, WM_ACTIVATE}),
            (std::vector<UINT>{WM_SHOWWINDOW, WM_WINDOWPOSCHANGED, WM_ACTIVATE}));
  EXPECT_EQ(spy.First(hwnd, WM_SHOWWINDOW)->wParam, TRUE);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_TRUE(testkit::Display().IsShown(hwnd));
  EXPECT_EQ(GetActiveWindow(), hwnd);

  HWND quiet = MakeTopLevel(0, 0, 50, 50);
  ShowWindow(quiet, SW_SHOWNA);
  EXPECT_EQ(GetActiveWindow(), hwnd) << "SW_SHOWNA does not activate";

  EXPECT_TRUE(ShowWindow(hwnd, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  EXPECT_FALSE(testkit::Display().IsShown(hwnd));
  EXPECT_EQ(GetActiveWindow(), quiet) << "hiding the active window activates the next one";
}

TEST_F(WindowPosTest, MinimizeMakesASmallIconWindowAndRestoreBringsTheRectangleBack) {
  HWND hwnd = MakeTopLevel(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  MessageSpy spy;
  ShowWindow(hwnd, SW_MINIMIZE);
  EXPECT_TRUE(IsIconic(hwnd));
  EXPECT_EQ(spy.First(hwnd, WM_SIZE)->wParam, SIZE_MINIMIZED);
  RECT rect;
  GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.right - rect.left, 32);
  EXPECT_EQ(rect.bottom - rect.top, 32);
  EXPECT_LT(rect.left, 64) << "at the lower left";
  EXPECT_GT(rect.top, 768 - 64);
  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_FALSE(IsIconic(hwnd));
  GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.bottom, 300);

  ShowWindow(hwnd, SW_SHOWMAXIMIZED);
  EXPECT_TRUE(IsZoomed(hwnd));
  GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.left, -GetSystemMetrics(SM_CXFRAME));
  EXPECT_EQ(rect.right, 1024 + GetSystemMetrics(SM_CXFRAME));
  ShowWindow(hwnd, SW_RESTORE);
  GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.right, 400);
}

TEST_F(WindowPosTest, CoordinatesConvertBetweenScreenWindowsAndClients) {
  HWND parent = MakeTopLevel(100, 50, 200, 200, WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE);
  HWND child = MakeChild(parent, 1, 10, 20, 50, 50, WS_CHILD | WS_VISIBLE | WS_BORDER);
  POINT point{0, 0};
  ClientToScreen(child, &point);
  const int captionBottom = 50 + GetSystemMetrics(SM_CYCAPTION);
  EXPECT_EQ(point.x, 100 + 1 + 10 + 1);
  EXPECT_EQ(point.y, captionBottom + 20 + 1);
  ScreenToClient(parent, &point);
  EXPECT_EQ(point.x, 11);
  EXPECT_EQ(point.y, 21);
  POINT mapped{5, 5};
  MapWindowPoints(child, parent, &mapped, 1);
  EXPECT_EQ(mapped.x, 16);

  EXPECT_EQ(WindowFromPoint(POINT{100 + 1 + 10 + 5, captionBottom + 25}), child);
  EXPECT_EQ(WindowFromPoint(POINT{120, 52}), parent) << "on the caption";
  EXPECT_EQ(WindowFromPoint(POINT{900, 700}), GetDesktopWindow());
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{12, 22}), child);
  EXPECT_EQ(ChildWindowFromPoint(parent, POINT{100, 100}), parent);
  EnableWindow(child, FALSE);
  EXPECT_EQ(WindowFromPoint(POINT{100 + 1 + 10 + 5, captionBottom + 25}), parent)
      << "a disabled child is passed over";

  RECT desktop;
  GetWindowRect(GetDesktopWindow(), &desktop);
  EXPECT_EQ(desktop.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(desktop.bottom, GetSystemMetrics(SM_CYSCREEN));
}

TEST_F(WindowPosTest, ClientAreaFollowsTheFrameStyle) {
  struct Case {
    DWORD style;
    DWORD exStyle;
    RECT expected;  // the client rectangle of a 100 x 100 window, in window coordinates
  };
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  const Case cases[] = {
      {WS_POPUP, 0, {0, 0, 100, 100}},
      {WS_POPUP | WS_BORDER, 0, {1, 1, 99, 99}},
      {WS_POPUP | WS_DLGFRAME, 0, {4, 4, 96, 96}},
      {WS_POPUP | WS_THICKFRAME, 0, {4, 4, 96, 96}},
      {WS_POPUP | WS_CAPTION, 0, {1, caption, 99, 99}},
      {WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, {4, 4 + caption - 1, 96, 96}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.style);
    HWND hwnd = CreateWindowEx(each.exStyle, "TestWindow", "", each.style, 0, 0, 100, 100, 0, 0, 0,
                               nullptr);
    RECT rect{0, 0, 0, 0};
    GetClientRect(hwnd, &rect);
    POINT origin{0, 0};
    ClientToScreen(hwnd, &origin);
    EXPECT_EQ(origin.x, each.expected.left);
    EXPECT_EQ(origin.y, each.expected.top);
    EXPECT_EQ(origin.x + rect.right, each.expected.right);
    EXPECT_EQ(origin.y + rect.bottom, each.expected.bottom);
    RECT adjusted = {origin.x, origin.y, origin.x + rect.right, origin.y + rect.bottom};
    AdjustWindowRectEx(&adjusted, each.style, FALSE, each.exStyle);
    EXPECT_EQ(adjusted.left, 0);
    EXPECT_EQ(adjusted.bottom, 100);
  }
}

}  // namespace
