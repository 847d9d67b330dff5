// What the bar does when it is used: clicks start programs, the context menu, the system
// menu's "Always on top", Exit Windows and closing.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <w16/hooks.h>
#include <w16/unixpaths.h>
#include "model/FixedText.h"
#include "program/bar/BarFixture.h"
#include "support/ChildProcess.h"
#include "support/FileText.h"
#include "support/TempDir.h"
#include "support/UserTestKit.h"

namespace bar_test {
namespace {

const std::string kReportArgs = std::string(TEST_HELPER_DIR) + "/report_args";

// The show commands of the programs started, in order.
class BarCommandsTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    w16::SetProgramStartedHook([this](pid_t, UINT cmdShow) { started_.push_back(cmdShow); });
  }
  void TearDown() override {
    w16::SetProgramStartedHook({});
    BarTest::TearDown();
  }
  std::vector<UINT> started_;
};

std::string Settings(const std::string& options, const std::string& records, int count) {
  return "[Options]\npos=0100,0100\nShowRun=0\n" + options +
         "[Items]\nNumItems=" + std::to_string(count) + "\n" + records;
}

TEST_F(BarCommandsTest, AClickStartsTheProgramInItsWorkingDirectoryAsItsRecordSays) {
  TempDir started, work;
  std::filesystem::current_path(started.Path());
  const std::string report = work / "report";
  setenv("W16_REPORT_FILE", report.c_str(), 1);
  StartBar(Settings("",
                    RecordKeys(0, "Args", kReportArgs + " alpha beta", "",
                               w16::DosPathFromUnix(work.Path().string())) +
                        RecordKeys(1, "Min", kReportArgs, "", "", 1),
                    2));
  Click(CenterOf(ButtonHwnd(0)));
  ChildReport first = ReadChildReport(report);
  EXPECT_EQ(first.Value("cwd"), work.Path().string());
  EXPECT_EQ(first.Arguments(), (std::vector<std::string>{"alpha", "beta"}));
  std::remove(report.c_str());
  // Without a working directory of its own, the next program starts where the bar started:
  // a launch leaves no trace on the next one.
  Click(CenterOf(ButtonHwnd(1)));
  ChildReport second = ReadChildReport(report);
  EXPECT_EQ(second.Value("cwd"), started.Path().string());
  EXPECT_EQ(started_, (std::vector<UINT>{SW_SHOW, SW_SHOWMINIMIZED}));
  EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
}

