// The button properties dialog and the change icon dialog it opens: what they show, what
// OK stores, their Browse buttons on the platform's Open dialog, and that no icon is lost or
// leaked on the way.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <w16/unixpaths.h>
#include "dialogs/EditRecord.h"
#include "dialogs/TPropertiesDialog.h"
#include "dialogs/TSetIconDialog.h"
#include "framework/TApplication.h"
#include "gdi/GdiObjectCount.h"
#include "model/FixedText.h"
#include "program/bar/BarFixture.h"
#include "res/resource.h"
#include "support/TempDir.h"
#include "support/UserTestKit.h"

namespace bar_test {
namespace {

using testkit::ItemText;
using testkit::Type;
// A 2 x 2 picture: a file with one icon.
const char kOneIconXpm[] =
    "/* XPM */\nstatic const char* one[] = {\n\"2 2 2 1\",\n\"r c #FF0000\",\n\". c None\",\n"
    "\"r.\",\n\"rr\"};\n";

// Moves the focus of the dialog by Tab alone, from the control `from` (the focus when 0) to
// the control id. The keys are taken after the script step ends, so a step that moves on
// from a control it tabbed to names it as `from`.
void TabTo(HWND dialog, int id, int from = 0) {
  const HWND target = GetDlgItem(dialog, id);
  HWND at = from ? GetDlgItem(dialog, from) : GetFocus();
  for (int tabs = 0; at != target && tabs < 20; ++tabs) {
    at = GetNextDlgTabItem(dialog, at, FALSE);
    Key(VK_TAB);
  }
}

// Presses the button or check box id as the keyboard alone does: Tab to it, then the space bar.
void PressByKeyboard(HWND dialog, int id, int from = 0) {
  TabTo(dialog, id, from);
  Key(VK_SPACE);
}

// The button id tells the dialog it was clicked.
void Press(HWND dialog, int id) {
  PostMessage(dialog, WM_COMMAND, id, MAKELPARAM(GetDlgItem(dialog, id), BN_CLICKED));
}

// The icon of a list item once the item has been drawn: the icon lists make an item's icon
// when it first shows.
HICON DrawnIcon(HWND dialog, int id, int index) {
  const HWND list = GetDlgItem(dialog, id);
  SendMessage(list, LB_SETTOPINDEX, WPARAM(index), 0);
  UpdateWindow(list);
  return HICON(LOWORD(SendMessage(list, LB_GETITEMDATA, WPARAM(index), 0)));
}

std::string Dos(const std::string& unixPath) {
  return w16::DosPathFromUnix(unixPath);
}

void WriteFile(const std::string& path, const std::string& text, bool program = false) {
  std::ofstream(path, std::ios::binary) << text;
  if (program) chmod(path.c_str(), 0755);
}

bool SamePixels(const w16::Surface& a, const w16::Surface& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
    }
  }
  return true;
}

class PropertiesDialogTest : public BarTest {
 protected:
  // Records with the given command lines, icons as the bar loads them.
  void StartWith(const std::vector<std::string>& cmdlines, const std::string& iconfile = "") {
    std::string records;
    for (std::size_t i = 0; i < cmdlines.size(); ++i) {
      records += RecordKeys(int(i), "Record " + std::to_string(i), cmdlines[i], iconfile,
                            "C:\\WORK", int(i % 2), 1);
    }
    StartBar("[Options]\npos=0100,0100\nShowRun=0\n[Items]\nNumItems=" +
             std::to_string(cmdlines.size()) + "\n" + records);
  }

  int Run(TDialog* dialog, std::vector<Step> steps) {
    Script(std::move(steps));
    const int result = Bar().GetApplication()->ExecDialog(dialog);
    EXPECT_TRUE(ScriptDone()) << "steps left: " << Bar().Steps.size() - Bar().NextStep;
    return result;
  }
  int RunNew(std::vector<Step> steps) {
    return Run(new TPropertiesDialog(&Bar(), "PROPERTIES", -1), std::move(steps));
  }
  void RunFromMenu(int index, std::vector<Step> steps) {
    Script(std::move(steps));
    SendMessage(BarHwnd(), WM_COMMAND, IDM_PROPERTIES + index, 0);
    EXPECT_TRUE(ScriptDone()) << "steps left: " << Bar().Steps.size() - Bar().NextStep;
  }

