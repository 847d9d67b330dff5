// The configure buttons dialog, opened from the bar's menus: the list it shows, which
// commands it offers, deleting buttons, help, the keyboard, and the bar afterwards.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "program/bar/BarFixture.h"
#include "res/resource.h"
#include "support/UserTestKit.h"

namespace bar_test {
namespace {

using testkit::Type;
// The list and the command buttons, in tab order.
constexpr int kTabOrder[] = {IDC_BUTTONLIST,   IDCANCEL,      IDC_COPYBUTTON, IDC_CHANGEBUTTON,
                             IDC_DELETEBUTTON, IDC_ADDBUTTON, IDC_HELP};

std::string Caption(int i) {
  return "Button " + std::to_string(i);
}

// Options, then count records, each with an icon of its own.
std::string Settings(int count, const std::string& options = "Confirm=0\n") {
  std::string text = "[Options]\npos=0100,0100\nShowRun=0\n" + options +
                     "[Items]\nNumItems=" + std::to_string(count) + "\n";
  for (int i = 0; i < count; ++i) {
    text +=
        RecordKeys(i, Caption(i), "prog" + std::to_string(i) + ".exe", "PROGMAN.EXE", "", 0, i % 7);
  }
  return text;
}

std::vector<std::string> ListTexts(HWND dialog) {
  std::vector<std::string> texts;
  const LRESULT count = SendDlgItemMessage(dialog, IDC_BUTTONLIST, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[64] = {};
    SendDlgItemMessage(dialog, IDC_BUTTONLIST, LB_GETTEXT, WPARAM(i), LPARAM(text));
    texts.push_back(text);
  }
  return texts;
}

std::vector<std::string> TableCaptions() {
  std::vector<std::string> captions;
  for (int i = 0; i < ButtonTable.count; ++i) captions.push_back(ButtonTable.records[i].caption);
  return captions;
}

LRESULT Selected(HWND dialog) {
  return SendDlgItemMessage(dialog, IDC_BUTTONLIST, LB_GETCURSEL, 0, 0);
}

bool Enabled(HWND dialog, int id) {
  return IsWindowEnabled(GetDlgItem(dialog, id));
}

// Input for the dialog's loop to take: queued, not delivered.
void Alt(char mnemonic) {
  Display().KeyDown(VK_MENU);
  Key(mnemonic);
  Display().KeyUp(VK_MENU);
}

// A double click on item index of the list, as input for the dialog's loop to take.
void DoubleClickItem(HWND dialog, int index) {
  const HWND list = GetDlgItem(dialog, IDC_BUTTONLIST);
  POINT at{8, index * (GetSystemMetrics(SM_CYICON) + 8) + 8};
  ClientToScreen(list, &at);
  Display().AdvanceClock(1000);
  Display().MoveMouse(at.x, at.y);
  for (int press = 0; press < 2; ++press) {
    Display().PressButton(VK_LBUTTON);
    Display().ReleaseButton(VK_LBUTTON);
    Display().AdvanceClock(50);
  }
}

// The icons of the used records that are alive: an icon that was destroyed draws nothing.
int LiveTableIcons() {
  const HDC screen = GetDC(0);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  int alive = 0;
  for (int i = 0; i < ButtonTable.count; ++i) {
    alive += DrawIcon(dc, 0, 0, ButtonTable.records[i].hicon) ? 1 : 0;
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(0, screen);
  return alive;
}

class ConfigureDialogTest : public BarTest {
 protected:
  // Opens the dialog from the system menu and runs the steps while it waits. The input
  // left after the dialog ended (the release of the key that closed it) is delivered, so
  // that no key stays held for what follows.
  void Open(std::vector<Step> steps) {
    Script(std::move(steps));
    SendMessage(BarHwnd(), WM_SYSCOMMAND, IDM_BUTTONS, 0);
    EXPECT_TRUE(ScriptDone());
    Pump();
  }
};

struct OpeningCase {
  int count;
  bool addAndCopy;
  bool remove;
};

class ConfigureOpeningTest : public ConfigureDialogTest,
                             public testing::WithParamInterface<OpeningCase> {};

TEST_P(ConfigureOpeningTest, ShowsTheTableInOrderWithItsIconsAndTheCommandsTheCountAllows) {
  const OpeningCase& c = GetParam();
  StartBar(Settings(c.count));
  Open({[&](HWND dialog) {
    char title[64] = {};
    GetWindowText(dialog, title, sizeof title);
    EXPECT_STREQ(title, "Configure Pelmora Buttons");
    EXPECT_EQ(ListTexts(dialog), TableCaptions());
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(HICON(SendDlgItemMessage(dialog, IDC_BUTTONLIST, LB_GETITEMDATA, i, 0)),
                ButtonTable.records[i].hicon);
    }
    EXPECT_EQ(Enabled(dialog, IDC_ADDBUTTON), c.addAndCopy);
    EXPECT_EQ(Enabled(dialog, IDC_COPYBUTTON), c.addAndCopy);
    EXPECT_EQ(Enabled(dialog, IDC_DELETEBUTTON), c.remove);
    for (int id : {IDC_BUTTONLIST, IDC_CHANGEBUTTON, IDC_HELP, IDCANCEL}) {
      EXPECT_TRUE(Enabled(dialog, id)) << id;
    }
    EXPECT_EQ(Selected(dialog), c.count ? 0 : LB_ERR);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_BUTTONLIST));
    Key(VK_ESCAPE);
  }});
  EXPECT_EQ(ButtonsChanged, 0);
}

