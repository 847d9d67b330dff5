// The copy item dialog, opened by "Copy..." of the configure dialog, against Program
// Manager's DDE server serving an application menu of the test's own: the groups, the items
// of the group chosen, and adding one to the table and to the configure dialog's list.
#include <gtest/gtest.h>
#include <algorithm>

#include <w16/unixpaths.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gdi/GdiObjectCount.h"
#include "progman/TCopyItemDialog.h"
#include "program/bar/BarFixture.h"
#include "res/resource.h"
#include "support/TempDir.h"

namespace bar_test {
namespace {

// An environment variable set for the test and put back afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

std::vector<std::string> ListTexts(HWND dialog, int id) {
  std::vector<std::string> texts;
  const LRESULT count = SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[256] = {};
    SendDlgItemMessage(dialog, id, LB_GETTEXT, WPARAM(i), LPARAM(text));
    texts.push_back(text);
  }
  return texts;
}

HICON ItemIcon(HWND dialog, int id, int index) {
  return HICON(SendDlgItemMessage(dialog, id, LB_GETITEMDATA, WPARAM(index), 0));
}

std::vector<std::string> TableCaptions() {
  std::vector<std::string> captions;
  for (int i = 0; i < ButtonTable.count; ++i) captions.push_back(ButtonTable.records[i].caption);
  return captions;
}

bool Enabled(HWND dialog, int id) {
  return IsWindowEnabled(GetDlgItem(dialog, id));
}

void Alt(char mnemonic) {
  Display().KeyDown(VK_MENU);
  Key(mnemonic);
  Display().KeyUp(VK_MENU);
}

// The window class of the server's side of a conversation.
constexpr char kConversationClass[] = "W16ProgmanConversation";

std::string Settings(int count) {
  std::string text =
      "[Options]\npos=0100,0100\nShowRun=0\nConfirm=0\n[Items]\nNumItems=" + std::to_string(count) +
      "\n";
  for (int i = 0; i < count; ++i) {
    text += RecordKeys(i, "Button " + std::to_string(i), "prog.exe", "PROGMAN.EXE", "", 0, i % 7);
  }
  return text;
}

// The bar with an application menu of two groups: Accessories with Pad, Games with Mines.
class CopyItemDialogTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    std::filesystem::create_directories(dir_.Path() / "user/applications");
    std::filesystem::create_directories(dir_.Path() / "system/applications");
    Entry("pad.desktop", "Name=Pad\nExec=pad\nCategories=Utility;\n");
    minesFile_ = Entry("mines.desktop", "Name=Mines\nExec=mines --easy\nCategories=Game;\n");
    w16::ServeProgramManager();
  }

  std::string Entry(const std::string& file, const std::string& keys) {
    const std::string path = dir_ / ("user/applications/" + file);
    std::ofstream(path) << "[Desktop Entry]\nType=Application\n" << keys;
    return w16::DosPathFromUnix(path);
  }

  // Opens the configure dialog from the system menu and runs the steps while its loops and
  // those of the dialogs over it wait.
  void Open(std::vector<Step> steps) {
    Script(std::move(steps));
    SendMessage(BarHwnd(), WM_SYSCOMMAND, IDM_BUTTONS, 0);
    EXPECT_TRUE(ScriptDone());
    Pump();
  }

  TempDir dir_;
  ScopedEnv home_{"XDG_DATA_HOME", dir_ / "user"};
  ScopedEnv dirs_{"XDG_DATA_DIRS", dir_ / "system"};
  std::string minesFile_;
};

struct AddCase {
  int count;
  bool addAfter;
};

class CopyItemAddTest : public CopyItemDialogTest, public testing::WithParamInterface<AddCase> {};