  // The picture of a message box of the program with this text, title and icon, answered
  // with Enter: a box shown elsewhere must look the same to have said the same.
  w16::Surface ExpectedBox(LPCSTR text, LPCSTR title, UINT icon) {
    w16::Surface shot;
    const auto kept = Bar().Steps;
    const auto next = Bar().NextStep;
    Script({[&](HWND box) {
      shot = Display().WindowShot(box);
      Key(VK_RETURN);
    }});
    MessageBox(BarHwnd(), text, title, MB_OK | icon);
    Bar().Steps = kept;
    Bar().NextStep = next;
    return shot;
  }
  // A step that takes the picture of the box it meets and answers it with Enter.
  Step TakeBox(w16::Surface& shot) {
    return [&shot](HWND box) {
      shot = Display().WindowShot(box);
      Key(VK_RETURN);
    };
  }

  TempDir dir_;
};

// ---- OK: what is stored ----

struct DefaultsCase {
  std::string name;
  std::string cmdline;  // "@" stands for the test's directory
  std::string caption;  // typed
  std::string storedCaption;
  std::string storedIconfile;
};

class PropertiesDefaultsTest : public PropertiesDialogTest,
                               public testing::WithParamInterface<DefaultsCase> {};

TEST_P(PropertiesDefaultsTest, OkCompletesAnEmptyDescriptionAndIconFileFromTheProgram) {
  const DefaultsCase& c = GetParam();
  auto at = [&](std::string text) {
    for (std::size_t p; (p = text.find('@')) != std::string::npos;)
      text.replace(p, 1, dir_.Path().string());
    return text;
  };
  std::filesystem::create_directories(dir_ / "My Apps");
  WriteFile(dir_ / "My Apps/tool.sh", "#!/bin/sh\n", true);
  StartWith({"one", "two"});
  const std::string cmdline = at(c.cmdline);
  const int result = RunNew({[&](HWND dialog) {
    char title[64] = "";
    GetWindowText(dialog, title, sizeof title);
    EXPECT_STREQ(title, "Pelmora New Button Properties");
    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_PROPICON, STM_GETICON, 0, 0), 0);
    SetDlgItemText(dialog, IDC_PROPDESCRIPTION, c.caption.c_str());
    SetDlgItemText(dialog, IDC_PROPCMDLINE, cmdline.c_str());
    Key(VK_RETURN);
  }});
  EXPECT_EQ(result, IDOK);
  ASSERT_EQ(ButtonTable.count, 3);
  const ButtonRecord& stored = ButtonTable.records[2];
  EXPECT_EQ(stored.caption, c.storedCaption);
  EXPECT_EQ(stored.iconfile, at(c.storedIconfile));
  EXPECT_EQ(stored.cmdline, cmdline);
  EXPECT_EQ(ButtonsChanged, 1);
  EXPECT_STREQ(ButtonTable.records[1].cmdline, "two");
}

const std::string kLong = "c:\\a-rather-long-directory-name\\and-another-one\\prog.exe arg";

INSTANTIATE_TEST_SUITE_P(
    Cases, PropertiesDefaultsTest,
    testing::Values(DefaultsCase{"ProgramWithArguments", "c:\\apps\\editor.exe notes.txt", "",
                                 "Editor", "c:\\apps\\editor.exe"},
                    DefaultsCase{"UpperCaseName", "c:\\windows\\NOTEPAD.EXE readme.txt", "",
                                 "Notepad", "c:\\windows\\NOTEPAD.EXE"},
                    DefaultsCase{"BareName", "write", "", "Write", "write"},
                    DefaultsCase{"OneLetterKeepsItsCase", "x.exe", "", "x", "x.exe"},
                    // The first word, up to the first blank, is empty.
                    DefaultsCase{"LeadingBlank", " write", "", "", ""},
                    DefaultsCase{"QuotedPathWithABlank", "\"@/My Apps/tool.sh\" -x", "", "Tool",
                                 "@/My Apps/tool.sh"},
                    DefaultsCase{"PathWithABlankUnquoted", "@/My Apps/tool.sh -x", "", "Tool",
                                 "@/My Apps/tool.sh"},
                    DefaultsCase{"LongCommandLineStoredWhole", kLong, "", "Prog",
                                 "c:\\a-rather-long-directory-name\\and-another-one\\prog.exe"},
                    DefaultsCase{"TypedDescriptionKeptAndCut", "write", std::string(45, 'd'),
                                 std::string(40, 'd'), "write"}),
    [](const testing::TestParamInfo<DefaultsCase>& info) { return info.param.name; });