INSTANTIATE_TEST_SUITE_P(Counts, ConfigureOpeningTest,
                         testing::Values(OpeningCase{0, true, false}, OpeningCase{1, true, true},
                                         OpeningCase{23, true, true}, OpeningCase{24, false, true}),
                         [](const testing::TestParamInfo<OpeningCase>& info) {
                           return std::to_string(info.param.count) + "Buttons";
                         });

struct DeleteCase {
  std::string name;
  int count;
  int index;
  LRESULT selectedAfter;
};

class ConfigureDeleteTest : public ConfigureDialogTest,
                            public testing::WithParamInterface<DeleteCase> {};

TEST_P(ConfigureDeleteTest, RemovesTheSelectedButtonAndSelectsTheOneThatFollowed) {
  const DeleteCase& c = GetParam();
  StartBar(Settings(c.count));
  std::vector<std::string> remaining = TableCaptions();
  remaining.erase(remaining.begin() + c.index);
  Open({[&](HWND dialog) {
          SendDlgItemMessage(dialog, IDC_BUTTONLIST, LB_SETCURSEL, c.index, 0);
          Alt('D');
        },
        [&](HWND dialog) {
          EXPECT_EQ(TableCaptions(), remaining);
          EXPECT_EQ(ListTexts(dialog), remaining);
          for (int i = 0; i < ButtonTable.count; ++i) {
            EXPECT_EQ(HICON(SendDlgItemMessage(dialog, IDC_BUTTONLIST, LB_GETITEMDATA, i, 0)),
                      ButtonTable.records[i].hicon);
          }
          EXPECT_EQ(Selected(dialog), c.selectedAfter);
          EXPECT_TRUE(Enabled(dialog, IDC_ADDBUTTON));
          EXPECT_TRUE(Enabled(dialog, IDC_COPYBUTTON));
          EXPECT_EQ(Enabled(dialog, IDC_DELETEBUTTON), c.count > 1);
          Key(VK_ESCAPE);
        }});
  EXPECT_EQ(ButtonsChanged, 1);
}

INSTANTIATE_TEST_SUITE_P(Places, ConfigureDeleteTest,
                         testing::Values(DeleteCase{"Last", 3, 2, 1}, DeleteCase{"Middle", 3, 1, 1},
                                         DeleteCase{"First", 3, 0, 0},
                                         DeleteCase{"Only", 1, 0, LB_ERR},
                                         DeleteCase{"OneOfAFullBar", 24, 23, 22}),
                         [](const testing::TestParamInfo<DeleteCase>& info) {
                           return info.param.name;
                         });