// A bare program name is found in $PATH, never in the current directory: a program of the
// same name in another button's working directory, made current by its launch, must not
// run in its place, and the launch after it starts where the bar started.
TEST_F(BarCommandsTest, ABareNameIsNeverTakenFromTheLastWorkingDirectory) {
  TempDir started, planted, path;
  const std::string report = started / "report";
  setenv("W16_REPORT_FILE", report.c_str(), 1);
  std::filesystem::create_symlink(kReportArgs, path / "ls");
  std::ofstream(planted / "ls") << "#!/bin/sh\necho planted > '" << (started / "planted") << "'\n";
  std::filesystem::permissions(planted / "ls", std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH");
  setenv("PATH", (path.Path().string() + ":" + oldPath).c_str(), 1);
  std::filesystem::current_path(started.Path());

  StartBar(Settings(
      "",
      RecordKeys(0, "List", "ls", "", "") +
          RecordKeys(1, "Other", kReportArgs, "", w16::DosPathFromUnix(planted.Path().string())),
      2));
  Click(CenterOf(ButtonHwnd(1)));
  EXPECT_EQ(ReadChildReport(report).Value("cwd"), planted.Path().string());
  std::remove(report.c_str());
  Click(CenterOf(ButtonHwnd(0)));
  const ChildReport listed = ReadChildReport(report);
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_EQ(listed.Value("cwd"), started.Path().string())
      << "the ls of $PATH, where the bar started";
  EXPECT_FALSE(std::filesystem::exists(started / "planted")) << "the planted ls never runs";
  EXPECT_EQ(std::filesystem::current_path(), started.Path());
}

// A program that does not start is shown in a box owned by the bar: the command line and
// the reason in words, for each way a start fails.
TEST_F(BarCommandsTest, AProgramThatDoesNotStartIsShownWithTheReason) {
  TempDir dir;
  std::ofstream(dir / "noexec.sh") << "#!/bin/sh\nexit 0\n";
  std::ofstream(dir / "garbage") << "\x7f"
                                    "ELF garbage";
  std::filesystem::permissions(dir / "garbage", std::filesystem::perms::owner_all);
  const struct {
    std::string cmdline;
    std::string reason;
  } cases[] = {
      {"no-such-program-anywhere --x", "The program was not found."},
      {"'xterm'", "The program was not found."},  // no shell takes the quotes away
      {(dir.Path() / "no-such-dir" / "prog").string(), "The path was not found."},
      {dir / "noexec.sh", "Permission was denied."},
      {dir / "garbage", "The file is not a program and no program is set to open it."},
      {"   ", "The command line names no program."},
  };
  std::string records;
  for (int i = 0; i < 6; ++i) records += RecordKeys(i, "R" + std::to_string(i), "x");
  StartBar(Settings("", records, 6));
  // As the properties dialog stores them: the settings file would take quotes and blanks off.
  for (int i = 0; i < 6; ++i) CopyText(ButtonTable.records[i].cmdline, cases[i].cmdline.c_str());
  std::vector<std::string> boxes;
  w16::SetMessageBoxHook([&](LPCSTR text, LPCSTR caption, UINT type) {
    boxes.push_back(std::string(caption) + ": " + text +
                    ((type & MB_ICONEXCLAMATION) == MB_ICONEXCLAMATION ? " (!)" : ""));
  });
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(cases[i].cmdline);
    boxes.clear();
    HWND owner = 0;
    Script({[&](HWND box) {
      owner = GetWindow(box, GW_OWNER);
      EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW)) << "the hourglass is gone";
      Key(VK_RETURN);
    }});
    Click(CenterOf(ButtonHwnd(i)));
    Pump();
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(owner, BarHwnd());
    EXPECT_EQ(boxes, (std::vector<std::string>{"Pelmora: Cannot start \"" + cases[i].cmdline +
                                               "\".\n\n" + cases[i].reason + " (!)"}));
  }
  w16::SetMessageBoxHook({});
  EXPECT_TRUE(started_.empty());
}

TEST_F(BarCommandsTest, ADragEndingOnItsOwnPlaceStartsNothingButTheNextClickDoes) {
  StartBar(Settings("", RecordKeys(0, "One", kReportArgs) + RecordKeys(1, "Two", kReportArgs), 2));
  const POINT press = CenterOf(ButtonHwnd(0));
  MouseDown(press);
  MouseMove(POINT{press.x + 10, press.y + 10});
  MouseUp(POINT{press.x + 10, press.y + 10});
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(SuppressedClickId, 0);
  EXPECT_STREQ(ButtonTable.records[0].caption, "One");
  Click(press);
  EXPECT_EQ(started_.size(), 1u);
}

// The items of a menu, as "id text", separators as "-".
std::vector<std::string> ItemsOf(HMENU menu) {
  std::vector<std::string> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    if (GetMenuState(menu, i, MF_BYPOSITION) & MF_SEPARATOR) {
      items.push_back("-");
      continue;
    }
    char text[128] = "";
    GetMenuString(menu, i, text, sizeof text, MF_BYPOSITION);
    items.push_back(std::to_string(GetMenuItemID(menu, i)) + " " + text);
  }
  return items;
}