// A new button whose icon file has no icon of its own shows the face the bar gives it at
// the next start: Program Manager's generic program icon, not a blank button.
TEST_F(PropertiesDialogTest, ANewButtonWithoutAnIconOfItsOwnShowsTheFaceOfTheNextStart) {
  WriteFile(dir_ / "readme.txt", "no icons\n");
  StartWith({"one"});
  const HICON generic = ExtractIcon(Bar().GetApplication()->hInstance, "PROGMAN.EXE", 6);
  ASSERT_NE(generic, 0);
  const std::vector<COLORREF> expected = PictureOf(generic);
  DestroyIcon(generic);
  for (const std::string& cmdline :
       {std::string(" write"), dir_ / "readme.txt", std::string("no-such-program -x")}) {
    SCOPED_TRACE(cmdline);
    const int result = RunNew({[&](HWND dialog) {
      SetDlgItemText(dialog, IDC_PROPCMDLINE, cmdline.c_str());
      Key(VK_RETURN);
    }});
    ASSERT_EQ(result, IDOK);
    const int added = ButtonTable.count - 1;
    const HICON icon = ButtonTable.records[added].hicon;
    ASSERT_NE(icon, 0);
    EXPECT_EQ(PictureOf(icon), expected);
    Bar().Layout();
    EXPECT_EQ(Bar().Buttons[added]->Icon, icon) << "on the bar";
  }
}

TEST_F(PropertiesDialogTest, AnEmptyCommandLineIsRefusedAndNothingIsAdded) {
  StartWith({"one"});
  const w16::Surface expected =
      ExpectedBox("Command line is required", "Pelmora", MB_ICONEXCLAMATION);
  w16::Surface shown;
  HWND dialog = 0;
  const int result = RunNew({Forwarding([&](HWND d) {
                               dialog = d;
                               SetDlgItemText(d, IDC_PROPDESCRIPTION, "Typed");
                               Key(VK_RETURN);
                             }),
                             TakeBox(shown), [&](HWND d) {
                               EXPECT_EQ(d, dialog) << "the dialog stays open";
                               EXPECT_EQ(ItemText(d, IDC_PROPDESCRIPTION), "Typed");
                               SetDlgItemText(d, IDC_PROPCMDLINE, "   ");  // blanks pass
                               Key(VK_RETURN);
                             }});
  EXPECT_TRUE(SamePixels(shown, expected));
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(ButtonTable.count, 2);
  EXPECT_STREQ(ButtonTable.records[1].caption, "Typed");

  const int cancelled = RunNew({Forwarding([](HWND) { Key(VK_RETURN); }),
                                [](HWND) { Key(VK_RETURN); }, [](HWND) { Key(VK_ESCAPE); }});
  EXPECT_EQ(cancelled, IDCANCEL);
  EXPECT_EQ(ButtonTable.count, 2);
}

// A full table takes no new record: OK then ends the dialog without storing.
TEST_F(PropertiesDialogTest, ANewButtonIsNotStoredInAFullTable) {
  StartWith(std::vector<std::string>(kMaxButtons, "full"));
  const int result = RunNew({[](HWND dialog) {
    SetDlgItemText(dialog, IDC_PROPCMDLINE, "more");
    Key(VK_RETURN);
  }});
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(ButtonTable.count, kMaxButtons);
  EXPECT_STREQ(ButtonTable.records[kMaxButtons - 1].cmdline, "full");
}