// The question box belongs to the dialog: the answer is queued before Delete is pressed.
TEST_F(ConfigureDialogTest, DeleteAsksFirstAndAnswerNoChangesNothing) {
  StartBar(Settings(3, "Confirm=1\n"));
  const std::vector<std::string> before = TableCaptions();
  Open({[&](HWND dialog) {
    SendDlgItemMessage(dialog, IDC_BUTTONLIST, LB_SETCURSEL, 1, 0);
    Key('N');
    SendMessage(dialog, WM_COMMAND, IDC_DELETEBUTTON,
                MAKELPARAM(GetDlgItem(dialog, IDC_DELETEBUTTON), BN_CLICKED));
    EXPECT_EQ(TableCaptions(), before);
    EXPECT_EQ(ListTexts(dialog), before);
    EXPECT_EQ(Selected(dialog), 1);
    EXPECT_TRUE(Enabled(dialog, IDC_DELETEBUTTON));
    EXPECT_EQ(ButtonsChanged, 0);
    Key('Y');
    SendMessage(dialog, WM_COMMAND, IDC_DELETEBUTTON,
                MAKELPARAM(GetDlgItem(dialog, IDC_DELETEBUTTON), BN_CLICKED));
    EXPECT_EQ(TableCaptions(), (std::vector<std::string>{Caption(0), Caption(2)}));
    Key(VK_ESCAPE);
  }});
}

TEST_F(ConfigureDialogTest, DeleteWithNothingSelectedDoesNothing) {
  StartBar(Settings(2));
  Open({[&](HWND dialog) {
          SendDlgItemMessage(dialog, IDC_BUTTONLIST, LB_SETCURSEL, WPARAM(-1), 0);
          Alt('D');
        },
        [&](HWND dialog) {
          EXPECT_EQ(ListTexts(dialog), (std::vector<std::string>{Caption(0), Caption(1)}));
          Key(VK_ESCAPE);
        }});
  EXPECT_EQ(ButtonTable.count, 2);
  EXPECT_EQ(ButtonsChanged, 0);
}

// The list borrows the table's icons: opening, deleting and closing leave every icon of the
// remaining records alive.
TEST_F(ConfigureDialogTest, TheDialogDestroysNoneOfTheTablesIcons) {
  StartBar(Settings(5));
  ASSERT_EQ(LiveTableIcons(), 5);
  Open({[&](HWND dialog) {
          SendDlgItemMessage(dialog, IDC_BUTTONLIST, LB_SETCURSEL, 2, 0);
          Alt('D');
        },
        [&](HWND) {
          EXPECT_EQ(LiveTableIcons(), 4);
          Key(VK_ESCAPE);
        }});
  EXPECT_EQ(LiveTableIcons(), 4);
}

TEST_F(ConfigureDialogTest, TabGoesThroughTheListAndTheCommandsInOrder) {
  StartBar(Settings(2));
  std::vector<Step> steps;
  for (int id : kTabOrder) {
    steps.push_back([id](HWND dialog) {
      EXPECT_EQ(GetFocus(), GetDlgItem(dialog, id)) << "expected " << id;
      Key(VK_TAB);
    });
  }
  steps.push_back([](HWND dialog) {
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_BUTTONLIST));
    Key(VK_DOWN);
  });
  steps.push_back([](HWND dialog) {
    EXPECT_EQ(Selected(dialog), 1);
    Key(VK_ESCAPE);
  });
  Open(std::move(steps));
}

TEST_F(ConfigureDialogTest, EscEnterAndAltCCloseTheDialog) {
  StartBar(Settings(2));
  for (auto close :
       {std::function<void()>([] { Key(VK_ESCAPE); }),
        std::function<void()>([] { Key(VK_RETURN); }), std::function<void()>([] { Alt('C'); })}) {
    Open({[&](HWND) { close(); }});
    EXPECT_EQ(FindWindow(nullptr, "Configure Pelmora Buttons"), 0);
    EXPECT_EQ(ButtonTable.count, 2);
  }
}