TEST_P(CopyItemAddTest, PicksAGroupAndAddsItsItemToTheTableAndTheConfigureList) {
  const AddCase& c = GetParam();
  StartBar(Settings(c.count));
  const std::size_t icons = w16::LiveIconCount();
  HWND configure = 0;
  Open({Forwarding([&](HWND dialog) {
          configure = dialog;
          Alt('O');
        }),
        Forwarding([&](HWND dialog) {
          char title[64] = {};
          GetWindowText(dialog, title, sizeof title);
          EXPECT_STREQ(title, "Copy item from Program Manager");
          EXPECT_EQ(ListTexts(dialog, IDC_GROUPLIST),
                    (std::vector<std::string>{"Accessories", "Games"}));
          EXPECT_EQ(SendDlgItemMessage(dialog, IDC_GROUPLIST, LB_GETCURSEL, 0, 0), 0);
          EXPECT_EQ(ListTexts(dialog, IDC_ITEMLIST), std::vector<std::string>{"Pad"});
          EXPECT_NE(ItemIcon(dialog, IDC_ITEMLIST, 0), 0);
          EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_GROUPLIST));
          Key(VK_DOWN);
        }),
        Forwarding([&](HWND dialog) {
          EXPECT_EQ(ListTexts(dialog, IDC_ITEMLIST), std::vector<std::string>{"Mines"});
          SendDlgItemMessage(dialog, IDC_ITEMLIST, LB_SETCURSEL, 0, 0);
          Alt('A');
        }),
        [&](HWND box) {
          char title[64] = {};
          GetWindowText(box, title, sizeof title);
          EXPECT_STREQ(title, "Pelmora");
          // Saved by the time the box tells of it: a crash now loses nothing.
          std::ifstream file(w16::WindowsDirectory() + "/PELMORA.INI", std::ios::binary);
          const std::string saved{std::istreambuf_iterator<char>(file), {}};
          EXPECT_NE(saved.find("NumItems=" + std::to_string(c.count + 1)), std::string::npos);
          EXPECT_NE(saved.find("caption" + std::to_string(c.count) + "=Mines"), std::string::npos);
          Key(VK_RETURN);
        },
        Forwarding([&](HWND dialog) {
          ASSERT_EQ(ButtonTable.count, c.count + 1);
          const ButtonRecord& added = ButtonTable.records[c.count];
          EXPECT_STREQ(added.caption, "Mines");
          EXPECT_EQ(added.cmdline, minesFile_) << "the entry itself keeps its arguments";
          EXPECT_EQ(added.iconfile, minesFile_);
          EXPECT_EQ(added.hicon, ItemIcon(dialog, IDC_ITEMLIST, 0)) << "the listed icon itself";
          EXPECT_EQ(ButtonsChanged, 1);
          EXPECT_EQ(ListTexts(configure, IDC_BUTTONLIST), TableCaptions());
          EXPECT_EQ(ItemIcon(configure, IDC_BUTTONLIST, c.count), added.hicon);
          EXPECT_EQ(Enabled(dialog, IDC_ADDITEM), c.addAfter);
          Alt('A');  // a second copy, unless the table is full
        }),
        [&](HWND) {  // the second box, or the copy dialog when the table is full
          if (c.addAfter) Key(VK_RETURN);
          Key(VK_ESCAPE);
        },
        [&](HWND dialog) {
          EXPECT_EQ(dialog, configure);
          if (c.addAfter) {
            ASSERT_EQ(ButtonTable.count, c.count + 2);
            EXPECT_EQ(ButtonTable.records[c.count + 1].hicon, ButtonTable.records[c.count].hicon);
          }
          EXPECT_EQ(ListTexts(dialog, IDC_BUTTONLIST), TableCaptions());
          EXPECT_EQ(Enabled(dialog, IDC_ADDBUTTON), c.addAfter);
          EXPECT_EQ(Enabled(dialog, IDC_COPYBUTTON), c.addAfter);
          EXPECT_TRUE(Enabled(dialog, IDC_DELETEBUTTON));
          Key(VK_ESCAPE);
        }});
  EXPECT_EQ(TableCaptions().back(), "Mines");
  EXPECT_TRUE(IsWindowVisible(ButtonHwnd(ButtonTable.count - 1)));
  // Only the added icon is left of those the dialog listed.
  EXPECT_EQ(w16::LiveIconCount(), icons + 1);
  EXPECT_EQ(FindWindow(kConversationClass, nullptr), 0) << "Done ended the conversation";
}

INSTANTIATE_TEST_SUITE_P(Counts, CopyItemAddTest,
                         testing::Values(AddCase{0, true}, AddCase{23, false}),
                         [](const testing::TestParamInfo<AddCase>& info) {
                           return std::to_string(info.param.count) + "Buttons";
                         });