// From the bar's context menu, by keyboard alone: the dialog shows the record, mnemonics
// reach its fields, Enter stores and the bar is laid out and saved; Esc changes nothing.
TEST_F(PropertiesDialogTest, TheBarsPropertiesCommandEditsTheButtonByKeyboard) {
  WriteFile(dir_ / "one.xpm", kOneIconXpm);
  StartWith({"one -a", "two -b"}, dir_ / "one.xpm");
  const HICON icon = ButtonTable.records[1].hicon;
  ASSERT_NE(icon, 0);
  const std::size_t icons = w16::LiveIconCount();
  RunFromMenu(1, {[&](HWND dialog) {
                char title[64] = "";
                GetWindowText(dialog, title, sizeof title);
                EXPECT_STREQ(title, "Pelmora Button Properties");
                EXPECT_EQ(ItemText(dialog, IDC_PROPDESCRIPTION), "Record 1");
                EXPECT_EQ(ItemText(dialog, IDC_PROPCMDLINE), "two -b");
                EXPECT_EQ(ItemText(dialog, IDC_PROPWORKDIR), "C:\\WORK");
                EXPECT_EQ(SendDlgItemMessage(dialog, IDC_PROPRUNMIN, BM_GETCHECK, 0, 0), 1);
                EXPECT_EQ(HICON(SendDlgItemMessage(dialog, IDC_PROPICON, STM_GETICON, 0, 0)), icon);
                TabTo(dialog, IDC_PROPCMDLINE);
                Type("three -c");
                TabTo(dialog, IDC_PROPWORKDIR, IDC_PROPCMDLINE);
                Type("C:\\TMP");
                PressByKeyboard(dialog, IDC_PROPRUNMIN, IDC_PROPWORKDIR);
                TabTo(dialog, IDC_PROPDESCRIPTION, IDC_PROPRUNMIN);
                Type("Third");
                Key(VK_RETURN);
              }});
  const ButtonRecord& stored = ButtonTable.records[1];
  EXPECT_STREQ(stored.caption, "Third");
  EXPECT_STREQ(stored.cmdline, "three -c");
  EXPECT_STREQ(stored.workdir, "C:\\TMP");
  EXPECT_EQ(stored.runmin, 0);
  EXPECT_EQ(stored.hicon, icon);
  EXPECT_EQ(stored.iconidx, 1);
  EXPECT_EQ(w16::LiveIconCount(), icons);
  EXPECT_NE(SettingsText().find("cmdline1=three -c"), std::string::npos) << "saved at once";

  RunFromMenu(0, {[](HWND dialog) {
                TabTo(dialog, IDC_PROPCMDLINE);
                Type("gone");
                Key(VK_ESCAPE);
              }});
  EXPECT_STREQ(ButtonTable.records[0].cmdline, "one -a");
  EXPECT_EQ(w16::LiveIconCount(), icons);
}

