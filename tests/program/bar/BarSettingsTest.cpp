// The settings file: read when the bar starts, written after every change and when it
// closes, in its own order.
#include <cstring>
#include <filesystem>

#include <w16/unixpaths.h>
#include "kernel/ProfileCache.h"
#include "program/bar/BarFixture.h"

namespace bar_test {
namespace {

using BarSettingsTest = BarTest;

TEST_F(BarSettingsTest, WithoutAFileTheBarStartsWithTheDefaults) {
  StartBar();
  EXPECT_EQ(Bar().BarRect.left, 0);
  EXPECT_EQ(Bar().BarRect.top, 0);
  EXPECT_EQ(BarOptions.Columns, 1);
  EXPECT_EQ(BarOptions.OnTop, 0);
  EXPECT_EQ(BarOptions.ConfirmExit, 1);
  EXPECT_EQ(BarOptions.Confirm, 1);
  EXPECT_EQ(BarOptions.ShowRun, 1);
  EXPECT_EQ(ButtonTable.count, 0);
  EXPECT_EQ(WindowRectOf(BarHwnd()).left, 0);
}

TEST_F(BarSettingsTest, ReadsThePositionFromFourCharactersAtFixedPlaces) {
  const struct {
    std::string pos;
    int left;
    int top;
  } cases[] = {{"0100,0200", 100, 200}, {"100,200", 0, 0},       {"-999,9999", -999, 9999},
               {"0012,0005", 12, 5},    {"12345,0001", 1234, 0}, {"0012,  7x", 12, 7},
               {"abcd,efgh", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pos);
    SetUp();
    StartBar("[Options]\npos=" + c.pos + "\n");
    EXPECT_EQ(Bar().BarRect.left, c.left);
    EXPECT_EQ(Bar().BarRect.top, c.top);
    TearDown();
  }
}

// A window manager, or the user through it, moves the bar: the bar is where it was put, its
// menus open there and it saves that place.
TEST_F(BarSettingsTest, AMoveMadeOutsideIsWhereTheBarWorksAndSavesItself) {
  StartBar("[Options]\npos=0100,0100\nShowRun=0\n[Items]\nNumItems=1\n" +
           RecordKeys(0, "One", "/bin/true"));
  const RECT before = WindowRectOf(BarHwnd());
  const RECT moved{300, 250, 300 + before.right - before.left, 250 + before.bottom - before.top};
  Display().MoveFromOutside(BarHwnd(), moved);
  Pump();
  EXPECT_EQ(WindowRectOf(BarHwnd()).left, 300);
  EXPECT_EQ(WindowRectOf(ButtonHwnd(0)).top, 250 + 12);

  const POINT at{moved.left + 20, moved.top + 30};
  RECT popup{};
  Script({[&](HWND menu) {
    GetWindowRect(menu, &popup);
    Key(VK_ESCAPE);
  }});
  Click(at, VK_RBUTTON);
  Pump();
  EXPECT_TRUE(ScriptDone()) << "a right click at the new place opens the menu";
  EXPECT_EQ(popup.left, at.x);
  EXPECT_EQ(popup.top, at.y);

  SendMessage(BarHwnd(), WM_CLOSE, 0, 0);
  EXPECT_EQ(Bar().BarRect.left, 300);
  EXPECT_NE(SettingsText().find("pos=0300,0250"), std::string::npos);
}

TEST_F(BarSettingsTest, SavingAndLoadingGiveBackEveryFourCharacterCoordinate) {
  StartBar();
  const struct {
    int x;
    int y;
    std::string pos;
  } cases[] = {{-999, 9999, "-999,9999"},
               {12, 5, "0012,0005"},
               {-10, 0, "-010,0000"},
               {0, -999, "0000,-999"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pos);
    SetWindowPos(BarHwnd(), 0, c.x, c.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Bar().SaveSettings();
    EXPECT_NE(SettingsText().find("pos=" + c.pos + "\n"), std::string::npos);
    Bar().LoadSettings();
    EXPECT_EQ(Bar().BarRect.left, c.x);
    EXPECT_EQ(Bar().BarRect.top, c.y);
  }
}

// The bar reads its settings key by key: the file is read once for all of them, and looked
// at once at most before (whether a file known from before changed).
TEST_F(BarSettingsTest, LoadingTheSettingsReadsTheFileOnce) {
  std::string settings = "[Options]\npos=0010,0020\nColumns=4\n[Items]\nNumItems=24\n";
  for (int i = 0; i < 24; ++i) settings += RecordKeys(i, "B" + std::to_string(i), "XTERM");
  WriteSettings(settings);
  w16::ProfileCache& cache = w16::ProfileCache::Instance();
  cache.TrustWithinMessages(true);  // as the program's run has it
  const w16::ProfileCache::Statistics before = cache.Counts();
  StartBarBeforeLoop("");
  const w16::ProfileCache::Statistics after = cache.Counts();
  cache.TrustWithinMessages(false);
  EXPECT_EQ(ButtonTable.count, 24);
  EXPECT_EQ(after.reads - before.reads, 1u);
  EXPECT_LE(after.checks - before.checks, 1u) << "one look whether a file known before changed";
}

TEST_F(BarSettingsTest, ColumnsOutsideOneTo24LoadAsOne) {
  for (const char* columns : {"0", "25", "-3", "x"}) {
    SCOPED_TRACE(columns);
    SetUp();
    StartBar(std::string("[Options]\nColumns=") + columns + "\n");
    EXPECT_EQ(BarOptions.Columns, 1);
    SendMessage(BarHwnd(), WM_CLOSE, 0, 0);
    EXPECT_NE(SettingsText().find("Columns=1\n"), std::string::npos);
    TearDown();
  }
}

TEST_F(BarSettingsTest, WritesEveryKeyInTheFileOwnOrderAndKeepsOtherSections) {
  StartBar(
      "[Mine]\nkeep=1\n[Options]\npos=0100,0050\nColumns=3\nOnTop=1\nConfirmExit=0\n"
      "Confirm=0\nShowRun=0\nStale=1\n[Items]\nNumItems=2\n" +
      RecordKeys(0, "Notepad", "NOTEPAD.EXE README.TXT", "C:\\ICONS\\PAD.ICO", "C:\\DOCS", 1, 2) +
      RecordKeys(1, "Shell", "XTERM"));
  SendMessage(BarHwnd(), WM_CLOSE, 0, 0);
  // Blank lines between sections are the profile writer's business.
  std::string text = SettingsText();
  for (size_t blank; (blank = text.find("\n\n")) != std::string::npos;) text.erase(blank, 1);
  EXPECT_EQ(text,
            "[Mine]\nkeep=1\n"
            "[Options]\npos=0100,0050\nOnTop=1\nConfirmExit=0\nConfirm=0\nShowRun=0\nColumns=3\n"
            "[Items]\nNumItems=2\n"
            "caption0=Notepad\ncmdline0=NOTEPAD.EXE README.TXT\niconfile0=C:\\ICONS\\PAD.ICO\n"
            "workdir0=C:\\DOCS\nrunmin0=1\niconidx0=2\n"
            "caption1=Shell\ncmdline1=XTERM\niconfile1=XTERM\nworkdir1=\nrunmin1=0\niconidx1=0\n");
}

TEST_F(BarSettingsTest, AnEmptyIconFileIsTheWholeCommandLine) {
  StartBar("[Items]\nNumItems=1\n" + RecordKeys(0, "Pad", "NOTEPAD.EXE A.TXT"));
  EXPECT_STREQ(ButtonTable.records[0].iconfile, "NOTEPAD.EXE A.TXT");
  EXPECT_NE(ButtonTable.records[0].hicon, 0);
  // An icon file emptied in memory is written empty and taken from the command line after.
  ButtonTable.records[0].iconfile[0] = '\0';
  Bar().SaveSettings();
  EXPECT_NE(SettingsText().find("iconfile0=\n"), std::string::npos);
  EXPECT_STREQ(ButtonTable.records[0].iconfile, "NOTEPAD.EXE A.TXT");
}

// The icons are the slow part of the start: the bar is on the screen before they load, and
// they are in place before anything is painted.
TEST_F(BarSettingsTest, TheIconsLoadAfterTheBarShowsAndBeforeItsFirstPaint) {
  StartBarBeforeLoop("[Items]\nNumItems=2\n" + RecordKeys(0, "One", "ONE.EXE") +
                     RecordKeys(1, "Two", "PROGMAN.EXE", "PROGMAN.EXE", "", 0, 3));
  EXPECT_TRUE(IsWindowVisible(BarHwnd()));
  EXPECT_EQ(ButtonTable.records[0].hicon, 0);
  EXPECT_EQ(ButtonTable.records[1].hicon, 0);

  bool iconsLoaded = false;
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_PAINT) {
      EXPECT_TRUE(iconsLoaded) << "painted before the icons loaded";
      break;
    }
    if (msg.message == WM_LOADBUTTONICONS) iconsLoaded = true;
    DispatchMessage(&msg);
  }
  EXPECT_TRUE(iconsLoaded);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(ButtonTable.records[i].hicon, 0);
    EXPECT_EQ(Bar().Buttons[i]->Icon, ButtonTable.records[i].hicon);
  }
}