// Names in every script come from the menu as the entries write them, in the language of
// the session, and are saved so: a name longer than a caption is cut on a character
// boundary.
TEST_F(CopyItemDialogTest, NamesInEveryScriptAreCopiedAndSavedAsWritten) {
  const ScopedEnv lang{"LANG", "ru_RU.UTF-8"};
  const ScopedEnv messages{"LC_MESSAGES", "ru_RU.UTF-8"};
  std::string longName;  // 25 Cyrillic letters, 50 bytes: a caption takes 20 of them
  for (int i = 0; i < 25; ++i) longName += "\xD0\x96";
  Entry("calc.desktop",
        "Name=Calculator\nName[ru]=\xD0\x9A\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xBA\xD1\x83\xD0\xBB"
        "\xD1\x8F\xD1\x82\xD0\xBE\xD1\x80\nExec=calc\nCategories=Utility;\n");
  Entry("clock.desktop", "Name=\xE6\x99\x82\xE8\xA8\x88\nExec=clock\nCategories=Utility;\n");
  Entry("long.desktop", "Name=Long\nName[ru]=" + longName + "\nExec=long\nCategories=Utility;\n");
  StartBar(Settings(0));
  const std::string calculator =
      "\xD0\x9A\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xBA\xD1\x83\xD0\xBB\xD1\x8F\xD1\x82\xD0\xBE\xD1\x80";
  const std::string clock = "\xE6\x99\x82\xE8\xA8\x88";
  std::vector<Step> steps = {Forwarding([&](HWND) { Alt('O'); })};
  for (int item = 0; item < 4; ++item) {
    steps.push_back(Forwarding([item](HWND dialog) {
      SendDlgItemMessage(dialog, IDC_ITEMLIST, LB_SETCURSEL, item, 0);
      Alt('A');
    }));
    steps.push_back([](HWND) { Key(VK_RETURN); });
  }
  steps.push_back(Forwarding([](HWND) { Key(VK_ESCAPE); }));
  steps.push_back([](HWND) { Key(VK_ESCAPE); });
  Open(std::move(steps));
  std::vector<std::string> captions = TableCaptions();
  std::sort(captions.begin(), captions.end());
  std::vector<std::string> expected = {calculator, clock, longName.substr(0, 40), "Pad"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(captions, expected);
  const std::string saved = SettingsText();
  for (int i = 0; i < ButtonTable.count; ++i)
    EXPECT_NE(
        saved.find("caption" + std::to_string(i) + "=" + ButtonTable.records[i].caption + "\n"),
        std::string::npos)
        << saved;
  EXPECT_EQ(saved.find('?'), std::string::npos) << saved;
}

// A group of many programs shows at once: only the items drawn have their icons made, each
// once; an item added before it was ever drawn gets its icon then.
TEST_F(CopyItemDialogTest, AnItemsIconIsMadeWhenTheItemIsFirstDrawnOrAdded) {
  constexpr int kGames = 40;
  for (int i = 0; i < kGames; ++i) {
    const std::string n = std::to_string(100 + i);
    Entry("game" + n + ".desktop", "Name=Game " + n + "\nExec=game" + n + "\nCategories=Game;\n");
  }
  StartBar(Settings(0));
  const std::size_t icons = w16::LiveIconCount();
  Open({Forwarding([&](HWND) { Alt('O'); }), Forwarding([&](HWND dialog) {
          SendDlgItemMessage(dialog, IDC_GROUPLIST, LB_SETCURSEL, 1, 0);  // Games
          SendMessage(dialog, WM_REQUESTGROUP, 0, 1);
        }),
        Forwarding([&](HWND dialog) {
          ASSERT_EQ(SendDlgItemMessage(dialog, IDC_ITEMLIST, LB_GETCOUNT, 0, 0), kGames + 1);
          const std::size_t shown = w16::LiveIconCount() - icons;
          EXPECT_GT(shown, 0u);
          EXPECT_LT(shown, std::size_t(kGames)) << "items out of sight have no icon yet";
          EXPECT_EQ(ItemIcon(dialog, IDC_ITEMLIST, kGames), 0);
          SendDlgItemMessage(dialog, IDC_ITEMLIST, LB_SETCURSEL, kGames, 0);
          Alt('A');  // before the list is drawn again
        }),
        [&](HWND) { Key(VK_RETURN); }, Forwarding([&](HWND dialog) {
          ASSERT_EQ(ButtonTable.count, 1);
          EXPECT_NE(ButtonTable.records[0].hicon, 0);
          EXPECT_EQ(ButtonTable.records[0].hicon, ItemIcon(dialog, IDC_ITEMLIST, kGames));
          const HWND list = GetDlgItem(dialog, IDC_ITEMLIST);
          for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i <= kGames; ++i) {
              SendMessage(list, LB_SETTOPINDEX, WPARAM(i), 0);
              UpdateWindow(list);
              EXPECT_NE(ItemIcon(dialog, IDC_ITEMLIST, i), 0) << i;
            }
            EXPECT_EQ(w16::LiveIconCount() - icons, std::size_t(kGames + 1)) << pass;
          }
          Key(VK_ESCAPE);
        }),
        [](HWND) { Key(VK_ESCAPE); }});
  EXPECT_EQ(w16::LiveIconCount(), icons + 1) << "only the added icon is left";
}