// Names in any script are typed as the input method types them, edited by whole
// characters, and stored whole: a description longer than its 40 bytes keeps the whole
// characters that fit.
TEST_F(PropertiesDialogTest, NamesInAnyScriptAreTypedEditedByCharacterAndStoredWhole) {
  StartWith({"one"});
  const std::string program = Dos(dir_ / "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC/run");
  std::string description;  // 30 Greek letters, 60 bytes
  for (int i = 0; i < 30; ++i) description += "\xCE\xA9";
  RunFromMenu(0, {[&](HWND dialog) {
                TabTo(dialog, IDC_PROPCMDLINE);
                // "run X桌Y" with the caret moved back over Y, one Backspace taking 桌 whole.
                Type(program + " \xD0\x96\xE6\xA1\x8C\xF0\x9F\x98\x80");
                Key(VK_LEFT);
                Key(VK_BACK);
                Key(VK_END);
                Key(VK_LEFT);
                Key(VK_DELETE);
                Type("\xC3\xA9");
                TabTo(dialog, IDC_PROPDESCRIPTION, IDC_PROPCMDLINE);
                Type(description);
                Key(VK_RETURN);
              }});
  const ButtonRecord& stored = ButtonTable.records[0];
  EXPECT_EQ(std::string(stored.cmdline), program + " \xD0\x96\xC3\xA9");
  EXPECT_EQ(std::string(stored.caption), description.substr(0, 40));
  const std::string saved = SettingsText();
  EXPECT_NE(saved.find("caption0=" + description.substr(0, 40) + "\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("cmdline0=" + program + " \xD0\x96\xC3\xA9\n"), std::string::npos) << saved;
}

// ---- Browse ----

TEST_F(PropertiesDialogTest, BrowseReplacesTheWholeCommandLineOrShowsTheOpenDialogsFailure) {
  WriteFile(dir_ / "start.exe", "");
  WriteFile(dir_ / "chosen.exe", "");
  const std::string tooLong = std::string(130, 'n') + ".exe";
  WriteFile(dir_ / tooLong, "");
  StartWith({Dos(dir_ / "start.exe") + " -x"});
  const w16::Surface expected =
      ExpectedBox("GetOpenFileName returned Error #12291", "WARNING", MB_ICONSTOP);

  // A file chosen: the command line, arguments and all, is its path.
  RunFromMenu(0, {Forwarding([](HWND dialog) { Press(dialog, IDC_PROPBROWSE); }),
                  [&](HWND open) {
                    EXPECT_EQ(ItemText(open, 1152), "start.exe") << "starts at the program";
                    Type("chosen.exe");
                    Key(VK_RETURN);
                  },
                  [&](HWND dialog) {
                    EXPECT_EQ(ItemText(dialog, IDC_PROPCMDLINE), Dos(dir_ / "chosen.exe"));
                    Key(VK_RETURN);
                  }});
  EXPECT_EQ(ButtonTable.records[0].cmdline, Dos(dir_ / "chosen.exe"));

  // A path longer than the command line's buffer: the Open dialog fails with its code.
  w16::Surface shown;
  RunFromMenu(0, {Forwarding([](HWND dialog) { Press(dialog, IDC_PROPBROWSE); }),
                  [&](HWND) {
                    Type(tooLong);
                    Key(VK_RETURN);
                  },
                  TakeBox(shown),
                  [&](HWND dialog) {
                    EXPECT_EQ(ItemText(dialog, IDC_PROPCMDLINE), Dos(dir_ / "chosen.exe"));
                    Key(VK_ESCAPE);
                  }});
  EXPECT_TRUE(SamePixels(shown, expected));

  // Cancelled: no box, nothing changed.
  RunFromMenu(0, {Forwarding([](HWND dialog) { Press(dialog, IDC_PROPBROWSE); }),
                  [](HWND) { Key(VK_ESCAPE); }, [](HWND) { Key(VK_ESCAPE); }});
  EXPECT_EQ(ButtonTable.records[0].cmdline, Dos(dir_ / "chosen.exe"));
}

// ---- Set Icon ----

struct SetIconCase {
  std::string name;
  int propertiesKey;  // how the properties dialog ends after the icon was chosen
  bool stored;
};

class PropertiesSetIconTest : public PropertiesDialogTest,
                              public testing::WithParamInterface<SetIconCase> {};

TEST_P(PropertiesSetIconTest, AChosenIconIsStoredOnlyByOkAndNoIconIsLeaked) {
  const SetIconCase& c = GetParam();
  StartWith({"one", "two"}, "PROGMAN.EXE");
  const ButtonRecord before = ButtonTable.records[0];
  const std::size_t icons = w16::LiveIconCount();
  HICON chosen = 0;
  RunFromMenu(0, {Forwarding([](HWND dialog) { Press(dialog, IDC_PROPSETICON); }),
                  [&](HWND setIcon) {
                    EXPECT_EQ(ItemText(setIcon, IDC_ICONFILE), "PROGMAN.EXE");
                    EXPECT_EQ(SendDlgItemMessage(setIcon, IDC_ICONLIST, LB_GETCURSEL, 0, 0), 1);
                    SendDlgItemMessage(setIcon, IDC_ICONLIST, LB_SETCURSEL, 3, 0);
                    chosen = DrawnIcon(setIcon, IDC_ICONLIST, 3);
                    Key(VK_RETURN);
                  },
                  [&](HWND dialog) {
                    EXPECT_EQ(HICON(SendDlgItemMessage(dialog, IDC_PROPICON, STM_GETICON, 0, 0)),
                              chosen);
                    Key(c.propertiesKey);
                  }});
  const ButtonRecord& after = ButtonTable.records[0];
  if (c.stored) {
    EXPECT_EQ(after.hicon, chosen);
    EXPECT_EQ(after.iconidx, 3);
  } else {
    EXPECT_EQ(after.hicon, before.hicon);
    EXPECT_EQ(after.iconidx, before.iconidx);
  }
  EXPECT_STREQ(after.iconfile, "PROGMAN.EXE");
  // Stored, the new icon took the place of the former one; cancelled, none was kept.
  EXPECT_EQ(w16::LiveIconCount(), icons);
}

INSTANTIATE_TEST_SUITE_P(Cases, PropertiesSetIconTest,
                         testing::Values(SetIconCase{"ThenOk", VK_RETURN, true},
                                         SetIconCase{"ThenCancel", VK_ESCAPE, false}),
                         [](const testing::TestParamInfo<SetIconCase>& info) {
                           return info.param.name;
                         });

TEST_F(PropertiesDialogTest, AnIconSharedByTwoRecordsStaysWhenOneOfThemGetsAnother) {
  StartWith({"one", "two"}, "PROGMAN.EXE");
  DestroyIcon(ButtonTable.records[1].hicon);
  const HICON shared = ButtonTable.records[1].hicon = ButtonTable.records[0].hicon;
  RunFromMenu(0, {Forwarding([](HWND dialog) { Press(dialog, IDC_PROPSETICON); }),
                  [](HWND setIcon) {
                    SendDlgItemMessage(setIcon, IDC_ICONLIST, LB_SETCURSEL, 2, 0);
                    Key(VK_RETURN);
                  },
                  [](HWND) { Key(VK_RETURN); }});
  EXPECT_NE(ButtonTable.records[0].hicon, shared);
  EXPECT_TRUE(DestroyIcon(shared)) << "still alive for record 1";
  ButtonTable.records[1].hicon = 0;
}

// Set Icon without an icon file starts from the program of the command line as typed.
TEST_F(PropertiesDialogTest, SetIconStartsFromTheProgramTypedOrTheIconLibrary) {
  WriteFile(dir_ / "one.xpm", kOneIconXpm);
  StartWith({"one"});
  std::string shown[2];
  for (int i = 0; i < 2; ++i) {
    const std::string typed = i == 0 ? Dos(dir_ / "one.xpm") + " -x" : "";
    RunNew({Forwarding([&](HWND dialog) {
              SetDlgItemText(dialog, IDC_PROPCMDLINE, typed.c_str());
              Press(dialog, IDC_PROPSETICON);
            }),
            [&](HWND setIcon) {
              shown[i] = ItemText(setIcon, IDC_ICONFILE);
              Key(VK_ESCAPE);
            },
            [](HWND) { Key(VK_ESCAPE); }});
  }
  EXPECT_EQ(shown[0], Dos(dir_ / "one.xpm"));
  EXPECT_EQ(shown[1], "PROGMAN.EXE");
}

// ---- The change icon dialog ----

struct IconListCase {
  std::string name;
  std::string iconfile;  // "@" stands for the test's directory
  short iconidx;
  std::string shownFile;
  int count;  // -1: as many as the icon library has
  int selected;
};

class SetIconListTest : public PropertiesDialogTest,
                        public testing::WithParamInterface<IconListCase> {};

TEST_P(SetIconListTest, ListsTheIconsOfTheFileAndSelectsTheRecordsIcon) {
  const IconListCase& c = GetParam();
  WriteFile(dir_ / "One.xpm", kOneIconXpm);
  WriteFile(dir_ / "readme.txt", "no icons\n");
  StartWith({});
  const int libraryIcons = int(ExtractIcon(0, "PROGMAN.EXE", UINT(-1)));
  ASSERT_GT(libraryIcons, 6);
  auto at = [&](const std::string& text) {
    return text.empty() || text[0] != '@' ? text : Dos(dir_ / text.substr(2));
  };
  std::memset(&EditRecord, 0, sizeof EditRecord);
  CopyText(EditRecord.iconfile, at(c.iconfile).c_str());
  EditRecord.iconidx = c.iconidx;
  const std::size_t icons = w16::LiveIconCount();
  Run(new TSetIconDialog(&Bar(), "SETICON"), {[&](HWND dialog) {
        EXPECT_EQ(ItemText(dialog, IDC_ICONFILE), at(c.shownFile));
        const int count = int(SendDlgItemMessage(dialog, IDC_ICONLIST, LB_GETCOUNT, 0, 0));
        EXPECT_EQ(count, c.count < 0 ? libraryIcons : c.count);
        for (int i = 0; i < count; ++i) EXPECT_NE(DrawnIcon(dialog, IDC_ICONLIST, i), 0) << i;
        EXPECT_EQ(SendDlgItemMessage(dialog, IDC_ICONLIST, LB_GETCURSEL, 0, 0), c.selected);
        // The list is as tall as Windows makes it in its 8-point dialog font: three icons.
        RECT client;
        GetClientRect(GetDlgItem(dialog, IDC_ICONLIST), &client);
        const int itemHeight = GetSystemMetrics(SM_CYICON) + 8;
        EXPECT_EQ(client.bottom / itemHeight, 3);
        Key(VK_ESCAPE);
      }});
  EXPECT_EQ(w16::LiveIconCount(), icons) << "the list's icons went with the dialog";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetIconListTest,
    testing::Values(IconListCase{"OneIcon", "@/One.xpm", 0, "@/One.xpm", 1, 0},
                    IconListCase{"IndexPastTheIcons", "@/One.xpm", 1, "@/One.xpm", 1, LB_ERR},
                    IconListCase{"Library", "PROGMAN.EXE", 6, "PROGMAN.EXE", -1, 6},
                    IconListCase{"LowerCaseKept", "progman.exe", 2, "progman.exe", -1, 2},
                    IconListCase{"EmptyName", "", 2, "PROGMAN.EXE", -1, 2},
                    IconListCase{"NoIconsInTheFile", "@/readme.txt", 0, "PROGMAN.EXE", -1, 0}),
    [](const testing::TestParamInfo<IconListCase>& info) { return info.param.name; });

// A library of many icons shows at once: only the items drawn have their icons made, each
// once however often it is drawn again.
TEST_F(PropertiesDialogTest, ChangeIconMakesAnIconOnlyWhenItsItemIsFirstDrawn) {
  StartWith({});
  const int libraryIcons = int(ExtractIcon(0, "PROGMAN.EXE", UINT(-1)));
  std::memset(&EditRecord, 0, sizeof EditRecord);
  CopyText(EditRecord.iconfile, "PROGMAN.EXE");
  const std::size_t before = w16::LiveIconCount();
  Run(new TSetIconDialog(&Bar(), "SETICON"), {[&](HWND dialog) {
        const std::size_t shown = w16::LiveIconCount() - before;
        EXPECT_GT(shown, 0u);
        EXPECT_LT(shown, std::size_t(libraryIcons)) << "items out of sight have no icon yet";
        for (int pass = 0; pass < 2; ++pass) {
          for (int i = 0; i < libraryIcons; ++i) DrawnIcon(dialog, IDC_ICONLIST, i);
          EXPECT_EQ(w16::LiveIconCount() - before, std::size_t(libraryIcons)) << pass;
        }
        Key(VK_ESCAPE);
      }});
  EXPECT_EQ(w16::LiveIconCount(), before);
}

TEST_F(PropertiesDialogTest, ChangeIconOkWritesTheFileAsTypedAndTheSelectedIcon) {
  StartWith({});
  std::memset(&EditRecord, 0, sizeof EditRecord);
  CopyText(EditRecord.iconfile, "PROGMAN.EXE");
  HICON chosen = 0;
  // The field does not scroll: a name typed must fit it.
  const std::string typed = "One.xpm";
  EXPECT_EQ(Run(new TSetIconDialog(&Bar(), "SETICON"), {[&](HWND dialog) {
                  chosen = HICON(SendDlgItemMessage(dialog, IDC_ICONLIST, LB_GETITEMDATA, 0, 0));
                  TabTo(dialog, IDC_ICONFILE);
                  Type(typed);  // typed without Browse: stored, though the list is the library's
                  TabTo(dialog, IDC_ICONLIST, IDC_ICONFILE);
                  Key(VK_RETURN);
                }}),
            IDOK);
  EXPECT_EQ(EditRecord.iconfile, typed);
  EXPECT_EQ(EditRecord.iconidx, 0);
  EXPECT_EQ(EditRecord.hicon, chosen);
  EXPECT_EQ(ButtonsChanged, 1);
  EXPECT_TRUE(DestroyIcon(chosen)) << "handed on alive";

  // Nothing selected: no icon, index 0.
  EditRecord.iconidx = 99;
  Run(new TSetIconDialog(&Bar(), "SETICON"), {[](HWND) { Key(VK_RETURN); }});
  EXPECT_EQ(EditRecord.iconidx, 0);
  EXPECT_EQ(EditRecord.hicon, 0);
}

TEST_F(PropertiesDialogTest, ChangeIconBrowseListsTheChosenFileOrTheLibraryWhenItHasNoIcons) {
  WriteFile(dir_ / "One.xpm", kOneIconXpm);
  WriteFile(dir_ / "readme.txt", "no icons\n");
  StartWith({});
  const w16::Surface expected =
      ExpectedBox("No icons found in that file.", "Pelmora", MB_ICONEXCLAMATION);
  std::memset(&EditRecord, 0, sizeof EditRecord);
  CopyText(EditRecord.iconfile, Dos(dir_ / "readme.txt").c_str());
  const std::size_t icons = w16::LiveIconCount();
  w16::Surface shown;
  Run(new TSetIconDialog(&Bar(), "SETICON"),
      {Forwarding([](HWND dialog) { Press(dialog, IDC_ICONBROWSE); }),
       [&](HWND) {
         Type(Dos(dir_ / "One.xpm"));
         Key(VK_RETURN);
       },
       [&](HWND dialog) {
         EXPECT_EQ(ItemText(dialog, IDC_ICONFILE), Dos(dir_ / "One.xpm"));
         EXPECT_EQ(SendDlgItemMessage(dialog, IDC_ICONLIST, LB_GETCOUNT, 0, 0), 1);
         EXPECT_EQ(SendDlgItemMessage(dialog, IDC_ICONLIST, LB_GETCURSEL, 0, 0), 0);
         Press(dialog, IDC_ICONBROWSE);
       },
       [&](HWND) {
         Type(Dos(dir_ / "readme.txt"));
         Key(VK_RETURN);
       },
       TakeBox(shown),
       [&](HWND dialog) {
         EXPECT_EQ(ItemText(dialog, IDC_ICONFILE), "C:\\WINDOWS\\PROGMAN.EXE");
         EXPECT_EQ(SendDlgItemMessage(dialog, IDC_ICONLIST, LB_GETCOUNT, 0, 0),
                   LRESULT(ExtractIcon(0, "PROGMAN.EXE", UINT(-1))));
         EXPECT_EQ(SendDlgItemMessage(dialog, IDC_ICONLIST, LB_GETCURSEL, 0, 0), 0);
         Press(dialog, IDC_ICONBROWSE);
       },
       [](HWND) { Key(VK_ESCAPE); },  // cancelled: no box
       [](HWND) { Key(VK_ESCAPE); }});
  EXPECT_TRUE(SamePixels(shown, expected));
  EXPECT_EQ(w16::LiveIconCount(), icons) << "refilled and closed without a leak";
}

}  // namespace
}  // namespace bar_test
