#include <gtest/gtest.h>
#include <w16/windows.h>

#include "support/MessageSpy.h"
#include "support/UserTestKit.h"

using testkit::Handlers;
using testkit::MakeChild;
using testkit::MakeTopLevel;

namespace {

class WindowLifetimeTest : public testing::Test {
 protected:
  void SetUp() override { testkit::RegisterTestClasses(); }
};

TEST_F(WindowLifetimeTest, TopLevelCreationSendsMessagesInWindowsOrder) {
  MessageSpy spy;
  HWND hwnd = MakeTopLevel(10, 20, 200, 100, WS_OVERLAPPEDWINDOW);
  ASSERT_TRUE(hwnd);
  EXPECT_EQ(spy.Of(hwnd), (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE,
                                             WM_CREATE, WM_SIZE, WM_MOVE}));
  RECT rect;
  GetWindowRect(hwnd, &rect);
  EXPECT_EQ(rect.left, 10);
  EXPECT_EQ(rect.bottom, 120);
  EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(WindowLifetimeTest, ChildCreationNotifiesItsParentAfterCreate) {
  HWND parent = MakeTopLevel(0, 0, 200, 100);
  MessageSpy spy;
  HWND child = MakeChild(parent, 7, 5, 5, 20, 20);
  ASSERT_TRUE(child);
  EXPECT_EQ(spy.Sequence({WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE, WM_PARENTNOTIFY}),
            (std::vector<std::pair<HWND, UINT>>{
                {child, WM_NCCREATE}, {child, WM_CREATE}, {parent, WM_PARENTNOTIFY}}));
  const auto* notify = spy.First(parent, WM_PARENTNOTIFY);
  EXPECT_EQ(notify->wParam, WM_CREATE);
  EXPECT_EQ(LOWORD(notify->lParam), child);
  EXPECT_EQ(HIWORD(notify->lParam), 7);
  EXPECT_EQ(GetDlgCtrlID(child), 7);
  EXPECT_EQ(GetDlgItem(parent, 7), child);
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_TRUE(IsChild(parent, child));
}

TEST_F(WindowLifetimeTest, CreationRefusedByNcCreateOrCreateGivesNoWindow) {
  for (UINT refusing : {UINT(WM_NCCREATE), UINT(WM_CREATE)}) {
    SCOPED_TRACE(refusing);
    Handlers().clear();
    Handlers()[refusing] = [refusing](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
      return refusing == WM_CREATE ? -1 : 0;
    };
    MessageSpy spy;
    EXPECT_EQ(MakeTopLevel(0, 0, 10, 10), 0);
    HWND made = spy.All().front().hwnd;
    EXPECT_FALSE(IsWindow(made));
    EXPECT_EQ(spy.Of(made).back(), UINT(WM_NCDESTROY));
  }
}

TEST_F(WindowLifetimeTest, DestructionGoesParentFirstForDestroyAndChildrenFirstForNcDestroy) {
  HWND parent = MakeTopLevel(0, 0, 200, 100);
  HWND child = MakeChild(parent, 1, 0, 0, 50, 50);
  HWND grandchild = MakeChild(child, 2, 0, 0, 10, 10);
  MessageSpy spy;
  EXPECT_TRUE(DestroyWindow(parent));
  EXPECT_EQ(spy.Sequence({WM_DESTROY, WM_NCDESTROY}),
            (std::vector<std::pair<HWND, UINT>>{{parent, WM_DESTROY},
                                                {child, WM_DESTROY},
                                                {grandchild, WM_DESTROY},
                                                {grandchild, WM_NCDESTROY},
                                                {child, WM_NCDESTROY},
                                                {parent, WM_NCDESTROY}}));
  for (HWND gone : {parent, child, grandchild}) EXPECT_FALSE(IsWindow(gone));
  EXPECT_FALSE(DestroyWindow(parent));
}

TEST_F(WindowLifetimeTest, DestroyingAWindowDropsFocusCaptureActivationAndOwnedWindows) {
  HWND other = MakeTopLevel(300, 0, 50, 50, WS_POPUP | WS_VISIBLE);
  HWND owner = MakeTopLevel(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
  HWND child = MakeChild(owner, 1, 0, 0, 50, 50);
  HWND owned = MakeTopLevel(10, 10, 30, 30, WS_POPUP | WS_VISIBLE, "TestWindow", owner);
  SetActiveWindow(owner);
  SetFocus(child);
  SetCapture(child);
  ASSERT_EQ(GetParent(owned), owner);
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(owned));
  EXPECT_EQ(GetCapture(), 0);
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(GetFocus(), other);
}

TEST_F(WindowLifetimeTest, WindowDataExtraBytesAndSubclassing) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.cbWndExtra = 6;
  wc.lpszClassName = "Extra";
  ASSERT_TRUE(RegisterClass(&wc));
  EXPECT_FALSE(RegisterClass(&wc)) << "a second class of the same name";
  HWND hwnd = MakeTopLevel(0, 0, 10, 10, WS_POPUP, "EXTRA");
  ASSERT_TRUE(hwnd);
  EXPECT_EQ(GetWindowWord(hwnd, 4), 0);
  SetWindowWord(hwnd, 4, 0xBEEF);
  SetWindowLong(hwnd, 0, 0x12345678);
  EXPECT_EQ(GetWindowWord(hwnd, 4), 0xBEEF);
  EXPECT_EQ(GetWindowLong(hwnd, 0), 0x12345678);
  EXPECT_EQ(GetWindowLong(hwnd, 4), 0) << "past the extra bytes";

