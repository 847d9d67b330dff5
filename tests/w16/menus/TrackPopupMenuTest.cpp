// TrackPopupMenu: choosing by mouse and keyboard, closing without a choice, placement,
// and how the popup is drawn.
#include <w16/windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "menus/PopupMenuWindow.h"
#include "support/ControlsTestSupport.h"

namespace {

using controls_test::Click;
using controls_test::Key;
using controls_test::MouseDown;
using controls_test::MouseMove;
using controls_test::MouseUp;
using controls_test::Pump;
using controls_test::ScriptedOwner;
using Step = ScriptedOwner::Step;

// "&Open" 10, a separator, "&Close\tAlt+F4" 11 checked, "&Gray" 12 greyed, "&Copy" 13.
HMENU MakeMenu() {
  const HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, 10, "&Open");
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | MF_CHECKED, 11, "&Close\tAlt+F4");
  AppendMenu(menu, MF_STRING | MF_GRAYED, 12, "&Gray");
  AppendMenu(menu, MF_STRING, 13, "&Copy");
  return menu;
}

RECT ItemRect(HWND popup, int index) {
  const w16::PopupMenuWindow* window = w16::PopupMenuWindow::FromHandle(popup);
  EXPECT_NE(window, nullptr);
  return window ? window->ItemRect(index) : RECT{};
}

POINT Item(HWND popup, int index) {
  return controls_test::Center(ItemRect(popup, index));
}

constexpr POINT kAt{300, 200};
const POINT kOutside{20, 700};

struct Outcome {
  BOOL result = FALSE;
  std::optional<UINT> command;  // the WM_COMMAND the owner got after the menu closed
  bool scriptDone = false;      // every step ran: the menu stayed open until the last one
};

Outcome Track(std::vector<Step> steps, UINT flags = 0, const RECT* noDismiss = nullptr) {
  ScriptedOwner owner;
  const HMENU menu = MakeMenu();
  owner.Script(std::move(steps));
  Outcome outcome;
  outcome.result = TrackPopupMenu(menu, flags, kAt.x, kAt.y, 0, owner.Hwnd(), noDismiss);
  outcome.scriptDone = owner.ScriptDone();
  Pump();
  for (const controls_test::Received& received : owner.LogOf(WM_COMMAND)) {
    EXPECT_FALSE(outcome.command.has_value()) << "a second WM_COMMAND";
    EXPECT_EQ(received.lParam, 0);
    outcome.command = received.wParam;
  }
  DestroyMenu(menu);
  return outcome;
}

TEST(TrackPopupMenuTest, ChoosesByMouseAndKeyboard) {
  struct Case {
    std::string name;
    std::vector<Step> steps;
    std::optional<UINT> command;
    UINT flags = 0;
  };
  const std::vector<Case> cases = {
      {"click", {[](HWND p) { Click(Item(p, 4)); }}, 13},
      {"press on one item, drag, release on another",
       {[](HWND p) {
         MouseDown(Item(p, 0));
         MouseMove(Item(p, 2));
         MouseUp(Item(p, 2));
       }},
       11},
      {"hover and Enter",
       {[](HWND p) {
         MouseMove(Item(p, 4));
         Key(VK_RETURN);
       }},
       13},
      {"Down skips the separator",
       {[](HWND) {
         Key(VK_DOWN);
         Key(VK_DOWN);
         Key(VK_RETURN);
       }},
       11},
      {"Up from nothing goes to the last item",
       {[](HWND) {
         Key(VK_UP);
         Key(VK_RETURN);
       }},
       13},
      {"Down wraps past the end",
       {[](HWND) {
         for (int i = 0; i < 5; ++i) Key(VK_DOWN);
         Key(VK_RETURN);
       }},
       10},
      {"a unique mnemonic chooses", {[](HWND) { Key('O'); }}, 10},
      {"a shared mnemonic moves between its items",
       {[](HWND) {
         Key('C');
         Key('C');
         Key(VK_RETURN);
       }},
       13},
      {"the right button chooses with TPM_RIGHTBUTTON",
       {[](HWND p) { Click(Item(p, 0), VK_RBUTTON); }},
       10,
       TPM_RIGHTBUTTON},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Track(c.steps, c.flags);
    EXPECT_TRUE(outcome.result);
    EXPECT_TRUE(outcome.scriptDone);
    EXPECT_EQ(outcome.command, c.command);
  }
}

