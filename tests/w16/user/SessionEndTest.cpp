#include <gtest/gtest.h>
#include <w16/windows.h>

#include <map>
#include <string>
#include <vector>

#include "support/MessageSpy.h"
#include "support/UserTestKit.h"
#include "user/SessionEnd.h"

using testkit::Handlers;
using testkit::MakeTopLevel;

namespace {

// Three top-level windows a (top), b and c (bottom); b may refuse to end the session.
class SessionEndTest : public testing::Test {
 protected:
  void SetUp() override {
    testkit::RegisterTestClasses();
    c = MakeTopLevel(0, 0, 50, 50, WS_POPUP | WS_VISIBLE);
    b = MakeTopLevel(10, 10, 50, 50, WS_POPUP | WS_VISIBLE);
    a = MakeTopLevel(20, 20, 50, 50, WS_POPUP | WS_VISIBLE);
    for (HWND hwnd : {b, a}) BringWindowToTop(hwnd);
    names = {{a, "a"}, {b, "b"}, {c, "c"}};
    testkit::Pump();
  }

  void BRefuses() {
    Handlers()[WM_QUERYENDSESSION] = [this](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT {
      return hwnd != b;
    };
  }

  // "query a", "end a 1", "destroy a", ... as the spy saw them.
  std::vector<std::string> Seen(const MessageSpy& spy) {
    std::vector<std::string> seen;
    for (const auto& message : spy.All()) {
      auto name = names.find(message.hwnd);
      if (name == names.end()) continue;
      if (message.message == WM_QUERYENDSESSION) seen.push_back("query " + name->second);
      if (message.message == WM_ENDSESSION)
        seen.push_back("end " + name->second + " " + std::to_string(message.wParam));
      if (message.message == WM_DESTROY) seen.push_back("destroy " + name->second);
    }
    return seen;
  }

  // Runs the loop until it ends; the spy's view of it.
  std::vector<std::string> RunLoop() {
    MessageSpy spy;
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    EXPECT_EQ(msg.wParam, 0);
    return Seen(spy);
  }

  HWND a = 0, b = 0, c = 0;
  std::map<HWND, std::string> names;
};

TEST_F(SessionEndTest, ExitWindowsAsksEveryWindowThenClosesThemAllAndEndsTheLoop) {
  MessageSpy spy;
  EXPECT_TRUE(ExitWindows(0, 7));
  EXPECT_EQ(Seen(spy),
            (std::vector<std::string>{"query a", "query b", "query c", "end a 1", "end b 1",
                                      "end c 1", "destroy a", "destroy b", "destroy c"}));
  for (HWND hwnd : {a, b, c}) EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(testkit::QuitCode(), 7);
}

TEST_F(SessionEndTest, ExitWindowsRefusedByOneWindowChangesNothing) {
  BRefuses();
  MessageSpy spy;
  EXPECT_FALSE(ExitWindows(0, 7));
  EXPECT_EQ(Seen(spy), (std::vector<std::string>{"query a", "query b", "end a 0", "end b 0"}))
      << "the asking stops at the refusal";
  for (HWND hwnd : {a, b, c}) EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(testkit::QuitCode(), -1);
}

// The desktop session ending cannot be refused: everyone is asked, told, and the loop ends;
// the windows are left to the program, which closes them as it ends.
TEST_F(SessionEndTest, TheDisplayClosingEndsTheSessionEvenWhenAWindowRefuses) {
  BRefuses();
  testkit::Display().Quit();
  EXPECT_EQ(RunLoop(), (std::vector<std::string>{"query a", "query b", "query c", "end a 0",
                                                 "end b 0", "end c 0"}));
  for (HWND hwnd : {a, b, c}) EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(SessionEndTest, OnceTheLoopWasToldToEndAnotherEndIsIgnored) {
  testkit::Display().Quit();
  EXPECT_EQ(RunLoop(), (std::vector<std::string>{"query a", "query b", "query c", "end a 1",
                                                 "end b 1", "end c 1"}));
  MessageSpy spy;
  testkit::Display().Quit();
  EXPECT_EQ(testkit::QuitCode(), -1);
  EXPECT_TRUE(Seen(spy).empty());
  EXPECT_FALSE(ExitWindows(0, 0));
}

// A session end from outside that comes while ExitWindows asks waits for its outcome.
TEST_F(SessionEndTest, AnEndFromOutsideDuringExitWindowsFollowsARefusal) {
  Handlers()[WM_QUERYENDSESSION] = [this](HWND hwnd, UINT, WPARAM, LPARAM) -> LRESULT {
    if (hwnd != b) return TRUE;
    Handlers().erase(WM_QUERYENDSESSION);
    w16::EndSessionFromOutside();  // as if the signal's call ran in a dialog's loop here
    return FALSE;
  };
  MessageSpy spy;
  EXPECT_FALSE(ExitWindows(0, 7));
  EXPECT_EQ(Seen(spy),
            (std::vector<std::string>{"query a", "query b", "end a 0", "end b 0", "query a",
                                      "query b", "query c", "end a 1", "end b 1", "end c 1"}));
  EXPECT_EQ(testkit::QuitCode(), 0);
}

// A window manager's close button closes that window as its system menu's Close would; the
// session goes on. A disabled window (the owner of a modal dialog) is not closed.
TEST_F(SessionEndTest, TheWindowSystemClosingOneWindowClosesOnlyThatWindow) {
  EnableWindow(c, FALSE);
  MessageSpy spy;
  testkit::Display().CloseWindow(b);
  testkit::Display().CloseWindow(c);
  testkit::Pump();
  EXPECT_EQ(spy.Of(b, {WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}),
            (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY}));
  EXPECT_EQ(spy.First(b, WM_SYSCOMMAND)->wParam, SC_CLOSE);
  EXPECT_FALSE(IsWindow(b));
  EXPECT_TRUE(IsWindow(a));
  EXPECT_TRUE(IsWindow(c));
  EXPECT_EQ(spy.Count(c, WM_CLOSE), 0);
  EXPECT_TRUE(Seen(spy) == std::vector<std::string>{"destroy b"}) << "no session end was asked";
  EXPECT_EQ(testkit::QuitCode(), -1);
}

}  // namespace