TEST_F(BarSettingsTest, QuotedCommandLinesComeBackAsWritten) {
  const struct {
    std::string written;  // in the file
    const char* read;     // in the record
  } cases[] = {
      // Read as Windows reads it, a surrounding pair stripped; read the same and written
      // the same after a save.
      {"\"/opt/my app/run\" \"x\"", "/opt/my app/run\" \"x"},
      {"\"C:\\My Apps\\tool.sh\" -v", "\"C:\\My Apps\\tool.sh\" -v"},
      {"C:\\My Apps\\tool.sh -v", "C:\\My Apps\\tool.sh -v"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.written);
    SetUp();
    StartBar("[Items]\nNumItems=1\n" + RecordKeys(0, "Tool", c.written));
    EXPECT_STREQ(ButtonTable.records[0].cmdline, c.read);
    Bar().SaveSettings();
    EXPECT_NE(SettingsText().find("\ncmdline0=" + c.written + "\n"), std::string::npos)
        << "the line as written stays: " << SettingsText();
    TearDown();
    SetUp();
    StartBar();
    EXPECT_STREQ(ButtonTable.records[0].cmdline, c.read) << "after a save";
    TearDown();
  }
  // A quoted command line set in the program is saved so that it reads back whole.
  StartBar("[Items]\nNumItems=1\n" + RecordKeys(0, "Tool", "x"));
  std::strcpy(ButtonTable.records[0].cmdline, "\"/opt/my app/run\" \"x\"");
  Bar().SaveSettings();
  TearDown();
  SetUp();
  StartBar();
  EXPECT_STREQ(ButtonTable.records[0].cmdline, "\"/opt/my app/run\" \"x\"");
}

