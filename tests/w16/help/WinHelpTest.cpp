// WinHelp and its help window: opening at the contents or a context, one window per file
// shared by its applications, the errors, and reading a topic with the mouse and keys.
#include <w16/windows.h>

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include <w16/headless.h>
#include <w16/surface.h>
#include "help/HelpViewer.h"
#include "kernel/DosPath.h"
#include "kernel/ProgramName.h"
#include "support/ControlsTestSupport.h"
#include "support/TempDir.h"
#include "support/UserTestKit.h"

namespace {

using controls_test::Click;
using controls_test::Key;
using controls_test::Pump;
using controls_test::ScriptedOwner;
using w16::HelpViewer;

constexpr char kHelpText[] =
    ".title Test Help\n"
    ".contents INDEX\n"
    ".context 1 ONE\n"
    ".context 2 TWO\n"
    ".context 3 THREE\n"
    ".context 4 LONG\n"
    ".topic ONE First\nThe first topic.\n"
    ".topic INDEX Contents\nAll topics.\n"
    ".topic TWO Second\nThe second topic.\n"
    ".topic THREE Third\nThe third topic.\n";

// A topic far longer than the window: sixty numbered paragraphs.
std::string LongTopic() {
  std::string text = ".topic LONG Long\n";
  for (int i = 0; i < 60; ++i) text += "Paragraph " + std::to_string(i) + " of the long topic.\n\n";
  return text;
}

std::string WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// The help file TEST.HLP, written in lower case into the Windows directory.
std::string WriteTestHelp(const std::string& text = std::string(kHelpText) + LongTopic()) {
  return WriteFile(w16::WindowsDirectory() + "/test.hlp", text);
}

HelpViewer* ViewerOf(const std::string& path) {
  return HelpViewer::ForFile(std::filesystem::canonical(path).string());
}

std::string TitleOfCurrent(const HelpViewer* viewer) {
  return viewer->File().Topics()[viewer->CurrentTopic()].title;
}

POINT ScreenPoint(HWND hwnd, POINT client) {
  ClientToScreen(hwnd, &client);
  return client;
}

POINT Middle(const RECT& rect) {
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Every test ends with its help windows closed, as a program does when it quits help, so
// no viewer outlives the window system at exit.
class WinHelpTest : public testing::Test {
 protected:
  void TearDown() override {
    for (HWND hwnd = GetWindow(GetDesktopWindow(), GW_CHILD); hwnd;) {
      const HWND next = GetWindow(hwnd, GW_HWNDNEXT);
      char className[32] = "";
      GetClassName(hwnd, className, sizeof className);
      if (std::string(className) == "W16HelpViewer") DestroyWindow(hwnd);
      hwnd = next;
    }
  }
};

TEST_F(WinHelpTest, OpensAtTheContentsOrAContext) {
  const std::string path = WriteTestHelp();
  ScriptedOwner owner;
  struct Case {
    UINT command;
    DWORD data;
    std::string title;
    std::string message;
  };
  const std::vector<Case> cases = {
      {HELP_INDEX, 0, "Contents", ""},
      {HELP_CONTEXT, 1, "First", ""},
      {HELP_CONTEXT, 2, "Second", ""},
      {HELP_CONTEXT, 3, "Third", ""},
      {HELP_CONTEXT, 99, "Contents", "Topic not found (context 99)."},
      {HELP_CONTENTS, 7, "Contents", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.command) + "/" + std::to_string(c.data));
    EXPECT_TRUE(WinHelp(owner.Hwnd(), "TEST.HLP", c.command, c.data));
    Pump();
    HelpViewer* viewer = ViewerOf(path);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(TitleOfCurrent(viewer), c.title);
    EXPECT_EQ(viewer->Message(), c.message);
    EXPECT_TRUE(IsWindowVisible(viewer->Hwnd()));
    EXPECT_EQ(GetActiveWindow(), viewer->Hwnd());
  }
}

TEST_F(WinHelpTest, TheWindowIsSharedAndBroughtForward) {
  const std::string path = WriteTestHelp();
  ScriptedOwner owner;
  ASSERT_TRUE(WinHelp(owner.Hwnd(), "TEST.HLP", HELP_INDEX, 0));
  const HWND help = ViewerOf(path)->Hwnd();
  char caption[64] = "";
  GetWindowText(help, caption, sizeof caption);
  EXPECT_STREQ(caption, "Test Help");
  EXPECT_EQ(GetWindow(help, GW_OWNER), 0);  // usable while its owner is busy
  EXPECT_TRUE(GetWindowLong(help, GWL_STYLE) & WS_THICKFRAME);

  SetActiveWindow(owner.Hwnd());
  BringWindowToTop(owner.Hwnd());
  Pump();
  ASSERT_TRUE(WinHelp(owner.Hwnd(), "test.hlp", HELP_CONTEXT, 2));
  Pump();
  EXPECT_EQ(ViewerOf(path)->Hwnd(), help);
  EXPECT_EQ(GetActiveWindow(), help);
  EXPECT_EQ(w16::Headless()->Stacking().front(), help);

  ShowWindow(help, SW_MINIMIZE);
  ASSERT_TRUE(WinHelp(owner.Hwnd(), "TEST.HLP", HELP_INDEX, 0));
  EXPECT_FALSE(IsIconic(help));
}

TEST_F(WinHelpTest, QuitClosesWhenTheLastApplicationQuits) {
  const std::string path = WriteTestHelp();
  ScriptedOwner first(RECT{10, 10, 200, 200});
  ScriptedOwner second(RECT{300, 10, 500, 200});
  // A dialog of the first application asks for help; its main window quits for it.
  const HWND dialog = CreateWindow("ControlsTestOwner", "Dialog", WS_POPUP | WS_CAPTION, 20, 20,
                                   100, 80, first.Hwnd(), 0, 0, nullptr);
  ASSERT_TRUE(WinHelp(dialog, "TEST.HLP", HELP_CONTEXT, 1));
  ASSERT_TRUE(WinHelp(second.Hwnd(), "TEST.HLP", HELP_INDEX, 0));
  const HWND help = ViewerOf(path)->Hwnd();

  EXPECT_TRUE(WinHelp(first.Hwnd(), "TEST.HLP", HELP_QUIT, 0));
  EXPECT_TRUE(IsWindow(help));
  EXPECT_TRUE(WinHelp(second.Hwnd(), "TEST.HLP", HELP_QUIT, 0));
  EXPECT_FALSE(IsWindow(help));
  EXPECT_EQ(ViewerOf(path), nullptr);

  // Quitting without a help window opens nothing and asks nothing.
  EXPECT_TRUE(WinHelp(first.Hwnd(), "TEST.HLP", HELP_QUIT, 0));
  EXPECT_TRUE(WinHelp(first.Hwnd(), "MISSING.HLP", HELP_QUIT, 0));
  EXPECT_EQ(ViewerOf(path), nullptr);
  DestroyWindow(dialog);
}

TEST_F(WinHelpTest, AnApplicationThatIsGoneNoLongerKeepsTheWindow) {
  const std::string path = WriteTestHelp();
  ScriptedOwner staying;
  auto leaving = std::make_unique<ScriptedOwner>(RECT{300, 10, 500, 200});
  ASSERT_TRUE(WinHelp(leaving->Hwnd(), "TEST.HLP", HELP_INDEX, 0));
  ASSERT_TRUE(WinHelp(staying.Hwnd(), "TEST.HLP", HELP_INDEX, 0));
  const HWND help = ViewerOf(path)->Hwnd();
  leaving.reset();  // destroyed without HELP_QUIT
  EXPECT_TRUE(WinHelp(staying.Hwnd(), "TEST.HLP", HELP_QUIT, 0));
  EXPECT_FALSE(IsWindow(help));
}

TEST_F(WinHelpTest, AFileThatCannotBeOpenedIsReportedOnTheOwner) {
  WriteFile(w16::WindowsDirectory() + "/BROKEN.HLP", "no topic here\n");
  std::filesystem::create_directory(w16::WindowsDirectory() + "/FOLDER.HLP");
  for (const std::string file : {"MISSING.HLP", "FOLDER.HLP", "", "BROKEN.HLP"}) {
    SCOPED_TRACE(file);
    ScriptedOwner owner;
    std::string title;
    owner.Script({[&](HWND box) {
      char buffer[128] = "";
      GetWindowText(box, buffer, sizeof buffer);
      title = buffer;
      Key(VK_RETURN);
    }});
    EXPECT_FALSE(WinHelp(owner.Hwnd(), file.c_str(), HELP_INDEX, 0));
    EXPECT_TRUE(owner.ScriptDone());
    EXPECT_EQ(title, "Help");
    EXPECT_EQ(HelpViewer::All().size(), 0u);
  }
}

TEST_F(WinHelpTest, UnknownCommandsAreRefused) {
  WriteTestHelp();
  ScriptedOwner owner;
  EXPECT_FALSE(WinHelp(owner.Hwnd(), "TEST.HLP", 0x0101, 0));
  EXPECT_EQ(HelpViewer::All().size(), 0u);
}

TEST_F(WinHelpTest, FindsTheFileBesideTheProgramThenInstalledThenByName) {
  const std::string name = "W16HELPTEST" + std::to_string(getpid()) + ".HLP";
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe");
  const std::string besideProgram = program.parent_path().string() + "/" + name;
  // An installed program's data: PREFIX/share/NAME/ for PREFIX/bin/NAME.
  const std::filesystem::path dataDirectory =
      program.parent_path().parent_path() / "share" / program.filename();
  std::filesystem::create_directories(dataDirectory);
  const std::string installed = (dataDirectory / name).string();
  WriteFile(besideProgram, ".title Beside\n.topic A a\n");
  WriteFile(installed, ".title Installed\n.topic A a\n");
  WriteFile(w16::WindowsDirectory() + "/" + name, ".title Windows\n.topic A a\n");
  TempDir elsewhere;
  const std::string unixPath = WriteFile(elsewhere / "Other.hlp", ".title Other\n.topic A a\n");
  ScriptedOwner owner;
  auto captionAfter = [&](const std::string& file) {
    EXPECT_TRUE(WinHelp(owner.Hwnd(), file.c_str(), HELP_INDEX, 0)) << file;
    char caption[64] = "";
    if (HWND help = GetActiveWindow()) GetWindowText(help, caption, sizeof caption);
    WinHelp(owner.Hwnd(), file.c_str(), HELP_QUIT, 0);
    return std::string(caption);
  };
  EXPECT_EQ(captionAfter(w16::LowerCase(name)), "Beside");
  std::filesystem::remove(besideProgram);
  EXPECT_EQ(captionAfter(name), "Installed");
  std::filesystem::remove(installed);
  EXPECT_EQ(captionAfter(name), "Windows");
  EXPECT_EQ(captionAfter(w16::DosPathFromUnix(unixPath)), "Other");
  EXPECT_EQ(captionAfter(unixPath), "Other");
}

TEST_F(WinHelpTest, ChoosingATopicByMouseAndKeyboard) {
  const std::string path = WriteTestHelp();
  ScriptedOwner owner;
  ASSERT_TRUE(WinHelp(owner.Hwnd(), "TEST.HLP", HELP_CONTEXT, 4));
  Pump();
  HelpViewer* viewer = ViewerOf(path);
  ASSERT_EQ(TitleOfCurrent(viewer), "Long");
  Key(VK_END);
  Pump();
  for (size_t topic : {2u, 0u, 3u}) {
    Click(ScreenPoint(viewer->Hwnd(), Middle(viewer->TopicEntryRect(topic))));
    Pump();
    EXPECT_EQ(viewer->CurrentTopic(), topic);
    EXPECT_EQ(viewer->TextScroll().Pos(), 0);  // a new topic starts at its top
  }
  // Tab and Shift+Tab go through the list, stopping at its ends.
  struct Step {
    bool shift;
    size_t topic;
  };
  for (const Step& step : {Step{false, 4}, Step{false, 4}, Step{true, 3}, Step{true, 2}}) {
    if (step.shift) controls_test::KeyDown(VK_SHIFT);
    Key(VK_TAB);
    if (step.shift) controls_test::KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(viewer->CurrentTopic(), step.topic);
  }
  Click(ScreenPoint(viewer->Hwnd(), Middle(viewer->TopicEntryRect(3))));
  // Below the last entry nothing changes.
  const RECT last = viewer->TopicEntryRect(viewer->File().Topics().size() - 1);
  Click(ScreenPoint(viewer->Hwnd(), POINT{last.left + 5, last.bottom + 10}));
  Pump();
  EXPECT_EQ(viewer->CurrentTopic(), 3u);
}

TEST_F(WinHelpTest, ALongTopicScrollsByKeysAndScrollBar) {
  const std::string path = WriteTestHelp();
  ScriptedOwner owner;
  ASSERT_TRUE(WinHelp(owner.Hwnd(), "TEST.HLP", HELP_CONTEXT, 4));
  Pump();
  HelpViewer* viewer = ViewerOf(path);
  const w16::HelpScrollBar& bar = viewer->TextScroll();
  ASSERT_TRUE(bar.Visible());
  ASSERT_GT(bar.MaxPos(), bar.Page());

  Key(VK_DOWN);
  Pump();
  const int line = bar.Pos();
  EXPECT_GT(line, 0);
  Key(VK_UP);
  Pump();
  EXPECT_EQ(bar.Pos(), 0);
  Key(VK_NEXT);
  Pump();
  EXPECT_EQ(bar.Pos(), bar.Page() - line);  // a page keeps one line of the last one
  Key(VK_PRIOR);
  Key(VK_PRIOR);
  Pump();
  EXPECT_EQ(bar.Pos(), 0);
  Key(VK_END);
  Pump();
  EXPECT_EQ(bar.Pos(), bar.MaxPos());
  Key(VK_DOWN);
  Pump();
  EXPECT_EQ(bar.Pos(), bar.MaxPos());
  Key(VK_HOME);
  Pump();
  EXPECT_EQ(bar.Pos(), 0);

  // The scroll bar: the lower arrow, the track below the thumb, the thumb dragged to the end.
  const RECT rect = bar.Rect();
  const HWND hwnd = viewer->Hwnd();
  Click(ScreenPoint(hwnd, POINT{(rect.left + rect.right) / 2, rect.bottom - 3}));
  Pump();
  EXPECT_EQ(bar.Pos(), line);
  Click(ScreenPoint(
      hwnd, POINT{(rect.left + rect.right) / 2, rect.bottom - GetSystemMetrics(SM_CYVSCROLL) - 3}));
  Pump();
  EXPECT_EQ(bar.Pos(), line + bar.Page() - line);
  Key(VK_HOME);
  Pump();
  const POINT thumb = ScreenPoint(
      hwnd, POINT{(rect.left + rect.right) / 2, rect.top + GetSystemMetrics(SM_CYVSCROLL) + 3});
  controls_test::MouseDown(thumb);
  controls_test::MouseMove(POINT{thumb.x, thumb.y + 2000});
  controls_test::MouseUp(POINT{thumb.x, thumb.y + 2000});
  Pump();
  EXPECT_EQ(bar.Pos(), bar.MaxPos());
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(WinHelpTest, DrawsWhiteTextPanesAndAGreyMessageLine) {
  const std::string path = WriteTestHelp();
  ScriptedOwner owner;
  ASSERT_TRUE(WinHelp(owner.Hwnd(), "TEST.HLP", HELP_CONTEXT, 99));
  Pump();
  HelpViewer* viewer = ViewerOf(path);
  const HWND hwnd = viewer->Hwnd();
  const w16::Surface shot = w16::Headless()->WindowShot(hwnd);
  TempDir directory;
  EXPECT_TRUE(w16::WritePng(shot, directory / "help.png"));
  // Client points in window-surface coordinates.
  RECT frame;
  GetWindowRect(hwnd, &frame);
  auto pixel = [&](POINT client) {
    ClientToScreen(hwnd, &client);
    return shot.Pixel(client.x - frame.left, client.y - frame.top);
  };
  RECT client;
  GetClientRect(hwnd, &client);
  const uint32_t window = testkit::Argb(GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(pixel(POINT{client.right - 30, client.bottom / 2}), window);  // text pane
  EXPECT_EQ(pixel(POINT{3, client.bottom / 2}), window);                  // topic list
  EXPECT_EQ(pixel(POINT{client.right - 3, client.bottom - 2}),
            testkit::Argb(GetSysColor(COLOR_BTNFACE)));
  // The selected entry of the list shows in the highlight colour.
  const RECT entry = viewer->TopicEntryRect(viewer->CurrentTopic());
  EXPECT_EQ(pixel(POINT{entry.right - 2, entry.top + 1}),
            testkit::Argb(GetSysColor(COLOR_HIGHLIGHT)));
}

}  // namespace
