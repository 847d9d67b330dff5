#include <gtest/gtest.h>
#include <w16/windows.h>

#include <string>
#include <vector>

#include "support/MessageSpy.h"
#include "support/UserTestKit.h"
#include "user/LoopCalls.h"

using testkit::Display;
using testkit::Handlers;
using testkit::MakeTopLevel;

namespace {

class MessageQueueTest : public testing::Test {
 protected:
  void SetUp() override {
    testkit::RegisterTestClasses();
    hwnd = MakeTopLevel(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    testkit::Pump();
  }
  HWND hwnd = 0;
};

TEST_F(MessageQueueTest, PostedBeforeInputBeforePaintBeforeTimer) {
  SetTimer(hwnd, 1, 10, nullptr);
  Display().AdvanceClock(20);
  InvalidateRect(hwnd, nullptr, TRUE);
  Display().MoveMouse(50, 50);
  PostMessage(hwnd, WM_USER, 0, 0);
  std::vector<UINT> order;
  MSG msg;
  for (int i = 0; i < 4 && GetMessage(&msg, 0, 0, 0); ++i) {
    order.push_back(msg.message);
    DispatchMessage(&msg);
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER, WM_MOUSEMOVE, WM_PAINT, WM_TIMER}));
}

TEST_F(MessageQueueTest, SendMessageNestsAndPostMessageWaits) {
  HWND other = MakeTopLevel(0, 0, 10, 10);
  Handlers()[WM_USER] = [other](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
    return SendMessage(other, WM_USER + 1, 0, 0) + 1;
  };
  Handlers()[WM_USER + 1] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT { return 41; };
  MessageSpy spy;
  EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 42);
  ASSERT_EQ(spy.All().size(), 2u);
  EXPECT_EQ(spy.All()[0].depth, 0);
  EXPECT_EQ(spy.All()[1].depth, 1);
  EXPECT_FALSE(spy.All()[0].posted);

  EXPECT_TRUE(PostMessage(hwnd, WM_USER + 1, 3, 4));
  EXPECT_EQ(spy.Count(hwnd, WM_USER + 1), 0);
  testkit::Pump();
  const auto* posted = spy.First(hwnd, WM_USER + 1);
  ASSERT_TRUE(posted);
  EXPECT_TRUE(posted->posted);
  EXPECT_EQ(posted->lParam, 4);
  EXPECT_FALSE(PostMessage(0x2FFE, WM_USER, 0, 0)) << "no such window";
}

TEST_F(MessageQueueTest, BroadcastReachesEveryTopLevelWindowButNoChild) {
  HWND second = MakeTopLevel(0, 0, 10, 10);
  HWND child = testkit::MakeChild(hwnd, 1, 0, 0, 10, 10);
  MessageSpy spy;
  SendMessage(HWND_BROADCAST, WM_USER, 0, 0);
  PostMessage(HWND_BROADCAST, WM_USER + 1, 0, 0);
  testkit::Pump();
  for (HWND each : {hwnd, second}) {
    EXPECT_EQ(spy.Count(each, WM_USER), 1);
    EXPECT_EQ(spy.Count(each, WM_USER + 1), 1);
  }
  EXPECT_EQ(spy.Count(child, WM_USER), 0);
}

TEST_F(MessageQueueTest, PeekMessageFiltersAndLeavesOrRemoves) {
  HWND other = MakeTopLevel(0, 0, 10, 10);
  PostMessage(hwnd, WM_USER, 1, 0);
  PostMessage(other, WM_USER + 5, 2, 0);
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, 0, WM_USER + 1, WM_USER + 4, PM_REMOVE));
  EXPECT_TRUE(PeekMessage(&msg, other, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.wParam, 2);
  EXPECT_TRUE(PeekMessage(&msg, 0, WM_USER + 5, WM_USER + 5, PM_REMOVE));
  EXPECT_EQ(msg.hwnd, other);
  EXPECT_FALSE(PeekMessage(&msg, other, 0, 0, PM_REMOVE));
  EXPECT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, UINT(WM_USER));
}

TEST_F(MessageQueueTest, QuitEndsGetMessageWithItsCode) {
  PostQuitMessage(3);
  PostMessage(hwnd, WM_USER, 0, 0);
  MSG msg;
  EXPECT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, UINT(WM_USER)) << "posted messages come first";
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, UINT(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3);
}