TEST(TrackPopupMenuTest, ClosesWithoutACommandOrStaysOpen) {
  const auto escape = [](HWND) { Key(VK_ESCAPE); };
  struct Case {
    std::string name;
    std::vector<Step> steps;  // each one but the last must leave the menu open
    UINT flags = 0;
  };
  const std::vector<Case> cases = {
      {"Esc", {escape}},
      {"a click outside", {[](HWND) { Click(kOutside); }}},
      {"a right click outside", {[](HWND) { Click(kOutside, VK_RBUTTON); }}},
      {"WM_CANCELMODE", {[](HWND p) { SendMessage(p, WM_CANCELMODE, 0, 0); }}},
      {"a greyed item and a separator are not chosen",
       {[](HWND p) {
          Click(Item(p, 3));
          Click(Item(p, 1));
        },
        escape}},
      {"Enter on a greyed item",
       {[](HWND p) {
          MouseMove(Item(p, 3));
          Key(VK_RETURN);
        },
        escape}},
      {"the mnemonic of a greyed item only highlights it", {[](HWND) { Key('G'); }, escape}},
      {"a key that is no mnemonic", {[](HWND) { Key('Z'); }, escape}},
      {"the right button does not choose by default",
       {[](HWND p) { Click(Item(p, 0), VK_RBUTTON); }, escape}},
      {"releasing outside does not close",
       {[](HWND p) {
          MouseDown(Item(p, 0));
          MouseMove(kOutside);
          MouseUp(kOutside);
        },
        escape}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Track(c.steps, c.flags);
    EXPECT_TRUE(outcome.result);
    EXPECT_TRUE(outcome.scriptDone);
    EXPECT_EQ(outcome.command, std::nullopt);
  }
}

TEST(TrackPopupMenuTest, AClickInsideTheNoDismissRectangleKeepsTheMenuOpen) {
  const RECT noDismiss{10, 600, 100, 750};
  const Outcome outcome =
      Track({[](HWND) { Click(kOutside); }, [](HWND p) { Click(Item(p, 0)); }}, 0, &noDismiss);
  EXPECT_TRUE(outcome.scriptDone);
  EXPECT_EQ(outcome.command, 10u);
}

TEST(TrackPopupMenuTest, TheClickThatClosesTheMenuReachesTheWindowUnderIt) {
  ScriptedOwner owner;  // 200,150 to 600,450; the menu opens at 300,200
  const HMENU menu = MakeMenu();
  const POINT onOwner{550, 400};
  owner.Script({[&](HWND) { Click(onOwner); }});
  EXPECT_TRUE(TrackPopupMenu(menu, 0, kAt.x, kAt.y, 0, owner.Hwnd(), nullptr));
  EXPECT_TRUE(owner.LogOf(WM_LBUTTONDOWN).empty()) << "not while the menu was open";
  Pump();
  ASSERT_EQ(owner.LogOf(WM_LBUTTONDOWN).size(), 1u);
  POINT client = onOwner;
  ScreenToClient(owner.Hwnd(), &client);
  EXPECT_EQ(owner.LogOf(WM_LBUTTONDOWN)[0].lParam, MAKELPARAM(client.x, client.y));
  EXPECT_TRUE(owner.LogOf(WM_COMMAND).empty());
  DestroyMenu(menu);
}

// As a caption's system menu box does: the menu opens on the press, with the box as the
// rectangle where clicks do not close it.
TEST(TrackPopupMenuTest, ADoubleClickInTheNoDismissRectangleClosesTheMenuAndReachesTheWindow) {
  struct Case {
    std::string name;
    bool quick;  // the second press comes within the double click time
  };
  for (const Case& c : {Case{"double click", true}, Case{"two slow clicks", false}}) {
    SCOPED_TRACE(c.name);
    ScriptedOwner owner;
    const HMENU menu = MakeMenu();
    const POINT box{210, 200};
    const RECT noDismiss{205, 195, 215, 205};
    owner.handler = [&](const controls_test::Received& r) -> std::optional<LRESULT> {
      if (r.message != WM_LBUTTONDOWN) return std::nullopt;
      TrackPopupMenu(menu, 0, kAt.x, kAt.y, 0, owner.Hwnd(), &noDismiss);
      return 0;
    };
    if (c.quick) {
      controls_test::DoubleClick(box);
    } else {
      Click(box);
      Click(box);
      owner.Script({[](HWND) { Key(VK_ESCAPE); }});
    }
    Pump();
    EXPECT_TRUE(owner.ScriptDone());
    EXPECT_EQ(owner.LogOf(WM_LBUTTONDBLCLK).size(), c.quick ? 1u : 0u);
    EXPECT_EQ(owner.LogOf(WM_LBUTTONDOWN).size(), 1u);
    DestroyMenu(menu);
  }
}

TEST(TrackPopupMenuTest, PreparesTheMenuFirstAndPostsTheCommandOnceThePopupIsGone) {
  ScriptedOwner owner;
  const HMENU menu = MakeMenu();
  HWND popup = 0;
  HWND activeWhileShown = 0;
  owner.Script({[&](HWND p) {
    popup = p;
    activeWhileShown = GetActiveWindow();
    Click(Item(p, 0));
  }});
  std::optional<BOOL> popupAliveAtCommand;
  owner.handler = [&](const controls_test::Received& r) -> std::optional<LRESULT> {
    if (r.message == WM_COMMAND) popupAliveAtCommand = IsWindow(popup);
    return std::nullopt;
  };
  EXPECT_TRUE(TrackPopupMenu(menu, 0, kAt.x, kAt.y, 0, owner.Hwnd(), nullptr));
  EXPECT_TRUE(owner.LogOf(WM_COMMAND).empty()) << "the command is posted, not sent";
  Pump();
  ASSERT_EQ(popupAliveAtCommand, std::optional<BOOL>(FALSE));
  EXPECT_EQ(activeWhileShown, owner.Hwnd());
  EXPECT_EQ(GetActiveWindow(), owner.Hwnd());

  std::vector<UINT> order;
  for (const controls_test::Received& r : owner.Log()) {
    if (r.message == WM_INITMENU || r.message == WM_INITMENUPOPUP || r.message == WM_ENTERIDLE ||
        r.message == WM_COMMAND) {
      order.push_back(r.message);
    }
  }
  EXPECT_EQ(order, (std::vector<UINT>{WM_INITMENU, WM_INITMENUPOPUP, WM_ENTERIDLE, WM_COMMAND}));
  EXPECT_EQ(owner.LogOf(WM_INITMENU)[0].wParam, menu);
  EXPECT_EQ(owner.LogOf(WM_INITMENUPOPUP)[0].wParam, menu);
  EXPECT_EQ(owner.LogOf(WM_INITMENUPOPUP)[0].lParam, MAKELPARAM(0, FALSE));
  DestroyMenu(menu);
}

TEST(TrackPopupMenuTest, TellsTheOwnerWhenItIsTheSystemMenu) {
  ScriptedOwner owner(RECT{200, 150, 600, 450}, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU);
  const HMENU menu = GetSystemMenu(owner.Hwnd(), FALSE);
  owner.Script({[](HWND p) { Click(Item(p, 1)); }});  // "&Move"
  EXPECT_TRUE(TrackPopupMenu(menu, 0, kAt.x, kAt.y, 0, owner.Hwnd(), nullptr));
  Pump();
  EXPECT_EQ(owner.LogOf(WM_INITMENUPOPUP).at(0).lParam, MAKELPARAM(0, TRUE));
  ASSERT_EQ(owner.LogOf(WM_COMMAND).size(), 1u);
  EXPECT_EQ(owner.LogOf(WM_COMMAND)[0].wParam, SC_MOVE);
}

TEST(TrackPopupMenuTest, RefusesBadArgumentsAndASecondMenuAtOnce) {
  ScriptedOwner owner;
  const HMENU menu = MakeMenu();
  EXPECT_FALSE(TrackPopupMenu(0x1234, 0, 10, 10, 0, owner.Hwnd(), nullptr));
  EXPECT_FALSE(TrackPopupMenu(menu, 0, 10, 10, 0, 0x1234, nullptr));
  std::optional<BOOL> nested;
  owner.Script({[&](HWND) {
    nested = TrackPopupMenu(menu, 0, 10, 10, 0, owner.Hwnd(), nullptr);
    Key(VK_ESCAPE);
  }});
  EXPECT_TRUE(TrackPopupMenu(menu, 0, kAt.x, kAt.y, 0, owner.Hwnd(), nullptr));
  EXPECT_EQ(nested, std::optional<BOOL>(FALSE));
  DestroyMenu(menu);
}

TEST(TrackPopupMenuTest, SurvivesTheMenuBeingDestroyedWhileShown) {
  ScriptedOwner owner;
  const HMENU menu = MakeMenu();
  owner.Script({[&](HWND) { DestroyMenu(menu); }, [](HWND p) { Click(Item(p, 0)); }});
  EXPECT_TRUE(TrackPopupMenu(menu, 0, kAt.x, kAt.y, 0, owner.Hwnd(), nullptr));
  EXPECT_TRUE(owner.ScriptDone());
}

TEST(TrackPopupMenuTest, ClosesWithoutACommandWhenTheApplicationQuits) {
  const Outcome outcome = Track({[](HWND) { PostQuitMessage(4); }});
  EXPECT_TRUE(outcome.result);
  EXPECT_EQ(outcome.command, std::nullopt);
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0)) << "the quit is left for the main loop";
  EXPECT_EQ(msg.wParam, 4);
}