TEST_F(BarCommandsTest, TheContextMenuNamesTheButtonUnderThePointer) {
  std::string records;
  for (int i = 0; i < 3; ++i) records += RecordKeys(i, "Record " + std::to_string(i), "X");
  StartBar(Settings("Columns=2\n", records, 3));
  const std::vector<std::string> common = {"302 &Buttons...", "303 &Run...", "-",
                                           "300 E&xit Windows"};
  std::vector<std::string> onThird = {"301 Record 2", "202 &Properties...", "-"};
  onThird.insert(onThird.end(), common.begin(), common.end());

  POINT emptyCell{42 + 21, 42 + 21};
  ClientToScreen(BarHwnd(), &emptyCell);
  const struct {
    std::string name;
    POINT at;
    std::vector<std::string> items;
  } cases[] = {{"on the third button", CenterOf(ButtonHwnd(2)), onThird},
               {"on an empty cell", emptyCell, common}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> shown;
    Script({[&](HWND) {
      shown = ItemsOf(Bar().OpenedMenu);
      Key(VK_ESCAPE);
    }});
    Click(c.at, VK_RBUTTON);
    Pump();
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(shown, c.items);
  }
  // Choosing the caption line, the first item just inside the popup's frame, does nothing.
  Script({[&](HWND popup) {
    RECT frame;
    GetWindowRect(popup, &frame);
    ClickInLoop(POINT{frame.left + 8, frame.top + 6});
  }});
  Click(CenterOf(ButtonHwnd(2)), VK_RBUTTON);
  Pump();
  EXPECT_TRUE(ScriptDone());
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(ButtonTable.count, 3);
}