TEST_F(MessageQueueTest, TimersKeepOnePendingMessageAndRestartOnSetTimer) {
  EXPECT_EQ(SetTimer(hwnd, 7, 100, nullptr), 7);
  Display().AdvanceClock(350);
  MessageSpy spy;
  testkit::Pump();
  EXPECT_EQ(spy.Count(hwnd, WM_TIMER), 1) << "a late timer gives one message, not three";
  EXPECT_EQ(spy.First(hwnd, WM_TIMER)->wParam, 7);

  spy.Clear();
  Display().AdvanceClock(60);
  SetTimer(hwnd, 7, 100, nullptr);
  Display().AdvanceClock(60);
  testkit::Pump();
  EXPECT_EQ(spy.Count(hwnd, WM_TIMER), 0) << "setting it again restarted it";
  Display().AdvanceClock(40);
  testkit::Pump();
  EXPECT_EQ(spy.Count(hwnd, WM_TIMER), 1);

  EXPECT_TRUE(KillTimer(hwnd, 7));
  EXPECT_FALSE(KillTimer(hwnd, 7));
  Display().AdvanceClock(500);
  spy.Clear();
  testkit::Pump();
  EXPECT_EQ(spy.Count(hwnd, WM_TIMER), 0);
}

TEST_F(MessageQueueTest, TimerCallbacksAndTheVirtualClockOfABlockedGetMessage) {
  static std::vector<DWORD> ticks;
  UINT id = SetTimer(0, 0, 1000, [](HWND, UINT message, UINT, DWORD time) {
    if (message == WM_TIMER) ticks.push_back(time);
  });
  EXPECT_NE(id, 0);
  const DWORD start = GetTickCount();
  MSG msg;
  while (ticks.size() < 3 && GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_EQ(ticks[0] - start, 1000u) << "GetMessage moved the clock to the deadline";
  EXPECT_EQ(ticks[2] - ticks[1], 1000u);
  EXPECT_TRUE(KillTimer(0, id));
}

TEST_F(MessageQueueTest, GetMessageWithoutTimersOrInputWaitsOnceAndDoesNotPoll) {
  testkit::Pump();
  int idleCalls = 0;
  Display().SetIdleHandler([&idleCalls] {
    ++idleCalls;
    Display().Quit();
    return true;
  });
  const long before = Display().Waits();
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  EXPECT_EQ(idleCalls, 1);
  EXPECT_EQ(Display().Waits() - before, 1) << "one blocking wait, not a polling loop";
  EXPECT_EQ(msg.message, UINT(WM_QUIT));
}

TEST_F(MessageQueueTest, WorkLeftForIdleRunsOnceWhenTheLoopIsAboutToSleep) {
  std::vector<std::string> order;
  Handlers()[WM_USER] = [&order](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
    order.push_back("posted");
    return 0;
  };
  PostMessage(hwnd, WM_USER, 0, 0);
  w16::CallWhenIdle([&order] { order.push_back("idle"); });
  w16::CallWhenIdle([&order] { order.push_back("dropped"); });
  int sleeps = 0;
  Display().SetIdleHandler([&] {
    order.push_back("sleep");
    w16::CallWhenIdle([&order] { order.push_back("next idle"); });
    if (++sleeps == 2) PostQuitMessage(0);
    Display().MoveMouse(5, 5 + sleeps);
    return true;
  });
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, 0, 0, 0));
  DispatchMessage(&msg);
  EXPECT_EQ(order, (std::vector<std::string>{"posted"})) << "nothing idles while messages wait";
  w16::DropIdleCalls();
  w16::CallWhenIdle([&order] { order.push_back("idle"); });
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  EXPECT_EQ(order, (std::vector<std::string>{"posted", "idle", "sleep", "next idle", "sleep"}));
  w16::DropIdleCalls();
}