  static WNDPROC previous;
  static int seen;
  previous = WNDPROC(
      SetWindowLong(hwnd, GWL_WNDPROC, LONG(+[](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
                      if (m == WM_USER) ++seen;
                      return CallWindowProc(previous, h, m, w, l);
                    })));
  EXPECT_EQ(previous, DefWindowProc);
  SendMessage(hwnd, WM_USER, 0, 0);
  EXPECT_EQ(seen, 1);
  EXPECT_FALSE(UnregisterClass("Extra", 0)) << "while a window of the class lives";
  DestroyWindow(hwnd);
  EXPECT_TRUE(UnregisterClass("Extra", 0));
}

TEST_F(WindowLifetimeTest, TheWindowSystemShowsATopLevelTitleAsItChanges) {
  HWND hwnd = MakeTopLevel(0, 0, 100, 50, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HWND child = MakeChild(hwnd, 1, 0, 0, 10, 10);
  SetWindowText(hwnd, "Before");
  EXPECT_EQ(testkit::Display().NativeTitle(hwnd), "Before");
  SetWindowText(hwnd, "Caf\xE9");  // shown: the title follows at once
  SetWindowText(child, "A child has no title of its own");
  EXPECT_EQ(testkit::Display().NativeTitle(hwnd), "Caf\xE9");
  ShowWindow(hwnd, SW_HIDE);
  SetWindowText(hwnd, "Hidden");
  ShowWindow(hwnd, SW_SHOW);
  EXPECT_EQ(testkit::Display().NativeTitle(hwnd), "Hidden");
}

TEST_F(WindowLifetimeTest, TextClassNameAndFindWindow) {
  HWND hwnd = MakeTopLevel(0, 0, 10, 10);
  SetWindowText(hwnd, "Pelmora bar");
  char text[8];
  EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 7);
  EXPECT_STREQ(text, "Pelmora");
  EXPECT_EQ(GetWindowTextLength(hwnd), 11);
  char name[32];
  EXPECT_EQ(GetClassName(hwnd, name, sizeof name), 10);
  EXPECT_STREQ(name, "TestWindow");
  EXPECT_EQ(FindWindow("testwindow", nullptr), hwnd);
  EXPECT_EQ(FindWindow(nullptr, "Pelmora bar"), hwnd);
  EXPECT_EQ(FindWindow("TestWindow", "Other"), 0);
  EXPECT_EQ(FindWindow("NoSuchClass", nullptr), 0);
}

TEST_F(WindowLifetimeTest, PropertiesByIntegerAtomAndByName) {
  HWND hwnd = MakeTopLevel(0, 0, 10, 10);
  EXPECT_TRUE(SetProp(hwnd, MAKEINTATOM(0xFF42), 11));
  EXPECT_TRUE(SetProp(hwnd, "Thickness", 5));
  EXPECT_EQ(GetProp(hwnd, MAKEINTATOM(0xFF42)), 11);
  EXPECT_EQ(GetProp(hwnd, "THICKNESS"), 5);
  EXPECT_EQ(GetProp(hwnd, MAKEINTATOM(0xFF43)), 0);
  SetProp(hwnd, MAKEINTATOM(0xFF42), 12);
  EXPECT_EQ(RemoveProp(hwnd, MAKEINTATOM(0xFF42)), 12);
  EXPECT_EQ(GetProp(hwnd, MAKEINTATOM(0xFF42)), 0);
}

TEST_F(WindowLifetimeTest, UnknownClassOrParentlessChildIsRefused) {
  EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 1, 1, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(CreateWindow("TestWindow", "", WS_CHILD, 0, 0, 1, 1, 0, 0, 0, nullptr), 0);
}

TEST_F(WindowLifetimeTest, DefaultPositionAndSizeForOverlappedWindows) {
  HWND first = CreateWindow("TestWindow", "", WS_OVERLAPPED, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0,
                            0, 0, nullptr);
  HWND second = CreateWindow("TestWindow", "", WS_OVERLAPPED, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0,
                             0, 0, nullptr);
  RECT a, b;
  GetWindowRect(first, &a);
  GetWindowRect(second, &b);
  EXPECT_EQ(a.right - a.left, 768);
  EXPECT_EQ(a.bottom - a.top, 576);
  EXPECT_GT(b.left, a.left) << "cascaded";
  EXPECT_EQ(GetWindowLong(first, GWL_STYLE) & WS_CAPTION, WS_CAPTION)
      << "overlapped windows have a caption";
}

}  // namespace