// A menu too large to read in one go: the dialog shows and takes input while the menu is
// read, and once filled lists every group and item in the order a whole reading gives. An
// entry installed while the bar runs shows at the next opening.
TEST_F(CopyItemDialogTest, ALargeMenuFillsTheShownDialogWithEveryItemInOrder) {
  constexpr int kEach = 600;
  // By group, the file name and title of each entry.
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> entries = {
      {"Accessories", {{"pad.desktop", "Pad"}}}, {"Games", {{"mines.desktop", "Mines"}}}};
  const std::pair<const char*, const char*> kinds[] = {
      {"Accessories", "Utility"}, {"Games", "Game"}, {"Graphics", "Graphics"}};
  for (int i = 0; i < kEach; ++i) {
    for (const auto& [group, category] : kinds) {
      // Titles that sort apart from their file names, in pairs that differ in case only: the
      // pair keeps the order of its file names.
      char title[32];
      std::snprintf(title, sizeof title, "%s %04d", i % 2 ? "item" : "Item", (kEach - i) / 2);
      const std::string file = std::string(category) + std::to_string(i) + ".desktop";
      Entry(file, std::string("Name=") + title + "\nExec=run" + std::to_string(i) +
                      "\nCategories=" + category + ";\n");
      entries[group].emplace_back(file, title);
    }
  }
  std::map<std::string, std::vector<std::string>> expected;
  for (auto& [group, named] : entries) {
    std::sort(named.begin(), named.end());
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) {
      return std::lexicographical_compare(a.second.begin(), a.second.end(), b.second.begin(),
                                          b.second.end(), [](char x, char y) {
                                            return std::tolower(static_cast<unsigned char>(x)) <
                                                   std::tolower(static_cast<unsigned char>(y));
                                          });
    });
    for (const auto& [file, title] : named) expected[group].push_back(title);
  }
  StartBar(Settings(0));
  // Runs the check at each wait of the dialog's loop until the groups have come.
  const auto onceFilled = [this](const std::function<void(HWND)>& check) {
    return Forwarding([this, check](HWND dialog) {
      if (SendDlgItemMessage(dialog, IDC_GROUPLIST, LB_GETCOUNT, 0, 0) == 0) {
        --Bar().NextStep;
        return;
      }
      check(dialog);
    });
  };
  const auto listsGroup = [&](const std::string& group, int key) {
    return Forwarding([&expected, group, key](HWND dialog) {
      char selected[64] = {};
      const LRESULT index = SendDlgItemMessage(dialog, IDC_GROUPLIST, LB_GETCURSEL, 0, 0);
      SendDlgItemMessage(dialog, IDC_GROUPLIST, LB_GETTEXT, WPARAM(index), LPARAM(selected));
      EXPECT_EQ(selected, group);
      EXPECT_EQ(ListTexts(dialog, IDC_ITEMLIST), expected[group]) << group;
      Key(key);
    });
  };
  Open({Forwarding([&](HWND) { Alt('O'); }), Forwarding([&](HWND dialog) {
          EXPECT_TRUE(IsWindowVisible(dialog));
          EXPECT_EQ(SendDlgItemMessage(dialog, IDC_GROUPLIST, LB_GETCOUNT, 0, 0), 0)
              << "shown before the menu is read";
        }),
        onceFilled([&](HWND dialog) {
          EXPECT_EQ(ListTexts(dialog, IDC_GROUPLIST),
                    (std::vector<std::string>{"Accessories", "Games", "Graphics"}));
          EXPECT_EQ(ListTexts(dialog, IDC_ITEMLIST), expected["Accessories"]);
          Key(VK_DOWN);
        }),
        listsGroup("Games", VK_DOWN), listsGroup("Graphics", VK_ESCAPE), Forwarding([&](HWND) {
          Entry("late.desktop", "Name=Late\nExec=late\nCategories=Office;\n");
          Alt('O');
        }),
        onceFilled([&](HWND dialog) {
          EXPECT_EQ(ListTexts(dialog, IDC_GROUPLIST),
                    (std::vector<std::string>{"Accessories", "Games", "Graphics", "Office"}));
          Key(VK_END);
        }),
        Forwarding([&](HWND dialog) {
          EXPECT_EQ(ListTexts(dialog, IDC_ITEMLIST), std::vector<std::string>{"Late"});
          Key(VK_ESCAPE);
        }),
        [](HWND) { Key(VK_ESCAPE); }});
}