TEST(TrackPopupMenuTest, IsPlacedByItsAlignmentAndKeptOnTheScreen) {
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // The size first, from a left-aligned menu.
  const auto shownRect = [](int x, int y, UINT flags) {
    ScriptedOwner owner;
    const HMENU menu = MakeMenu();
    RECT rect{};
    owner.Script({[&](HWND p) {
      GetWindowRect(p, &rect);
      EXPECT_TRUE(GetWindowLong(p, GWL_EXSTYLE) & WS_EX_TOPMOST);
      Key(VK_ESCAPE);
    }});
    TrackPopupMenu(menu, flags, x, y, 0, owner.Hwnd(), nullptr);
    DestroyMenu(menu);
    return rect;
  };
  const RECT left = shownRect(300, 200, TPM_LEFTALIGN);
  const int width = left.right - left.left;
  const int height = left.bottom - left.top;
  EXPECT_EQ(left.left, 300);
  EXPECT_EQ(left.top, 200);
  EXPECT_GT(width, 40);
  EXPECT_GT(height, 4 * 10);

  struct Case {
    int x, y;
    UINT flags;
    int left, top;
  };
  const Case cases[] = {
      {300, 200, TPM_CENTERALIGN, 300 - width / 2, 200},
      {300, 200, TPM_RIGHTALIGN, 300 - width, 200},
      {screenWidth - 5, 200, TPM_LEFTALIGN, screenWidth - width, 200},
      {10, 200, TPM_RIGHTALIGN, 0, 200},
      {300, screenHeight - 5, TPM_LEFTALIGN, 300, screenHeight - height},
  };
  for (const Case& c : cases) {
    const RECT rect = shownRect(c.x, c.y, c.flags);
    EXPECT_EQ(rect.left, c.left) << c.x << "," << c.y << " flags " << c.flags;
    EXPECT_EQ(rect.top, c.top) << c.x << "," << c.y << " flags " << c.flags;
  }
}

