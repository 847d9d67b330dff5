// The strip under the mouse and the keyboard: holding the minimize and maximize boxes, the
// system menu popped up from its box or by Alt+space, the menu-closed flag, double clicks,
// keys, and system commands coming back from the popup as WM_COMMAND.
#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "CaptionTestKit.h"
#include "caption/CaptionGeometry.h"
#include "caption/CaptionTracking.h"
#include "support/MessageSpy.h"

namespace {

using namespace captiontest;

constexpr DWORD kBarStyle = WS_CAPTION | WS_SYSMENU | SCS_TOP;

POINT Center(const RECT& rect) {
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

w16::HeadlessScreen& Input() {
  return Display();
}

// Far enough in time from the last press that the next one is no double click.
void NextPressApart() {
  Input().AdvanceClock(2000);
}

void ClickAt(POINT screen) {
  NextPressApart();
  Input().Click(screen.x, screen.y);
  Pump();
}

class SmallCaptionInputTest : public testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses();
    // System commands are recorded, not carried out, so no window moves or closes.
    Handlers()[WM_SYSCOMMAND] = [this](HWND, UINT, WPARAM wParam, LPARAM) {
      sysCommands.push_back(wParam);
      return LRESULT(0);
    };
    Handlers()[WM_CLOSE] = [this](HWND, UINT, WPARAM, LPARAM) {
      ++closes;
      return LRESULT(0);
    };
    Handlers()[WM_INITMENUPOPUP] = [this](HWND h, UINT m, WPARAM w, LPARAM l) {
      ++popups;
      return SmallCaptionWndProc(h, m, w, l);
    };
    // Each popup, once it waits for input, records where it is and what the strip looks
    // like, then is closed with Escape unless menuSteps has something else to do.
    Handlers()[WM_ENTERIDLE] = [this](HWND h, UINT, WPARAM, LPARAM lParam) {
      if (!popupSeen) {
        popupSeen = true;
        GetWindowRect(HWND(LOWORD(lParam)), &popupRect);
        boxWhileOpen = Shot(h).Pixel(1, 1) | 0xFF000000u;
        HMENU menu = GetSystemMenu(h, FALSE);
        for (UINT command : {SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE})
          menuStates.push_back(GetMenuState(menu, command, MF_BYCOMMAND));
      }
      if (menuSteps.empty()) {
        Input().TypeKey(VK_ESCAPE);
      } else {
        const std::function<void()> step = menuSteps.front();
        menuSteps.pop_front();
        step();
      }
      return LRESULT(0);
    };
  }
  void TearDown() override {
    Input().SetIdleHandler(nullptr);
    Handlers().clear();
  }

  void ForgetPopup() {
    popupSeen = false;
    menuStates.clear();
  }

  std::vector<WPARAM> sysCommands;
  int closes = 0;
  int popups = 0;
  bool popupSeen = false;
  RECT popupRect{};
  uint32_t boxWhileOpen = 0;
  std::vector<UINT> menuStates;
  std::deque<std::function<void()>> menuSteps;
};

// Presses the left button at press and plays the steps, one each time the box tracking
// loop finds no input; returns after the release has been handled.
void HoldBox(POINT press, std::vector<std::function<void()>> steps) {
  std::size_t next = 0;
  Input().SetIdleHandler([&] {
    if (next == steps.size()) return false;
    steps[next++]();
    return true;
  });
  NextPressApart();
  Input().MoveMouse(press.x, press.y);
  Input().PressButton();
  Pump();
  Input().SetIdleHandler(nullptr);
  EXPECT_EQ(next, steps.size()) << "the tracking loop ended before the last step";
}