// The bar lays itself out again, and saves, only when the dialog changed the table.
TEST_F(ConfigureDialogTest, BothMenusOpenItAndTheBarFollowsAChange) {
  StartBar(Settings(3));
  const struct {
    std::string name;
    UINT message;
    WPARAM command;
    bool remove;
  } cases[] = {{"system menu, nothing changed", WM_SYSCOMMAND, IDM_BUTTONS, false},
               {"context menu, nothing changed", WM_COMMAND, IDM_CONFIGURE, false},
               {"system menu, one deleted", WM_SYSCOMMAND, IDM_BUTTONS, true},
               {"context menu, one deleted", WM_COMMAND, IDM_CONFIGURE, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int count = ButtonTable.count;
    WritePrivateProfileString("Options", "Mark", "1", "PELMORA.INI");
    if (c.remove) {
      Script({[](HWND) { Alt('D'); }, [](HWND) { Key(VK_ESCAPE); }});
    } else {
      Script({[](HWND) { Key(VK_ESCAPE); }});
    }
    SendMessage(BarHwnd(), c.message, c.command, 0);
    EXPECT_TRUE(ScriptDone());
    Pump();
    const int expected = c.remove ? count - 1 : count;
    EXPECT_EQ(ButtonTable.count, expected);
    EXPECT_TRUE(IsWindowVisible(ButtonHwnd(expected - 1)));
    EXPECT_FALSE(IsWindowVisible(ButtonHwnd(expected)));
    EXPECT_EQ(SettingsText().find("Mark=1") == std::string::npos, c.remove) << "saved";
  }
}

// The properties dialog opens from this dialog's loop: the input for it is queued with the
// command that opens it. It opens with its first field, the description, selected.
struct ChangeCase {
  std::string name;
  int count;
  int index;
  bool doubleClick;
};

class ConfigureChangeTest : public ConfigureDialogTest,
                            public testing::WithParamInterface<ChangeCase> {};

TEST_P(ConfigureChangeTest, KeepsTheChangedItemInItsPlaceAndSelected) {
  const ChangeCase& c = GetParam();
  StartBar(Settings(c.count));
  std::vector<std::string> expected = TableCaptions();
  expected[c.index] = "Changed";
  Open({[&](HWND dialog) {
          if (c.doubleClick) {
            DoubleClickItem(dialog, c.index);
          } else {
            SendDlgItemMessage(dialog, IDC_BUTTONLIST, LB_SETCURSEL, c.index, 0);
            Alt('H');
          }
          Type("Changed");
          Key(VK_RETURN);
        },
        [&](HWND dialog) {
          EXPECT_EQ(TableCaptions(), expected);
          EXPECT_EQ(ListTexts(dialog), expected);
          EXPECT_EQ(Selected(dialog), c.index);
          EXPECT_EQ(HICON(SendDlgItemMessage(dialog, IDC_BUTTONLIST, LB_GETITEMDATA, c.index, 0)),
                    ButtonTable.records[c.index].hicon);
          EXPECT_EQ(ButtonsChanged, 1);
          Key(VK_ESCAPE);
        }});
  EXPECT_EQ(LiveTableIcons(), c.count);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ConfigureChangeTest,
    testing::Values(ChangeCase{"First", 3, 0, false}, ChangeCase{"Middle", 3, 1, false},
                    ChangeCase{"Last", 3, 2, false}, ChangeCase{"MiddleByDoubleClick", 3, 1, true},
                    ChangeCase{"LastByDoubleClick", 3, 2, true}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// The list stays as it was, and no properties dialog is left open: the second Esc would
// close this dialog otherwise, and the bar's loop would wait with no step left.
TEST_F(ConfigureDialogTest, ChangeCancelledChangesNothing) {
  StartBar(Settings(2));
  Open({[&](HWND) {
    Alt('H');
    Type("Changed");
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
  }});
  EXPECT_EQ(TableCaptions(), (std::vector<std::string>{Caption(0), Caption(1)}));
  EXPECT_EQ(ButtonsChanged, 0);
}

// With nothing to change no properties dialog opens: the one Esc closes this dialog.
TEST_F(ConfigureDialogTest, ChangeWithAnEmptyListDoesNothing) {
  StartBar(Settings(0));
  Open({[&](HWND) {
    Alt('H');
    Key(VK_ESCAPE);
  }});
  EXPECT_EQ(ButtonTable.count, 0);
  EXPECT_EQ(ButtonsChanged, 0);
}

struct AddCase {
  int count;
  bool addAndCopyAfter;
};

class ConfigureAddTest : public ConfigureDialogTest, public testing::WithParamInterface<AddCase> {};

TEST_P(ConfigureAddTest, AppendsTheNewButtonWithItsIconAndKeepsTheSelection) {
  const AddCase& c = GetParam();
  StartBar(Settings(c.count));
  std::vector<std::string> expected = TableCaptions();
  expected.push_back("New");
  Open({[&](HWND) {
          Alt('A');
          Type("New");
          Key(VK_TAB);
          Type("new.exe");
          Key(VK_RETURN);
        },
        [&](HWND dialog) {
          ASSERT_EQ(TableCaptions(), expected);
          EXPECT_EQ(ListTexts(dialog), expected);
          EXPECT_EQ(HICON(SendDlgItemMessage(dialog, IDC_BUTTONLIST, LB_GETITEMDATA, c.count, 0)),
                    ButtonTable.records[c.count].hicon);
          EXPECT_EQ(Selected(dialog), c.count ? 0 : LB_ERR);
          EXPECT_EQ(Enabled(dialog, IDC_ADDBUTTON), c.addAndCopyAfter);
          EXPECT_EQ(Enabled(dialog, IDC_COPYBUTTON), c.addAndCopyAfter);
          EXPECT_TRUE(Enabled(dialog, IDC_DELETEBUTTON));
          EXPECT_EQ(ButtonsChanged, 1);
          Key(VK_ESCAPE);
        }});
  // The bar shows the new button.
  EXPECT_TRUE(IsWindowVisible(ButtonHwnd(c.count)));
}

INSTANTIATE_TEST_SUITE_P(Counts, ConfigureAddTest,
                         testing::Values(AddCase{0, true}, AddCase{5, true}, AddCase{23, false}),
                         [](const testing::TestParamInfo<AddCase>& info) {
                           return std::to_string(info.param.count) + "Buttons";
                         });

TEST_F(ConfigureDialogTest, AddCancelledChangesNothing) {
  StartBar(Settings(2));
  Open({[&](HWND) {
    Alt('A');
    Type("New");
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
  }});
  EXPECT_EQ(TableCaptions(), (std::vector<std::string>{Caption(0), Caption(1)}));
  EXPECT_EQ(ButtonsChanged, 0);
}

// Help for the dialog is the help file's topic of context 1.
TEST_F(ConfigureDialogTest, HelpShowsTheTopicOfContextOne) {
  const std::string helpPath = w16::WindowsDirectory() + "/PELMORA.HLP";
  std::ofstream(helpPath, std::ios::binary) << ".title Configure Help\n"
                                               ".contents INDEX\n"
                                               ".context 1 CONFIGURE\n"
                                               ".topic INDEX Contents\nAll topics.\n"
                                               ".topic CONFIGURE Buttons\nThe list of buttons.\n";
  StartBar(Settings(1));
  // The help window's client area, where its topic shows; empty when no help is open.
  const auto shownTopic = [] { return ShownHelpTopic("Configure Help"); };
  std::vector<uint32_t> shown;
  Open({[&](HWND dialog) {
    SendMessage(dialog, WM_COMMAND, IDC_HELP, MAKELPARAM(GetDlgItem(dialog, IDC_HELP), BN_CLICKED));
    shown = shownTopic();
    // The help window may have taken the keyboard: Close is pressed directly.
    PostMessage(dialog, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(dialog, IDCANCEL), BN_CLICKED));
  }});
  ASSERT_FALSE(shown.empty()) << "no help window";
  ASSERT_TRUE(WinHelp(BarHwnd(), "PELMORA.HLP", HELP_INDEX, 0));
  EXPECT_TRUE(shownTopic() != shown) << "help shows the index";
  ASSERT_TRUE(WinHelp(BarHwnd(), "PELMORA.HLP", HELP_CONTEXT, 1));
  EXPECT_TRUE(shownTopic() == shown);
  while (const HWND help = FindWindow(nullptr, "Configure Help")) DestroyWindow(help);
}

}  // namespace
}  // namespace bar_test