// Pixels of the popup, in its client coordinates.
class PopupPixels {
 public:
  explicit PopupPixels(HWND popup) : popup_(popup), dc_(GetDC(popup)) {}
  ~PopupPixels() { ReleaseDC(popup_, dc_); }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  // How many pixels of a colour lie in a rectangle given in screen coordinates.
  int Count(RECT screen, COLORREF color) const {
    POINT origin{0, 0};
    ClientToScreen(popup_, &origin);
    int count = 0;
    for (int y = screen.top; y < screen.bottom; ++y) {
      for (int x = screen.left; x < screen.right; ++x)
        count += At(x - origin.x, y - origin.y) == color;
    }
    return count;
  }

 private:
  HWND popup_;
  HDC dc_;
};

TEST(TrackPopupMenuTest, DrawsFrameCheckMarkSeparatorGreyedTextAndHighlight) {
  const COLORREF frame = GetSysColor(COLOR_WINDOWFRAME);
  const COLORREF face = GetSysColor(COLOR_MENU);
  const COLORREF text = GetSysColor(COLOR_MENUTEXT);
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const COLORREF highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
  ScriptedOwner owner;
  const HMENU menu = MakeMenu();
  owner.Script({
      [&](HWND p) {
        const PopupPixels pixels(p);
        RECT window;
        GetWindowRect(p, &window);
        const int width = window.right - window.left;
        const int height = window.bottom - window.top;
        for (POINT corner : {POINT{0, 0}, POINT{width - 1, 0}, POINT{0, height - 1},
                             POINT{width - 1, height - 1}}) {
          EXPECT_EQ(pixels.At(corner.x, corner.y), frame);
        }
        // The check mark lies in the left column of the checked item only.
        const auto checkColumn = [&](int index) {
          RECT r = ItemRect(p, index);
          r.right = r.left + 10;  // the check mark column, left of any text
          return r;
        };
        EXPECT_GT(pixels.Count(checkColumn(2), text), 4);
        EXPECT_EQ(pixels.Count(checkColumn(0), text), 0);
        // The separator: one full line of the text colour across its item, menu colour around.
        const RECT separator = ItemRect(p, 1);
        const int lineY = (separator.top + separator.bottom) / 2;
        const int lineWidth = separator.right - separator.left;
        EXPECT_EQ(pixels.Count(RECT{separator.left, lineY, separator.right, lineY + 1}, text),
                  lineWidth);
        EXPECT_EQ(pixels.Count(RECT{separator.left, separator.top, separator.right, lineY}, face),
                  lineWidth * (lineY - separator.top));
        // The greyed item's text is grey, with nothing in the text colour.
        EXPECT_GT(pixels.Count(ItemRect(p, 3), grey), 10);
        EXPECT_EQ(pixels.Count(ItemRect(p, 3), text), 0);
        EXPECT_GT(pixels.Count(ItemRect(p, 0), text), 10);
        EXPECT_EQ(pixels.Count(ItemRect(p, 0), highlight), 0);
        MouseMove(Item(p, 0));
      },
      [&](HWND p) {
        const PopupPixels pixels(p);
        const RECT item = ItemRect(p, 0);
        const int area = (item.right - item.left) * (item.bottom - item.top);
        EXPECT_GT(pixels.Count(item, highlightText), 10);
        EXPECT_GT(pixels.Count(item, highlight), area / 2);
        EXPECT_EQ(pixels.Count(ItemRect(p, 4), highlight), 0);
        Key(VK_ESCAPE);
      },
  });
  TrackPopupMenu(menu, 0, kAt.x, kAt.y, 0, owner.Hwnd(), nullptr);
  EXPECT_TRUE(owner.ScriptDone());
  DestroyMenu(menu);
}

}  // namespace
