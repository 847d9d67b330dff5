// What the bar does when it is used: clicks start programs, the context menu, the system
// menu's "Always on top", Exit Windows and closing.
#include <cstdlib>

#include "bar/BarFixture.h"
#include "kernel/DosPath.h"
#include "kernel/ProgramStartedHook.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "user/PopupMenuWindow.h"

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
  TempDir work;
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
  // Without a working directory of its own, the next program starts where the last did.
  Click(CenterOf(ButtonHwnd(1)));
  ChildReport second = ReadChildReport(report);
  EXPECT_EQ(second.Value("cwd"), work.Path().string());
  EXPECT_EQ(started_, (std::vector<UINT>{SW_SHOW, SW_SHOWMINIMIZED}));
  EXPECT_EQ(GetCursor(), LoadCursor(0, IDC_ARROW));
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

// The items of the context menu, as "id text", separators as "-".
std::vector<std::string> ItemsOf(HWND popup) {
  std::vector<std::string> items;
  for (const w16::MenuItem& item : w16::PopupMenuWindow::FromHandle(popup)->Items())
    items.push_back(item.IsSeparator() ? "-" : std::to_string(item.id) + " " + item.text);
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
    Script({[&](HWND popup) {
      shown = ItemsOf(popup);
      Key(VK_ESCAPE);
    }});
    Click(c.at, VK_RBUTTON);
    Pump();
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(shown, c.items);
  }
  // Choosing the caption line does nothing.
  Script({[&](HWND popup) {
    ClickInLoop(POINT{w16::PopupMenuWindow::FromHandle(popup)->ItemRect(0).left + 5,
                      w16::PopupMenuWindow::FromHandle(popup)->ItemRect(0).top + 3});
  }});
  Click(CenterOf(ButtonHwnd(2)), VK_RBUTTON);
  Pump();
  EXPECT_TRUE(ScriptDone());
  EXPECT_TRUE(started_.empty());
  EXPECT_EQ(ButtonTable.count, 3);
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
  }
  SendMessage(BarHwnd(), WM_CLOSE, 0, 0);
  EXPECT_NE(SettingsText().find("OnTop=0\n"), std::string::npos);
}

TEST_F(BarCommandsTest, ExitWindowsAsksFirstWhenConfirmExitIsOn) {
  struct Case {
    std::string name;
    int confirmExit;
    std::vector<Step> steps;
    bool saved;
  };
  const Case cases[] = {
      {"no question", 0, {}, true},
      {"OK", 1, {[](HWND) { Key(VK_RETURN); }}, true},
      {"Cancel", 1, {[](HWND) { Key(VK_ESCAPE); }}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StartBar(Settings("ConfirmExit=" + std::to_string(c.confirmExit) + "\n", "", 0));
    // A mark that a save would erase with its section.
    WritePrivateProfileString("Options", "Mark", "1", "PELMORA.INI");
    std::string title;
    std::vector<Step> steps = c.steps;
    if (!steps.empty()) {
      steps[0] = [&title, step = steps[0]](HWND box) {
        char text[64] = "";
        GetWindowText(box, text, sizeof text);
        title = text;
        step(box);
      };
    }
    Script(steps);
    SendMessage(BarHwnd(), WM_COMMAND, IDM_EXITWINDOWS, 0);
    Pump();
    EXPECT_TRUE(ScriptDone());
    if (!c.steps.empty()) {
      EXPECT_EQ(title, "Exit Windows");
    }
    EXPECT_EQ(SettingsText().find("Mark=1") == std::string::npos, c.saved);
    TearDown();
  }
}

}  // namespace
}  // namespace bar_test