// Window managers take Alt+Space and the right button is out of a keyboard user's reach:
// Shift+F10 and the menu key open the context menu of the button with the focus (or the
// bar's own), and Alt+Hyphen opens the strip's system menu.
TEST_F(BarCommandsTest, TheKeyboardOpensTheContextMenuAndTheSystemMenu) {
  std::string records;
  for (int i = 0; i < 3; ++i) records += RecordKeys(i, "Record " + std::to_string(i), "X");
  StartBar(Settings("Columns=2\n", records, 3));
  const std::vector<std::string> common = {"302 &Buttons...", "303 &Run...", "-",
                                           "300 E&xit Windows"};
  std::vector<std::string> onThird = {"301 Record 2", "202 &Properties...", "-"};
  onThird.insert(onThird.end(), common.begin(), common.end());
  const struct {
    std::string name;
    HWND focus;
    std::vector<int> keys;  // held down in order, then released in the same order
    char character;         // what the last key types
    std::vector<std::string> items;
  } cases[] = {{"Shift+F10 on the third button", ButtonHwnd(2), {VK_SHIFT, VK_F10}, 0, onThird},
               {"the menu key on the bar", BarHwnd(), {VK_APPS}, 0, common},
               {"Alt+Hyphen", BarHwnd(), {VK_MENU, 0xBD}, '-', {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetActiveWindow(BarHwnd());
    SetFocus(c.focus);
    HMENU opened = 0;
    std::vector<std::string> shown;
    Script({[&](HWND) {
      opened = Bar().OpenedMenu;
      shown = ItemsOf(opened);
      Key(VK_ESCAPE);
    }});
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      const bool last = i + 1 == c.keys.size();
      Display().KeyDown(c.keys[i], last && c.character ? std::string(1, c.character) : "");
    }
    for (int key : c.keys) Display().KeyUp(key);
    Pump();
    EXPECT_TRUE(ScriptDone());
    if (c.items.empty())
      EXPECT_EQ(opened, GetSystemMenu(BarHwnd(), FALSE));
    else
      EXPECT_EQ(shown, c.items);
  }
}

TEST_F(BarCommandsTest, AlwaysOnTopToggles) {
  StartBar(Settings("", "", 0));
  const HMENU menu = GetSystemMenu(BarHwnd(), FALSE);
  for (int expected : {1, 0}) {
    SCOPED_TRACE(expected);
    // As the system menu popup delivers it: a command that comes back as a system command.
    SendMessage(BarHwnd(), WM_COMMAND, IDM_ONTOP, 0);
    Pump();
    EXPECT_EQ(BarOptions.OnTop, expected);
    EXPECT_EQ((GetMenuState(menu, IDM_ONTOP, MF_BYCOMMAND) & MF_CHECKED) != 0, expected == 1);
    EXPECT_EQ((GetWindowLong(BarHwnd(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, expected == 1);
    // On disk at once, not only at the next close.
    EXPECT_NE(ReadText(w16::WindowsDirectory() + "/PELMORA.INI")
                  .find("OnTop=" + std::to_string(expected) + "\n"),
              std::string::npos);
  }
  SendMessage(BarHwnd(), WM_CLOSE, 0, 0);
  EXPECT_NE(SettingsText().find("OnTop=0\n"), std::string::npos);
}

// Help for the bar: a small help file in the Windows directory whose contents topic is not
// its first, so that the index cannot be mistaken for the start of the file. Every test
// closes the help windows it leaves, so that none outlives the window system.
class BarHelpTest : public BarCommandsTest {
 protected:
  void SetUp() override {
    BarCommandsTest::SetUp();
    helpPath_ = w16::WindowsDirectory() + "/PELMORA.HLP";
    std::ofstream(helpPath_, std::ios::binary) << ".title Bar Help\n"
                                                  ".contents INDEX\n"
                                                  ".context 1 OTHER\n"
                                                  ".topic OTHER Other\nAnother topic.\n"
                                                  ".topic INDEX Contents\nAll topics.\n";
  }
  void TearDown() override {
    while (const HWND help = HelpWindow()) DestroyWindow(help);
    BarCommandsTest::TearDown();
  }

  // The help window of the file, whose caption is the file's title; 0 when none is open.
  static HWND HelpWindow() { return FindWindow(nullptr, "Bar Help"); }

  static std::vector<uint32_t> ShownTopic() { return ShownHelpTopic("Bar Help"); }

  std::string helpPath_;
};

void KeyToBar(HWND bar, int virtualKey) {
  SetActiveWindow(bar);
  SetFocus(bar);
  Key(virtualKey);
  Pump();
}

TEST_F(BarHelpTest, F1AndTheSystemMenuOpenTheHelpIndex) {
  StartBar(Settings("", "", 0));
  const struct {
    std::string name;
    std::function<void()> ask;
  } cases[] = {
      {"F1", [&] { KeyToBar(BarHwnd(), VK_F1); }},
      // As the system menu popup delivers it: a command that comes back as a system command.
      {"system menu",
       [&] {
         SendMessage(BarHwnd(), WM_COMMAND, IDM_HELP, 0);
         Pump();
       }},
  };
  // The index, as help shows it when asked for it, and the other topic.
  ASSERT_TRUE(WinHelp(BarHwnd(), "PELMORA.HLP", HELP_INDEX, 0));
  const std::vector<uint32_t> index = ShownTopic();
  ASSERT_TRUE(WinHelp(BarHwnd(), "PELMORA.HLP", HELP_CONTEXT, 1));
  const std::vector<uint32_t> other = ShownTopic();
  ASSERT_FALSE(index.empty());
  ASSERT_TRUE(index != other) << "the two topics look alike";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Help already open elsewhere: the request still goes back to the index.
    ASSERT_TRUE(WinHelp(BarHwnd(), "PELMORA.HLP", HELP_CONTEXT, 1));
    ASSERT_TRUE(ShownTopic() == other) << "help shows the other topic";
    c.ask();
    EXPECT_TRUE(ShownTopic() == index) << "help shows the index";
    EXPECT_TRUE(IsWindowVisible(HelpWindow()));
  }
}

// A click leaves the focus on the button; once the keyboard went to another program and came
// back, the bar has it again, as Windows gives it to a window activated anew.
TEST_F(BarHelpTest, F1WorksAfterAButtonClickOnceTheBarIsActiveAgain) {
  StartBar(Settings("", RecordKeys(0, "True", "/bin/true"), 1));
  Click(CenterOf(ButtonHwnd(0)));
  ASSERT_EQ(GetFocus(), ButtonHwnd(0));
  Display().FocusFromOutside(0);
  Display().FocusFromOutside(BarHwnd());
  Display().TypeKey(VK_F1);
  Pump();
  EXPECT_TRUE(HelpWindow() && IsWindowVisible(HelpWindow()));
}

TEST_F(BarHelpTest, OtherKeysOpenNoHelp) {
  StartBar(Settings("", "", 0));
  for (int key : {VK_F2, VK_RETURN, int('H')}) KeyToBar(BarHwnd(), key);
  EXPECT_EQ(HelpWindow(), 0);
}

TEST_F(BarHelpTest, ClosingTheBarSavesAndClosesTheHelpWindow) {
  StartBar(Settings("", "", 0));
  WritePrivateProfileString("Options", "Mark", "1", "PELMORA.INI");
  KeyToBar(BarHwnd(), VK_F1);
  const HWND help = HelpWindow();
  ASSERT_NE(help, 0);
  SendMessage(BarHwnd(), WM_CLOSE, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindow(help));
  EXPECT_EQ(HelpWindow(), 0);
  EXPECT_EQ(SettingsText().find("Mark=1"), std::string::npos) << "saved first";
}

// "E&xit Windows" from the context menu. Ending the session is once per process, so each
// case is a test of its own.
struct ExitCase {
  std::string name;
  int confirmExit;
  int answerKey;      // the key that answers the question; 0 when none is asked
  bool otherRefuses;  // another program's window refuses to end the session
  bool saved;
  bool sessionEnded;
};

void PrintTo(const ExitCase& c, std::ostream* out) {
  *out << c.name;
}

class ExitWindowsTest : public BarTest, public testing::WithParamInterface<ExitCase> {};

TEST_P(ExitWindowsTest, SavesAndEndsTheSessionUnlessCancelled) {
  const ExitCase& c = GetParam();
  // Not topmost, so that a window made later is asked first and a refusal there stops the
  // asking before the bar: the bar's own save must come before it asks.
  StartBar(Settings("OnTop=0\nConfirmExit=" + std::to_string(c.confirmExit) + "\n", "", 0));
  // A mark that a save would erase with its section.
  WritePrivateProfileString("Options", "Mark", "1", "PELMORA.INI");
  HWND other = 0;
  if (c.otherRefuses) {
    testkit::RegisterTestClasses();
    testkit::Handlers()[WM_QUERYENDSESSION] = [](HWND, UINT, WPARAM, LPARAM) -> LRESULT {
      return FALSE;
    };
    other = testkit::MakeTopLevel(400, 400, 50, 50, WS_POPUP | WS_VISIBLE);
  }
  std::string title;
  if (c.answerKey) {
    Script({[&](HWND box) {
      char buffer[64] = "";
      GetWindowText(box, buffer, sizeof buffer);
      title = buffer;
      Key(c.answerKey);
    }});
  }
  const HWND bar = BarHwnd();
  SendMessage(bar, WM_COMMAND, IDM_EXITWINDOWS, 0);
  EXPECT_TRUE(ScriptDone());
  if (c.answerKey) {
    EXPECT_EQ(title, "Exit Windows");
  }
  EXPECT_EQ(SettingsText().find("Mark=1") == std::string::npos, c.saved);
  EXPECT_EQ(IsWindow(bar) == FALSE, c.sessionEnded);
  EXPECT_EQ(testkit::QuitCode(), c.sessionEnded ? 0 : -1);
  if (other) {
    EXPECT_TRUE(IsWindow(other));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ExitWindowsTest,
    testing::Values(ExitCase{"NoQuestion", 0, 0, false, true, true},
                    ExitCase{"OK", 1, VK_RETURN, false, true, true},
                    ExitCase{"Cancel", 1, VK_ESCAPE, false, false, false},
                    ExitCase{"RefusedByAnotherProgram", 0, 0, true, true, false}),
    [](const testing::TestParamInfo<ExitCase>& info) { return info.param.name; });

}  // namespace
}  // namespace bar_test