// Work done while idle may answer someone with a posted message (a server that read what
// was asked): the loop takes it at once instead of sleeping until the next input.
TEST_F(MessageQueueTest, AMessageThatIdleWorkPostsIsTakenBeforeTheLoopSleeps) {
  std::vector<std::string> order;
  Handlers()[WM_USER] = [&order](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
    order.push_back("posted while idle");
    PostQuitMessage(0);
    return 0;
  };
  w16::CallWhenIdle([this] { PostMessage(hwnd, WM_USER, 0, 0); });
  Display().SetIdleHandler([&order] {
    order.push_back("sleep");
    Display().MoveMouse(5, 5);
    return true;
  });
  MSG msg;
  while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
  EXPECT_EQ(order, (std::vector<std::string>{"posted while idle"}));
}

TEST_F(MessageQueueTest, AnIdleHandlerDrivesAPollingLoopStepByStep) {
  int calls = 0;
  Display().SetIdleHandler([&calls] {
    if (++calls < 3) return false;
    Display().PressButton();
    return true;
  });
  const DWORD start = GetTickCount();
  MSG msg;
  while (!PeekMessage(&msg, 0, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) {
  }
  EXPECT_EQ(msg.message, UINT(WM_LBUTTONDOWN));
  EXPECT_EQ(calls, 3);
  EXPECT_GT(GetTickCount(), start) << "the empty polls let the virtual clock run";
}

TEST_F(MessageQueueTest, ModalLoopNestedInAHandlerSeesLaterMessages) {
  std::vector<UINT> seenInside;
  Handlers()[WM_USER] = [&](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
      seenInside.push_back(msg.message);
      if (msg.message == WM_USER + 2) break;
      DispatchMessage(&msg);
    }
    return 0;
  };
  PostMessage(hwnd, WM_USER, 0, 0);
  PostMessage(hwnd, WM_USER + 1, 0, 0);
  PostMessage(hwnd, WM_USER + 2, 0, 0);
  testkit::Pump();
  EXPECT_EQ(seenInside, (std::vector<UINT>{WM_USER + 1, WM_USER + 2}));
}

TEST_F(MessageQueueTest, KeysGoToTheFocusAndTranslateIntoCharacters) {
  HWND child = testkit::MakeChild(hwnd, 1, 0, 0, 10, 10);
  SetFocus(child);
  MessageSpy spy;
  Display().TypeKey('A', "a");
  Display().KeyDown(VK_SHIFT);
  Display().TypeKey('B');
  Display().KeyUp(VK_SHIFT);
  testkit::Pump();
  EXPECT_EQ(spy.Of(child, {WM_KEYDOWN, WM_KEYUP, WM_CHAR}),
            (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_KEYDOWN, WM_KEYDOWN, WM_CHAR,
                               WM_KEYUP, WM_KEYUP}));
  std::string typed;
  for (const auto& each : spy.All())
    if (each.message == WM_CHAR) typed += char(each.wParam);
  EXPECT_EQ(typed, "aB");
  EXPECT_EQ(spy.Count(hwnd, WM_KEYDOWN), 0);
  EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
}

TEST_F(MessageQueueTest, AltKeysAndF10AreSystemKeys) {
  SetFocus(hwnd);
  MessageSpy spy;
  Display().KeyDown(VK_MENU);
  Display().TypeKey('X', "x");
  Display().KeyUp(VK_MENU);
  Display().TypeKey(VK_F10);
  testkit::Pump();
  EXPECT_EQ(spy.Of(hwnd, {WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR, WM_SYSCHAR}),
            (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_SYSKEYUP,
                               WM_SYSKEYDOWN, WM_SYSKEYUP}));
  EXPECT_TRUE(spy.First(hwnd, WM_SYSCHAR)->lParam & (LPARAM(1) << 29))
      << "context code: Alt is down";
}

TEST_F(MessageQueueTest, AKeyReleasedWhileNoWindowIsActiveIsNotLeftHeld) {
  SetFocus(hwnd);
  Display().KeyDown(VK_MENU);
  testkit::Pump();
  ASSERT_TRUE(GetKeyState(VK_MENU) & 0x8000);
  DestroyWindow(hwnd);
  Display().KeyUp(VK_MENU);
  testkit::Pump();
  EXPECT_FALSE(GetKeyState(VK_MENU) & 0x8000);
}

TEST_F(MessageQueueTest, AltF4ClosesTheWindow) {
  SetFocus(hwnd);
  Display().KeyDown(VK_MENU);
  Display().TypeKey(VK_F4);
  Display().KeyUp(VK_MENU);
  testkit::Pump();
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
