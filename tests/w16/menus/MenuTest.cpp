// Building, changing and querying menus, and each window's system menu.
#include <w16/windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ControlsTestSupport.h"

namespace {

constexpr UINT kMissing = UINT(-1);

std::string MenuText(HMENU menu, UINT item, UINT flags) {
  char buffer[64] = "unchanged";
  GetMenuString(menu, item, buffer, sizeof buffer, flags);
  return buffer;
}

std::vector<UINT> Ids(HMENU menu) {
  std::vector<UINT> ids;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) ids.push_back(GetMenuItemID(menu, i));
  return ids;
}

// "&Open" 10, separator, "&Close\tAlt+F4" 11 (checked), "Gray" 12 (greyed), a submenu
// holding "Inner" 20.
class MenuTest : public testing::Test {
 protected:
  void SetUp() override {
    menu_ = CreatePopupMenu();
    submenu_ = CreatePopupMenu();
    ASSERT_NE(menu_, 0);
    ASSERT_TRUE(AppendMenu(submenu_, MF_STRING, 20, "Inner"));
    ASSERT_TRUE(AppendMenu(menu_, MF_STRING, 10, "&Open"));
    ASSERT_TRUE(AppendMenu(menu_, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenu(menu_, MF_STRING | MF_CHECKED, 11, "&Close\tAlt+F4"));
    ASSERT_TRUE(AppendMenu(menu_, MF_STRING | MF_GRAYED, 12, "Gray"));
    ASSERT_TRUE(AppendMenu(menu_, MF_POPUP, submenu_, "&More"));
  }
  void TearDown() override { DestroyMenu(menu_); }

  HMENU menu_ = 0;
  HMENU submenu_ = 0;
};

TEST_F(MenuTest, HandlesComeFromTheMenuRange) {
  EXPECT_GE(menu_, 0xA000);
  EXPECT_LE(menu_, 0xAFFF);
  EXPECT_NE(menu_, submenu_);
}

TEST_F(MenuTest, ItemsKeepTheirOrderIdsAndTexts) {
  EXPECT_EQ(GetMenuItemCount(menu_), 5);
  EXPECT_EQ(Ids(menu_), (std::vector<UINT>{10, 0, 11, 12, kMissing}));
  EXPECT_EQ(GetSubMenu(menu_, 4), submenu_);
  EXPECT_EQ(GetSubMenu(menu_, 0), 0);
  EXPECT_EQ(GetMenuItemID(menu_, 5), kMissing);
  EXPECT_EQ(MenuText(menu_, 11, MF_BYCOMMAND), "&Close\tAlt+F4");
  EXPECT_EQ(MenuText(menu_, 1, MF_BYPOSITION), "");
  EXPECT_EQ(MenuText(menu_, 20, MF_BYCOMMAND), "Inner");
}

TEST_F(MenuTest, GetMenuStringCutsToTheBufferAndFailsForAMissingItem) {
  char buffer[4];
  EXPECT_EQ(GetMenuString(menu_, 10, buffer, sizeof buffer, MF_BYCOMMAND), 3);
  EXPECT_STREQ(buffer, "&Op");
  EXPECT_EQ(GetMenuString(menu_, 99, buffer, sizeof buffer, MF_BYCOMMAND), 0);
}

TEST_F(MenuTest, GetMenuStateReportsFlagsOrMinusOne) {
  struct Case {
    UINT item;
    UINT flags;
    UINT expected;
  };
  const Case cases[] = {
      {10, MF_BYCOMMAND, 0},
      {11, MF_BYCOMMAND, MF_CHECKED},
      {12, MF_BYCOMMAND, MF_GRAYED},
      {1, MF_BYPOSITION, MF_SEPARATOR},
      {4, MF_BYPOSITION, MAKEWORD(MF_POPUP, 1)},  // a submenu's item count in the high byte
      {20, MF_BYCOMMAND, 0},                      // found inside the submenu
      {99, MF_BYCOMMAND, kMissing},
      {5, MF_BYPOSITION, kMissing},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetMenuState(menu_, c.item, c.flags), c.expected)
        << "item " << c.item << " flags " << c.flags;
  }
}

