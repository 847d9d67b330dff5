#include <gtest/gtest.h>
#include <w16/windows.h>

#include <string>
#include <vector>

#include "support/UserTestKit.h"

using testkit::Display;
using testkit::Handlers;

namespace {

struct Drop {
  HWND hwnd;
  HDROP handle;
};

// A captioned window that accepts files, with a child that accepts files too and one that
// does not, and beside it a window that does not accept files.
class DragDropTest : public testing::Test {
 protected:
  void SetUp() override {
    testkit::RegisterTestClasses();
    top = testkit::MakeTopLevel(100, 100, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    acceptingChild = testkit::MakeChild(top, 1, 10, 10, 50, 50);
    plainChild = testkit::MakeChild(top, 2, 100, 10, 50, 50);
    refusing = testkit::MakeTopLevel(500, 100, 100, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    DragAcceptFiles(top, TRUE);
    DragAcceptFiles(acceptingChild, TRUE);
    Handlers()[WM_DROPFILES] = [this](HWND hwnd, UINT, WPARAM wParam, LPARAM) -> LRESULT {
      drops.push_back({hwnd, HDROP(wParam)});
      return 0;
    };
    testkit::Pump();
  }

  // Drops the files at a point in the client area of a window.
  void DropAt(HWND hwnd, int x, int y, std::vector<std::string> files = {"/tmp/a.txt"}) {
    POINT point{x, y};
    ClientToScreen(hwnd, &point);
    Display().DropFiles(point, std::move(files));
    testkit::Pump();
  }

  std::string Name(HDROP drop, UINT index, UINT size = 260) {
    std::string buffer(size, '?');
    const UINT length = DragQueryFile(drop, index, buffer.data(), size);
    const std::string name = buffer.substr(0, buffer.find('\0'));  // up to the null
    EXPECT_EQ(length, name.size());
    return name;
  }

  HWND top = 0, acceptingChild = 0, plainChild = 0, refusing = 0;
  std::vector<Drop> drops;
};

TEST_F(DragDropTest, OneDropIsOneMessageWhoseHandleAnswersTheNamesInDosForm) {
  DropAt(top, 200, 100, {"/usr/bin/xterm", "/tmp/some file.txt"});
  ASSERT_EQ(drops.size(), 1u);
  const HDROP drop = drops[0].handle;
  EXPECT_EQ(drops[0].hwnd, top);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 2);
  EXPECT_EQ(Name(drop, 0), "C:\\usr\\bin\\xterm");
  EXPECT_EQ(Name(drop, 1), "C:\\tmp\\some file.txt");
  EXPECT_EQ(DragQueryFile(drop, 1, nullptr, 0), 20) << "a NULL buffer asks for the length";
  EXPECT_EQ(DragQueryFile(drop, 2, nullptr, 0), 0) << "no third file";
  POINT point{};
  EXPECT_TRUE(DragQueryPoint(drop, &point));
  EXPECT_EQ(point.x, 200);
  EXPECT_EQ(point.y, 100);

  DragFinish(drop);
  EXPECT_EQ(DragQueryFile(drop, 0xFFFF, nullptr, 0), 0) << "a finished handle is gone";
  EXPECT_FALSE(DragQueryPoint(drop, &point));
}

// A name is never cut: one that does not fit with its null is refused with 0 and an empty
// buffer, so that the caller cannot store part of a path.
TEST_F(DragDropTest, ANameIsCopiedWholeOrNotAtAll) {
  DropAt(top, 200, 100, {"/usr/bin/xterm"});  // C:\usr\bin\xterm: 16 characters
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(Name(drops[0].handle, 0, 17), "C:\\usr\\bin\\xterm");
  EXPECT_EQ(Name(drops[0].handle, 0, 16), "");
  EXPECT_EQ(Name(drops[0].handle, 0, 1), "");
  char untouched = '?';
  EXPECT_EQ(DragQueryFile(drops[0].handle, 0, &untouched, 0), 0);
  EXPECT_EQ(untouched, '?') << "a buffer of no size is not written";
}

// The window under the point takes the drop when it accepts files, else its nearest
// ancestor that does; a window that accepts none, with no such ancestor, gets nothing.
TEST_F(DragDropTest, TheDropGoesToTheAcceptingWindowUnderThePoint) {
  const struct {
    const char* where;
    HWND window;  // the point, in its client coordinates
    int x, y;
    HWND expected;
    POINT expectedPoint;
    bool inClient;
  } cases[] = {
      {"an accepting child", acceptingChild, 5, 6, acceptingChild, {5, 6}, true},
      {"a child that does not accept", plainChild, 5, 6, top, {105, 16}, true},
      {"the caption", top, 20, -5, top, {20, -5}, false},
      {"a window that does not accept", refusing, 10, 10, 0, {}, false},
  };
  for (const auto& test : cases) {
    drops.clear();
    DropAt(test.window, test.x, test.y);
    if (!test.expected) {
      EXPECT_TRUE(drops.empty()) << test.where;
      continue;
    }
    ASSERT_EQ(drops.size(), 1u) << test.where;
    EXPECT_EQ(drops[0].hwnd, test.expected) << test.where;
    POINT point{};
    EXPECT_EQ(DragQueryPoint(drops[0].handle, &point), test.inClient) << test.where;
    EXPECT_EQ(point.x, test.expectedPoint.x) << test.where;
    EXPECT_EQ(point.y, test.expectedPoint.y) << test.where;
    DragFinish(drops[0].handle);
  }
}

TEST_F(DragDropTest, AWindowThatNoLongerAcceptsFilesGetsNone) {
  DragAcceptFiles(top, FALSE);
  EXPECT_FALSE(GetWindowLong(top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  DropAt(top, 200, 100);
  EXPECT_TRUE(drops.empty());
  DropAt(acceptingChild, 5, 5);
  ASSERT_EQ(drops.size(), 1u) << "its child still does";
  EXPECT_EQ(drops[0].hwnd, acceptingChild);
}

// The drop handle of a WM_DROPFILES that waits in the queue; 0 when none does.
HDROP WaitingDrop(HWND hwnd) {
  MSG msg;
  return PeekMessage(&msg, hwnd, WM_DROPFILES, WM_DROPFILES, PM_NOREMOVE) ? HDROP(msg.wParam) : 0;
}

// A drop whose window is destroyed before it takes the message is freed with the queued
// message; one the window took stays the application's until its DragFinish.
TEST_F(DragDropTest, ADropIsFreedWhenItsWindowGoesBeforeTakingIt) {
  DropAt(acceptingChild, 5, 5);
  ASSERT_EQ(drops.size(), 1u);
  const HDROP taken = drops[0].handle;
  ASSERT_EQ(drops[0].hwnd, acceptingChild);
  Display().DropFiles(POINT{300, 250}, {"/tmp/a.txt"});
  const HDROP undelivered = WaitingDrop(top);
  ASSERT_NE(undelivered, 0);

  DestroyWindow(top);
  testkit::Pump();
  EXPECT_EQ(drops.size(), 1u) << "the destroyed window got nothing";
  EXPECT_EQ(DragQueryFile(undelivered, 0xFFFF, nullptr, 0), 0) << "the undelivered drop is freed";
  EXPECT_EQ(DragQueryFile(taken, 0xFFFF, nullptr, 0), 1)
      << "a drop the window took is the application's";
  DragFinish(taken);
  EXPECT_EQ(DragQueryFile(taken, 0xFFFF, nullptr, 0), 0);
  DragFinish(taken);  // a second finish of the same handle does nothing
}

// Drop handles are few; leaking those of windows that went would soon lose every drop.
TEST_F(DragDropTest, WindowsThatGoBeforeTakingTheirDropsDoNotUseUpDrops) {
  for (int i = 0; i < 300; ++i) {
    const HWND doomed = testkit::MakeTopLevel(100, 400, 100, 50, WS_POPUP | WS_VISIBLE);
    DragAcceptFiles(doomed, TRUE);
    Display().DropFiles(POINT{120, 420}, {"/tmp/a.txt"});
    ASSERT_NE(WaitingDrop(doomed), 0) << "drop " << i;
    DestroyWindow(doomed);
  }
  testkit::Pump();
  EXPECT_TRUE(drops.empty());
  DropAt(top, 200, 100);
  ASSERT_EQ(drops.size(), 1u) << "a drop still arrives";
  EXPECT_EQ(DragQueryFile(drops[0].handle, 0xFFFF, nullptr, 0), 1);
}

}  // namespace