TEST_F(BarSettingsTest, AShrunkTableLeavesNoKeysOfItsFormerRecords) {
  std::string records;
  for (int i = 0; i < 5; ++i) records += RecordKeys(i, "R" + std::to_string(i), "X");
  StartBar("[Options]\nConfirm=0\n[Items]\nNumItems=5\n" + records);
  ASSERT_TRUE(DeleteButton(BarHwnd(), 4));
  ASSERT_TRUE(DeleteButton(BarHwnd(), 0));
  Bar().SaveSettings();
  const std::string text = SettingsText();
  EXPECT_NE(text.find("NumItems=3\n"), std::string::npos);
  EXPECT_NE(text.find("caption2=R3\n"), std::string::npos);
  for (const char* gone : {"caption3", "cmdline3", "iconidx3", "caption4", "runmin4"})
    EXPECT_EQ(text.find(gone), std::string::npos) << gone;
}

TEST_F(BarSettingsTest, LoadsAtMost24RecordsAndNoneForANegativeCount) {
  std::string records;
  for (int i = 0; i < 30; ++i) records += RecordKeys(i, "R" + std::to_string(i), "X");
  const struct {
    const char* count;
    int loaded;
  } cases[] = {{"30", 24}, {"-3", 0}, {"24", 24}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    SetUp();
    StartBar(std::string("[Items]\nNumItems=") + c.count + "\n" + records);
    EXPECT_EQ(ButtonTable.count, c.loaded);
    if (c.loaded) {
      EXPECT_STREQ(ButtonTable.records[c.loaded - 1].caption, "R23");
    }
    TearDown();
  }
}

TEST_F(BarSettingsTest, CutsTextsToTheirFields) {
  const std::string caption(50, 'c'), cmdline(200, 'm');
  StartBar("[Items]\nNumItems=1\n" + RecordKeys(0, caption, cmdline, "", cmdline));
  EXPECT_EQ(std::string(ButtonTable.records[0].caption), caption.substr(0, 40));
  EXPECT_EQ(std::string(ButtonTable.records[0].cmdline), cmdline.substr(0, 128));
  EXPECT_EQ(std::string(ButtonTable.records[0].workdir), cmdline.substr(0, 128));
}

// A save that fails is shown in a box titled "Pelmora" that names the file and the reason:
// once while the user goes on changing the bar, and again when the bar closes.
TEST_F(BarSettingsTest, AFailedSaveIsShownOnceWhileChangingAndAgainOnClose) {
  // Where the file should be stands a directory, which no user may replace.
  const std::string settings = w16::WindowsDirectory() + "/PELMORA.INI";
  std::filesystem::create_directories(settings);
  // The directory goes when the test ends, so the next test's start can save again.
  struct RemoveDirectory {
    const std::string& path;
    ~RemoveDirectory() { std::filesystem::remove(path); }
  } removeDirectory{settings};
  StartBar();
  std::vector<std::string> shown;
  auto answer = [&shown](HWND box) {
    char title[32] = "";
    GetWindowText(box, title, sizeof title);
    shown.push_back(title);
    Key(VK_RETURN);
  };
  Script({answer, answer});
  Bar().AddButton("One", "W16-NONE", "", 0, "", 0);
  Bar().SettingsChanged();
  Bar().AddButton("Two", "W16-NONE", "", 0, "", 0);
  Bar().SettingsChanged();
  ASSERT_EQ(shown.size(), 1u) << "not at every change";
  SendMessage(BarHwnd(), WM_CLOSE, 0, 0);
  ASSERT_EQ(shown.size(), 2u) << "and again on close";
  EXPECT_EQ(shown, (std::vector<std::string>{"Pelmora", "Pelmora"}));
  // What the box says after its first line: the file and the reason.
  char reason[300];
  GetProfileError(reason, sizeof reason);
  EXPECT_EQ(std::string(reason), settings + ": it is not a regular file");
}

}  // namespace
}  // namespace bar_test