TEST_F(MenuTest, CheckAndEnableReturnThePreviousStateOrMinusOne) {
  struct Case {
    BOOL (*call)(HMENU, UINT, UINT);
    UINT item;
    UINT flags;
    BOOL previous;
    UINT stateAfter;  // GetMenuState by the same item, kMissing when there is none
  };
  const Case cases[] = {
      {CheckMenuItem, 10, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
      {CheckMenuItem, 11, MF_BYCOMMAND | MF_UNCHECKED, MF_CHECKED, 0},
      {CheckMenuItem, 2, MF_BYPOSITION | MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
      {CheckMenuItem, 20, MF_BYCOMMAND | MF_CHECKED, MF_UNCHECKED, MF_CHECKED},
      {CheckMenuItem, 99, MF_BYCOMMAND | MF_CHECKED, -1, kMissing},
      {CheckMenuItem, 7, MF_BYPOSITION | MF_CHECKED, -1, kMissing},
      {EnableMenuItem, 12, MF_BYCOMMAND | MF_ENABLED, MF_GRAYED, 0},
      {EnableMenuItem, 10, MF_BYCOMMAND | MF_GRAYED, MF_ENABLED, MF_CHECKED | MF_GRAYED},
      {EnableMenuItem, 0, MF_BYPOSITION | MF_DISABLED, MF_GRAYED, MF_CHECKED | MF_DISABLED},
      {EnableMenuItem, 99, MF_BYCOMMAND | MF_GRAYED, -1, kMissing},
  };
  // The cases run in order on one menu: each sees the state the ones before it left.
  for (const Case& c : cases) {
    EXPECT_EQ(c.call(menu_, c.item, c.flags), c.previous) << "item " << c.item;
    const UINT how = c.flags & MF_BYPOSITION;
    EXPECT_EQ(GetMenuState(menu_, c.item, how), c.stateAfter) << "item " << c.item;
  }
}

TEST_F(MenuTest, InsertMenuPlacesBeforeTheItemNamed) {
  EXPECT_TRUE(InsertMenu(menu_, 0, MF_BYPOSITION, 30, "First"));
  EXPECT_TRUE(InsertMenu(menu_, 11, MF_BYCOMMAND, 31, "Before close"));
  EXPECT_TRUE(InsertMenu(menu_, UINT(-1), MF_BYPOSITION, 32, "Last"));
  EXPECT_TRUE(InsertMenu(menu_, 20, MF_BYCOMMAND, 33, "Inner first"));
  EXPECT_FALSE(InsertMenu(menu_, 99, MF_BYCOMMAND, 34, "Nowhere"));
  EXPECT_EQ(Ids(menu_), (std::vector<UINT>{30, 10, 0, 31, 11, 12, kMissing, 32}));
  EXPECT_EQ(Ids(submenu_), (std::vector<UINT>{33, 20}));
}

TEST_F(MenuTest, DeleteMenuDestroysASubmenuRemoveMenuKeepsIt) {
  EXPECT_TRUE(RemoveMenu(menu_, 4, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(submenu_), 1);
  EXPECT_TRUE(AppendMenu(menu_, MF_POPUP, submenu_, "&More"));
  EXPECT_TRUE(DeleteMenu(menu_, 4, MF_BYPOSITION));
  EXPECT_EQ(GetMenuItemCount(submenu_), -1);
  EXPECT_TRUE(DeleteMenu(menu_, 11, MF_BYCOMMAND));
  EXPECT_FALSE(DeleteMenu(menu_, 11, MF_BYCOMMAND));
  EXPECT_EQ(Ids(menu_), (std::vector<UINT>{10, 0, 12}));
}

TEST_F(MenuTest, DestroyedMenusAnswerNothing) {
  const HMENU other = CreatePopupMenu();
  AppendMenu(other, MF_STRING, 1, "One");
  EXPECT_TRUE(DestroyMenu(other));
  EXPECT_FALSE(DestroyMenu(other));
  EXPECT_EQ(GetMenuItemCount(other), -1);
  EXPECT_FALSE(AppendMenu(other, MF_STRING, 2, "Two"));
  EXPECT_EQ(CheckMenuItem(other, 1, MF_CHECKED), -1);
  EXPECT_EQ(GetMenuItemID(other, 0), kMissing);
}

TEST_F(MenuTest, ASubmenuCannotHoldItsOwnParent) {
  EXPECT_FALSE(AppendMenu(submenu_, MF_POPUP, menu_, "Loop"));
  EXPECT_FALSE(AppendMenu(menu_, MF_POPUP, menu_, "Self"));
  EXPECT_FALSE(AppendMenu(menu_, MF_POPUP, 0x1234, "Not a menu"));
  EXPECT_EQ(GetMenuItemCount(submenu_), 1);
}

TEST_F(MenuTest, MnemonicsAndTabsDoNotConfuseLookups) {
  EXPECT_TRUE(AppendMenu(menu_, MF_STRING, 40, "Fish && &Chips\tCtrl+F"));
  EXPECT_EQ(MenuText(menu_, 40, MF_BYCOMMAND), "Fish && &Chips\tCtrl+F");
}

class SystemMenuTest : public testing::Test {
 protected:
  controls_test::ScriptedOwner window_;
  HWND hwnd_ = window_.Hwnd();
};

TEST_F(SystemMenuTest, IsTheStandardMenuMadeOnceForEachWindow) {
  const HMENU menu = GetSystemMenu(hwnd_, FALSE);
  ASSERT_NE(menu, 0);
  EXPECT_EQ(GetSystemMenu(hwnd_, FALSE), menu);
  EXPECT_EQ(Ids(menu), (std::vector<UINT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, 0,
                                          SC_CLOSE, 0, SC_TASKLIST}));
  const std::vector<std::string> texts = {"&Restore",       "&Move",     "&Size",
                                          "Mi&nimize",      "Ma&ximize", "",
                                          "&Close\tAlt+F4", "",          "S&witch To...\tCtrl+Esc"};
  for (int i = 0; i < int(texts.size()); ++i) {
    EXPECT_EQ(MenuText(menu, i, MF_BYPOSITION), texts[i]) << "position " << i;
  }
  EXPECT_EQ(GetMenuState(menu, 5, MF_BYPOSITION), UINT(MF_SEPARATOR));
}

TEST_F(SystemMenuTest, KeepsChangesUntilReverted) {
  const HMENU menu = GetSystemMenu(hwnd_, FALSE);
  for (UINT command : {SC_SIZE, SC_MAXIMIZE, SC_MINIMIZE, SC_RESTORE}) {
    EXPECT_TRUE(DeleteMenu(menu, command, MF_BYCOMMAND));
  }
  AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenu(menu, MF_STRING | MF_CHECKED, 0xFF06, "Always on &top");
  EXPECT_EQ(Ids(GetSystemMenu(hwnd_, FALSE)),
            (std::vector<UINT>{SC_MOVE, 0, SC_CLOSE, 0, SC_TASKLIST, 0, 0xFF06}));
  EXPECT_EQ(CheckMenuItem(menu, 0xFF06, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);

  EXPECT_EQ(GetSystemMenu(hwnd_, TRUE), 0);
  EXPECT_EQ(GetMenuItemCount(menu), -1);  // the changed copy is gone
  EXPECT_EQ(GetMenuItemCount(GetSystemMenu(hwnd_, FALSE)), 9);
}

TEST_F(SystemMenuTest, EachWindowHasItsOwnAndNoneForAWindowThatIsNot) {
  controls_test::ScriptedOwner otherWindow;
  const HWND other = otherWindow.Hwnd();
  const HMENU mine = GetSystemMenu(hwnd_, FALSE);
  const HMENU theirs = GetSystemMenu(other, FALSE);
  EXPECT_NE(mine, theirs);
  DeleteMenu(theirs, SC_CLOSE, MF_BYCOMMAND);
  EXPECT_EQ(GetMenuItemCount(mine), 9);
  DestroyWindow(other);
  EXPECT_EQ(GetSystemMenu(other, FALSE), 0);
  GetSystemMenu(hwnd_, FALSE);
  EXPECT_EQ(GetMenuItemCount(theirs), -1);  // a gone window's menu goes too
}

}  // namespace