// An entry whose own file name holds a comma comes without an icon file: its item shows
// the icon of its command line, as the copied button does after the next start.
TEST_F(CopyItemDialogTest, AnItemWithoutAnIconFileShowsTheIconsOfItsCommandLine) {
  const std::string picture = dir_ / "picture.xpm";
  std::ofstream(picture) << "/* XPM */\nstatic char *p[] = {\n\"2 2 2 1\",\n\". c #FF0000\",\n"
                            "\"# c #0000FF\",\n\".#\",\n\"#.\"};\n";
  Entry("a,b.desktop", "Name=Picture\nExec=" + picture + "\nIcon=no-such-icon\nCategories=Game;\n");
  StartBar(Settings(0));
  const HICON own = ExtractIcon(Bar().GetApplication()->hInstance, picture.c_str(), 0);
  ASSERT_NE(own, 0);
  const std::vector<COLORREF> expected = PictureOf(own);
  DestroyIcon(own);
  Open(
      {Forwarding([&](HWND) { Alt('O'); }), Forwarding([&](HWND) { Key(VK_DOWN); }),
       Forwarding([&](HWND dialog) {
         EXPECT_EQ(ListTexts(dialog, IDC_ITEMLIST), (std::vector<std::string>{"Mines", "Picture"}));
         EXPECT_EQ(PictureOf(ItemIcon(dialog, IDC_ITEMLIST, 1)), expected);
         Key(VK_ESCAPE);
       }),
       [&](HWND) { Key(VK_ESCAPE); }});
}

// A refusal of a request ends it: its atom goes, the failure is shown, the dialog closes and
// ends the conversation; the table keeps what it had.
TEST_F(CopyItemDialogTest, ARefusedRequestIsReportedAndClosesTheDialog) {
  StartBar(Settings(1));
  const std::size_t icons = w16::LiveIconCount();
  Open({Forwarding([&](HWND) { Alt('O'); }), Forwarding([&](HWND dialog) {
          const HWND server = FindWindow(kConversationClass, nullptr);
          ASSERT_NE(server, 0);
          SendMessage(dialog, WM_REQUESTGROUP, 0, 1);  // Games, now pending
          const ATOM item = GlobalAddAtom("Refused");
          SendMessage(dialog, WM_DDE_ACK, WPARAM(server), MAKELPARAM(0, item));
          EXPECT_EQ(GlobalFindAtom("Refused"), 0) << "the refusal's atom was deleted";
        }),
        [&](HWND box) {
          char title[64] = {};
          GetWindowText(box, title, sizeof title);
          EXPECT_STREQ(title, "Error");
          Key(VK_RETURN);
        },
        [&](HWND dialog) {
          char title[64] = {};
          GetWindowText(dialog, title, sizeof title);
          EXPECT_STREQ(title, "Configure Pelmora Buttons") << "the copy dialog closed itself";
          Key(VK_ESCAPE);
        }});
  EXPECT_EQ(ButtonTable.count, 1);
  EXPECT_EQ(ButtonsChanged, 0);
  EXPECT_EQ(FindWindow(kConversationClass, nullptr), 0);
  EXPECT_EQ(w16::LiveIconCount(), icons);
}

}  // namespace
}  // namespace bar_test