TEST_F(SmallCaptionInputTest, HoldingMinimizeAndMaximizeBoxes) {
  const uint32_t pressedCorner = Argb(RGB(128, 128, 128)), raisedCorner = Argb(RGB(255, 255, 255));
  struct Move {
    bool inside;         // where the pointer goes next
    bool pressedBefore;  // how the box looks before that move
  };
  struct Case {
    const char* name;
    bool minimizeBox;
    bool zoomed;
    std::vector<Move> moves;  // the last move is where the button comes up
    std::optional<WPARAM> command;
  };
  const std::vector<Case> cases = {
      {"maximize: press and release on the box", false, false, {{true, true}}, SC_MAXIMIZE},
      {"minimize: press and release on the box", true, false, {{true, true}}, SC_MINIMIZE},
      {"zoomed maximize box restores", false, true, {{true, true}}, SC_RESTORE},
      {"released off the box", false, false, {{false, true}, {false, false}}, std::nullopt},
      {"out and back in", false, false, {{false, true}, {true, false}, {true, true}}, SC_MAXIMIZE},
      {"in, out, in, out",
       true,
       false,
       {{false, true}, {true, false}, {false, true}, {false, false}},
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sysCommands.clear();
    HWND hwnd = MakeWindow(WS_CAPTION | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SCS_TOP, 120, 60);
    if (c.zoomed) {
      ShowWindow(hwnd, SW_MAXIMIZE);
      Pump();
    }
    const RECT box = c.minimizeBox ? MinBoxRect(hwnd) : MaxBoxRect(hwnd);
    const POINT corner{ToWindowCoords(hwnd, box).left, ToWindowCoords(hwnd, box).top};
    const POINT outside{box.left - 30, box.top + 5};
    std::vector<std::function<void()>> steps;
    for (std::size_t i = 0; i < c.moves.size(); ++i) {
      const Move move = c.moves[i];
      const bool last = i + 1 == c.moves.size();
      steps.push_back([=] {
        EXPECT_EQ(Shot(hwnd).Pixel(corner.x, corner.y) | 0xFF000000u,
                  move.pressedBefore ? pressedCorner : raisedCorner)
            << "before move " << i;
        const POINT to = move.inside ? Center(box) : outside;
        if (last) {
          Input().MoveMouse(to.x, to.y);
          Input().ReleaseButton();
        } else {
          Input().MoveMouse(to.x, to.y);
        }
      });
    }
    HoldBox(Center(box), steps);
    EXPECT_EQ(Shot(hwnd).Pixel(corner.x, corner.y) | 0xFF000000u, raisedCorner);
    EXPECT_EQ(GetCapture(), 0);
    if (c.command) {
      EXPECT_EQ(sysCommands, std::vector<WPARAM>{*c.command});
    } else {
      EXPECT_TRUE(sysCommands.empty());
    }
    DestroyWindow(hwnd);
  }
}

TEST_F(SmallCaptionInputTest, SystemMenuPopsUpUnderTheBoxInverted) {
  HWND hwnd = MakeWindow(kBarStyle, 120, 60);
  ClickAt(Center(SysMenuBoxRect(hwnd)));
  ASSERT_EQ(popups, 1);
  // On the separator line at the client area's left end: window (1, 11) on the screen.
  EXPECT_EQ(popupRect.left, 101);
  EXPECT_EQ(popupRect.top, 111);
  EXPECT_EQ(boxWhileOpen, Argb(RGB(63, 63, 63)));
  EXPECT_EQ(Shot(hwnd).Pixel(1, 1) | 0xFF000000u, Argb(RGB(192, 192, 192)));
  // Only Move applies to a bordered window that is neither zoomed nor iconic.
  EXPECT_EQ(menuStates,
            (std::vector<UINT>{MF_ENABLED, MF_GRAYED, MF_GRAYED, MF_GRAYED, MF_GRAYED}));

  HWND left = MakeWindow(WS_CAPTION | WS_SYSMENU | SCS_LEFT, 120, 60);
  ForgetPopup();
  ClickAt(Center(SysMenuBoxRect(left)));
  ASSERT_EQ(popups, 2);
  EXPECT_EQ(popupRect.left, 111);  // window (11, 1): the strip's separator column
  EXPECT_EQ(popupRect.top, 101);
}

TEST_F(SmallCaptionInputTest, SecondClickOnTheBoxAfterTheMenuClosedOpensNothing) {
  HWND hwnd = MakeWindow(kBarStyle, 120, 60);
  const POINT box = Center(SysMenuBoxRect(hwnd));
  auto flag = [&] { return GetProp(hwnd, MAKEINTATOM(0xFF43)); };

  ClickAt(box);
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(flag(), 1);
  ClickAt(box);
  EXPECT_EQ(popups, 1) << "the click after the menu closed must only clear the flag";
  EXPECT_EQ(flag(), 0);
  ClickAt(box);
  EXPECT_EQ(popups, 2);
  EXPECT_EQ(flag(), 1);

  // Leaving the box clears the flag: the next click opens the menu again.
  const POINT strip = OnScreen(hwnd, 60, 5);
  Input().MoveMouse(strip.x, strip.y);
  Pump();
  EXPECT_EQ(flag(), 0);
  ClickAt(box);
  EXPECT_EQ(popups, 3);

  // A click on the box while the menu is open closes it and opens no new one.
  Input().MoveMouse(strip.x, strip.y);
  Pump();
  menuSteps = {[&] {
    NextPressApart();
    Input().Click(box.x, box.y);
  }};
  ClickAt(box);
  EXPECT_EQ(popups, 4);
  EXPECT_TRUE(menuSteps.empty());
  EXPECT_TRUE(sysCommands.empty());
  EXPECT_EQ(closes, 0);
}

TEST_F(SmallCaptionInputTest, DoubleClickOnTheBoxCloses) {
  HWND hwnd = MakeWindow(kBarStyle, 120, 60);
  const POINT box = Center(SysMenuBoxRect(hwnd));
  NextPressApart();
  // The second press closes the menu that the first one opened and reaches the window.
  Input().Click(box.x, box.y);
  Input().Click(box.x, box.y);
  Pump();
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(sysCommands.empty());
}

TEST_F(SmallCaptionInputTest, CommandChosenFromThePopupArrivesAsSystemCommand) {
  HWND hwnd = MakeWindow(kBarStyle, 120, 60);
  HMENU menu = GetSystemMenu(hwnd, FALSE);
  AppendMenu(menu, MF_STRING, 0xFF02, "&Buttons...");
  MessageSpy spy;
  menuSteps = {[] { Input().TypeKey('B', "b"); }};
  ClickAt(Center(SysMenuBoxRect(hwnd)));
  EXPECT_EQ(sysCommands, std::vector<WPARAM>{0xFF02});
  const w16::HookedMessage* command = spy.First(hwnd, WM_SYSCOMMAND);
  ASSERT_NE(command, nullptr);
  EXPECT_TRUE(command->posted);
}

TEST_F(SmallCaptionInputTest, CommandIdsFromF000AreRepostedAsSystemCommands) {
  struct Case {
    WPARAM id;
    bool reposted;
  };
  for (DWORD style : {kBarStyle, DWORD(WS_POPUP | WS_BORDER)}) {
    HWND hwnd = MakeWindow(style);
    for (const Case& c : {Case{SC_CLOSE, true}, Case{0xF000, true}, Case{0xFF06, true},
                          Case{0xEFFF, false}, Case{302, false}}) {
      SCOPED_TRACE(testing::Message() << std::hex << "style " << style << " id " << c.id);
      sysCommands.clear();
      MessageSpy spy;
      const LPARAM lParam = MAKELPARAM(0, 0);
      EXPECT_EQ(SendMessage(hwnd, WM_COMMAND, c.id, lParam), 0);
      EXPECT_TRUE(sysCommands.empty()) << "reposted, not sent";
      Pump();
      const w16::HookedMessage* posted = spy.First(hwnd, WM_SYSCOMMAND);
      ASSERT_EQ(posted != nullptr, c.reposted);
      if (posted) {
        EXPECT_TRUE(posted->posted);
        EXPECT_EQ(posted->wParam, c.id);
        EXPECT_EQ(posted->lParam, lParam);
      }
    }
    DestroyWindow(hwnd);
  }
}

TEST_F(SmallCaptionInputTest, AltSpaceOpensTheMenuOnlyWithSystemMenuStyle) {
  HWND hwnd = MakeWindow(kBarStyle, 120, 60);
  SetMenuClosedFlag(hwnd, true);
  Input().KeyDown(VK_MENU);
  Input().TypeKey(VK_SPACE, " ");
  Input().KeyUp(VK_MENU);
  Pump();
  EXPECT_EQ(popups, 1);
  EXPECT_EQ(popupRect.left, 101);
  EXPECT_EQ(popupRect.top, 111);
  EXPECT_EQ(GetProp(hwnd, MAKEINTATOM(0xFF43)), 1) << "Alt+space leaves the flag alone";
  EXPECT_TRUE(sysCommands.empty()) << "no system menu of the system's own";

  HWND plain = MakeWindow(WS_CAPTION | SCS_TOP, 120, 60);
  EXPECT_EQ(SendMessage(plain, WM_SYSCHAR, ' ', LPARAM(1) << 29), 0);
  EXPECT_EQ(popups, 1);
  EXPECT_TRUE(sysCommands.empty());
}

TEST_F(SmallCaptionInputTest, KeysReachDefaultProcessingWithoutSystemMenuStyle) {
  // A window without a strip keeps its system menu from the keyboard too; Alt+F4 still
  // closes, and the style is whole again afterwards.
  HWND hwnd = MakeWindow(WS_POPUP | WS_BORDER | WS_SYSMENU);
  EXPECT_EQ(SendMessage(hwnd, WM_SYSCHAR, ' ', LPARAM(1) << 29), 0);
  EXPECT_EQ(popups, 0);
  EXPECT_TRUE(sysCommands.empty());
  DWORD styleSeen = 0;
  Handlers()[WM_SYSCOMMAND] = [&](HWND h, UINT, WPARAM wParam, LPARAM) {
    sysCommands.push_back(wParam);
    styleSeen = DWORD(GetWindowLong(h, GWL_STYLE));
    return LRESULT(0);
  };
  SendMessage(hwnd, WM_SYSKEYDOWN, VK_F4, LPARAM(1) << 29);
  EXPECT_EQ(sysCommands, std::vector<WPARAM>{SC_CLOSE});
  EXPECT_FALSE(styleSeen & WS_SYSMENU) << "hidden while default processing runs";
  EXPECT_TRUE(GetWindowLong(hwnd, GWL_STYLE) & WS_SYSMENU);
}

TEST_F(SmallCaptionInputTest, DoubleClicksAndClicksByWindowState) {
  struct Case {
    const char* name;
    UINT message;
    WPARAM hit;
    bool iconic;
    int closes;
    std::vector<WPARAM> commands;
  };
  const std::vector<Case> cases = {
      {"double click on the box closes", WM_NCLBUTTONDBLCLK, HTSYSMENU, false, 1, {}},
      {"double click on the strip does nothing", WM_NCLBUTTONDBLCLK, HTCAPTION, false, 0, {}},
      {"iconic: double click goes to default processing",
       WM_NCLBUTTONDBLCLK,
       HTSYSMENU,
       true,
       0,
       {SC_CLOSE}},
      {"iconic: click goes to default processing",
       WM_NCLBUTTONDOWN,
       HTSYSMENU,
       true,
       0,
       {SC_MOUSEMENU | HTSYSMENU}},
      {"click on the strip moves the window",
       WM_NCLBUTTONDOWN,
       HTCAPTION,
       false,
       0,
       {SC_MOVE | HTCAPTION}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND hwnd = MakeWindow(kBarStyle, 120, 60);
    if (c.iconic) ShowWindow(hwnd, SW_MINIMIZE);
    closes = 0;
    sysCommands.clear();
    EXPECT_EQ(SendMessage(hwnd, c.message, c.hit, 0), 0);
    EXPECT_EQ(closes, c.closes);
    EXPECT_EQ(sysCommands, c.commands);
    EXPECT_EQ(popups, 0);
    DestroyWindow(hwnd);
  }
}

TEST(UpdateSysMenuItemsTest, GraysCommandsThatDoNotApply) {
  RegisterClasses();
  struct Case {
    const char* name;
    DWORD style;
    int show;
    std::vector<UINT> states;  // Move, Size, Minimize, Maximize, Restore
  };
  const UINT on = MF_ENABLED, off = MF_GRAYED;
  const std::vector<Case> cases = {
      {"the bar", kBarStyle, SW_SHOW, {on, off, off, off, off}},
      {"sizable with boxes",
       WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | SCS_TOP,
       SW_SHOW,
       {on, on, on, on, off}},
      {"zoomed",
       WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX | SCS_TOP,
       SW_MAXIMIZE,
       {off, off, off, on, on}},
      {"iconic",
       WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | SCS_TOP,
       SW_MINIMIZE,
       {off, off, on, on, off}},
      {"no frame", WS_POPUP | SCS_TOP, SW_SHOW, {off, off, off, off, off}},
  };
  const UINT commands[] = {SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND hwnd = MakeWindow(c.style);
    ShowWindow(hwnd, c.show);
    HMENU menu = CreatePopupMenu();
    for (UINT command : commands) AppendMenu(menu, MF_STRING | MF_GRAYED, command, "x");
    UpdateSysMenuItems(hwnd, menu);
    std::vector<UINT> states;
    for (UINT command : commands)
      states.push_back(GetMenuState(menu, command, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(states, c.states);
    DestroyMenu(menu);
    DestroyWindow(hwnd);
  }
  // Commands the menu lacks are left alone.
  HWND hwnd = MakeWindow(kBarStyle);
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, SC_CLOSE, "&Close");
  UpdateSysMenuItems(hwnd, menu);
  EXPECT_EQ(GetMenuItemCount(menu), 1);
  EXPECT_EQ(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

}  // namespace
