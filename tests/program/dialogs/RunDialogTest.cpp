// The Run dialog, opened from the bar's context menu: OK only with a command line, what runs
// (as typed, or a document through its association), minimized or not, Browse and its
// failures, and the keyboard.
#include "dialogs/TRunDialog.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

#include <w16/hooks.h>
#include <w16/unixpaths.h>
#include "framework/TApplication.h"
#include "program/bar/BarFixture.h"
#include "res/resource.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/UserTestKit.h"

namespace bar_test {
namespace {

namespace fs = std::filesystem;
using testkit::ItemText;
using testkit::Type;

const std::string kReportArgs = std::string(TEST_HELPER_DIR) + "/report_args";

void Alt(char mnemonic) {
  Display().KeyDown(VK_MENU);
  Display().TypeKey(std::toupper(mnemonic));
  Display().KeyUp(VK_MENU);
}

bool OkEnabled(HWND dialog) {
  return IsWindowEnabled(GetDlgItem(dialog, IDOK));
}

// The Run dialog with the idle turns of the loops it owns (the Open dialog, its message
// boxes) handed to the bar, whose script answers them.
class TScriptedRunDialog : public TRunDialog {
 public:
  using TRunDialog::TRunDialog;

 protected:
  void WMEnterIdle(TMessage& msg) {
    SendMessage(Parent->HWindow, WM_ENTERIDLE, msg.WParam, msg.LParam);
  }
  DECLARE_RESPONSES(TScriptedRunDialog);
};

// clang-format off
DEFINE_RESPONSES(TScriptedRunDialog, TRunDialog, ON_MESSAGE(WM_ENTERIDLE, WMEnterIdle));
// clang-format on

// What ran (report_args tells its arguments), how it was shown, and the boxes shown.
class RunDialogTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    setenv("W16_REPORT_FILE", report_.c_str(), 1);
    w16::SetProgramStartedHook([this](pid_t, UINT cmdShow) { shown_.push_back(cmdShow); });
    w16::SetMessageBoxHook([this](LPCSTR text, LPCSTR caption, UINT type) {
      boxes_.push_back(std::string(caption) + ": " + text +
                       ((type & MB_ICONMASK) == MB_ICONSTOP ? " (stop)" : ""));
    });
    // Documents of the type .pmd open with report_args, as WIN.INI associates them.
    WriteProfileString("Extensions", "pmd", (kReportArgs + " ^.pmd").c_str());
    StartBar();
  }
  void TearDown() override {
    WriteProfileString("Extensions", "pmd", nullptr);
    w16::SetMessageBoxHook({});
    w16::SetProgramStartedHook({});
    fs::current_path(kept_.empty() ? fs::temp_directory_path() : kept_);
    BarTest::TearDown();
  }

  void RunFromTheMenu(std::vector<Step> steps) {
    Script(std::move(steps));
    SendMessage(BarHwnd(), WM_COMMAND, IDM_RUN, 0);
    EXPECT_TRUE(ScriptDone());
  }
  void RunScripted(std::vector<Step> steps) {
    Script(std::move(steps));
    Bar().GetApplication()->ExecDialog(new TScriptedRunDialog(&Bar(), "RUN"));
    EXPECT_TRUE(ScriptDone());
  }
  std::vector<std::string> Ran() { return ReadChildReport(report_).Arguments(); }

  TempDir dir_;
  const std::string report_ = dir_ / "report";
  // The directory to go back to; empty when an earlier test removed it.
  const fs::path kept_ = [] {
    std::error_code error;
    return fs::current_path(error);
  }();
  std::vector<UINT> shown_;
  std::vector<std::string> boxes_;
};

TEST_F(RunDialogTest, OkIsEnabledOnlyWhileThereIsACommandLine) {
  RunFromTheMenu({[](HWND dialog) {
                    EXPECT_FALSE(OkEnabled(dialog));
                    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_RUNLINE));
                    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_RUNMINIMIZED, BM_GETCHECK, 0, 0), 0);
                    Type("x");
                  },
                  [](HWND dialog) {
                    EXPECT_TRUE(OkEnabled(dialog));
                    Alt('m');  // checks the box and takes the focus there
                    Alt('c');  // back to the field
                    Display().TypeKey(VK_BACK, "\b");
                  },
                  [](HWND dialog) {
                    EXPECT_EQ(SendDlgItemMessage(dialog, IDC_RUNMINIMIZED, BM_GETCHECK, 0, 0), 1);
                    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDC_RUNLINE));
                    EXPECT_FALSE(OkEnabled(dialog));
                    bar_test::Key(VK_RETURN);  // refused while OK is disabled
                    bar_test::Key(VK_ESCAPE);
                  }});
  EXPECT_TRUE(shown_.empty());
}

struct RunCase {
  std::string name;
  std::function<std::string(const TempDir& dir)> typed;
  bool minimized;
  std::function<std::vector<std::string>(const TempDir& dir)> arguments;
};

class RunDialogRuns : public RunDialogTest, public testing::WithParamInterface<RunCase> {};

// Makes an executable file.
void Program(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
  fs::permissions(path, fs::perms::owner_all);
}

TEST_P(RunDialogRuns, WhatIsTypedRunsWithItsCaseKept) {
  const RunCase& c = GetParam();
  fs::create_symlink(kReportArgs, dir_ / "Report_Args");
  std::ofstream(dir_ / "Notes.pmd") << "a document";
  Program(dir_ / "Tool.pmd", "#!/bin/sh\nexec '" + kReportArgs + "' script \"$@\"\n");
  const std::string typed = c.typed(dir_);
  RunFromTheMenu({[&](HWND) {
    Type(typed);
    if (c.minimized) Alt('m');
    bar_test::Key(VK_RETURN);
  }});
  EXPECT_EQ(Ran(), c.arguments(dir_));
  EXPECT_EQ(shown_, (std::vector<UINT>{UINT(c.minimized ? SW_SHOWMINIMIZED : SW_SHOW)}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunDialogRuns,
    testing::Values(
        RunCase{"AProgramWithArguments",
                [](const TempDir& d) { return d / "Report_Args Alpha beta"; }, false,
                [](const TempDir&) {
                  return std::vector<std::string>{"Alpha", "beta"};
                }},
        RunCase{"Minimized", [](const TempDir& d) { return d / "Report_Args Low"; }, true,
                [](const TempDir&) { return std::vector<std::string>{"Low"}; }},
        RunCase{"ADocumentThroughItsAssociation", [](const TempDir& d) { return d / "Notes.pmd"; },
                false, [](const TempDir& d) { return std::vector<std::string>{d / "Notes.pmd"}; }},
        // A script is a program whatever its name says: it runs itself.
        RunCase{"AScriptNamedLikeADocument", [](const TempDir& d) { return d / "Tool.pmd x"; },
                false,
                [](const TempDir&) {
                  return std::vector<std::string>{"script", "x"};
                }},
        RunCase{"AScriptAlone", [](const TempDir& d) { return d / "Tool.pmd"; }, false,
                [](const TempDir&) { return std::vector<std::string>{"script"}; }},
        // Names outside ASCII, typed as the input method types them, run as they are.
        RunCase{"AnAccentedPath",
                [](const TempDir& d) {
                  fs::create_directories(d / "Caf\xC3\xA9");
                  Program(d / "Caf\xC3\xA9/men\xC3\xBC.sh",
                          "#!/bin/sh\nexec '" + kReportArgs + "' accented \"$@\"\n");
                  return d / "Caf\xC3\xA9/men\xC3\xBC.sh";
                },
                false, [](const TempDir&) { return std::vector<std::string>{"accented"}; }},
        RunCase{"ACyrillicProgramWithACyrillicArgument",
                [](const TempDir& d) {
                  fs::create_directories(d / "\xD0\x94\xD0\xBE\xD0\xBA");
                  fs::create_symlink(kReportArgs, d / "\xD0\x94\xD0\xBE\xD0\xBA/\xD0\xB8");
                  return d / "\xD0\x94\xD0\xBE\xD0\xBA/\xD0\xB8 \xD0\xB6\xE6\xA1\x8C";
                },
                false,
                [](const TempDir&) { return std::vector<std::string>{"\xD0\xB6\xE6\xA1\x8C"}; }},
        // The whole text is looked up as one name: no file has it, so it runs as typed.
        RunCase{"AProgramAndADocument",
                [](const TempDir& d) { return d / "Report_Args Notes.pmd"; }, false,
                [](const TempDir&) { return std::vector<std::string>{"Notes.pmd"}; }}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// A command that does not start is shown in a box owned by the dialog, which stays open
// with the text as typed; the mended text then runs.
TEST_F(RunDialogTest, ACommandThatDoesNotStartIsShownAndTheDialogStaysOpen) {
  std::ofstream(dir_ / "noexec.sh") << "#!/bin/sh\nexit 0\n";
  const struct {
    std::string typed;
    std::string reason;
  } cases[] = {
      {"no-such-program-anywhere", "The program was not found."},
      {dir_ / "noexec.sh", "Permission was denied."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    boxes_.clear();
    HWND dialog = 0, owner = 0;
    RunScripted({[&](HWND d) {
                   dialog = d;
                   Type(c.typed);
                   bar_test::Key(VK_RETURN);
                 },
                 [&](HWND box) {
                   owner = GetWindow(box, GW_OWNER);
                   bar_test::Key(VK_RETURN);
                 },
                 [&](HWND d) {
                   EXPECT_EQ(d, dialog) << "the dialog stays open";
                   EXPECT_EQ(ItemText(d, IDC_RUNLINE), c.typed);
                   EXPECT_EQ(GetFocus(), GetDlgItem(d, IDC_RUNLINE));
                   SetDlgItemText(d, IDC_RUNLINE, (kReportArgs + " mended").c_str());
                   bar_test::Key(VK_RETURN);
                 }});
    EXPECT_EQ(owner, dialog);
    EXPECT_EQ(boxes_, (std::vector<std::string>{"Pelmora: Cannot start \"" + c.typed + "\".\n\n" +
                                                c.reason}));
    EXPECT_EQ(Ran(), (std::vector<std::string>{"mended"}));
    fs::remove(report_);
  }
}

TEST_F(RunDialogTest, TheAssociatedCommandIsCutTo256Characters) {
  const std::string document = dir_ / (std::string(200, 'd') + ".pmd");
  std::ofstream(document) << "a document";
  char program[256] = "";
  ASSERT_GT(UINT(FindExecutable(document.c_str(), "", program)), 32u);
  const std::string command = std::string(program) + " " + document;
  ASSERT_GT(command.size(), 256u);
  RunFromTheMenu({[&](HWND) {
    Type(document);
    bar_test::Key(VK_RETURN);
  }});
  // The cut document name names no file: it is passed on as it stands.
  const std::string cut = command.substr(0, 256);
  EXPECT_EQ(Ran(), (std::vector<std::string>{cut.substr(std::string(program).size() + 1)}));
}

TEST_F(RunDialogTest, CancelAndEscRunNothing) {
  RunFromTheMenu({[](HWND) {
    Type("x");
    bar_test::Key(VK_ESCAPE);
  }});
  RunFromTheMenu({[](HWND dialog) {
    Type("x");
    ClickInLoop(CenterOf(GetDlgItem(dialog, IDCANCEL)));
  }});
  EXPECT_TRUE(shown_.empty());
}

TEST_F(RunDialogTest, BrowsePutsTheChosenFileIntoTheFieldAndEnablesOk) {
  fs::current_path(dir_.Path());
  fs::create_symlink(kReportArgs, dir_ / "tool.exe");
  RunScripted({[](HWND dialog) {
                 EXPECT_FALSE(OkEnabled(dialog));
                 Alt('b');
               },
               [](HWND) {  // the Open dialog, in the current directory
                 Type("tool.exe");
                 bar_test::Key(VK_RETURN);
               },
               [&](HWND dialog) {
                 EXPECT_EQ(ItemText(dialog, IDC_RUNLINE), w16::DosPathFromUnix(dir_ / "tool.exe"));
                 EXPECT_TRUE(OkEnabled(dialog));
                 bar_test::Key(VK_RETURN);
               }});
  EXPECT_EQ(shown_, (std::vector<UINT>{SW_SHOW}));
  EXPECT_EQ(ReadChildReport(report_).Value("cwd"), dir_.Path().string());
}

// A file whose path does not fit the dialog's buffer is a real failure, shown; a cancel
// shows nothing. Either way the field keeps what was typed.
TEST_F(RunDialogTest, BrowseShowsTheOpenDialogsFailureButNotACancel) {
  struct Case {
    std::string name;
    std::string chosen;  // typed in the Open dialog; empty: cancelled
    std::vector<std::string> boxes;
  };
  fs::path deep = dir_.Path();
  for (char c : {'a', 'b', 'c'}) deep /= std::string(90, c);
  fs::create_directories(deep);
  std::ofstream(deep / "long.exe") << "x";
  fs::current_path(deep);
  const std::vector<Case> cases = {
      {"BufferTooSmall", "long.exe", {"WARNING: GetOpenFileName returned Error #12291 (stop)"}},
      {"Cancelled", "", {}},
  };
  for (const Case& c : cases) {
    boxes_.clear();
    std::vector<Step> steps = {[](HWND) {
                                 Type("typed");
                                 Alt('b');
                               },
                               [&](HWND) {
                                 if (c.chosen.empty()) {
                                   bar_test::Key(VK_ESCAPE);
                                 } else {
                                   Type(c.chosen);
                                   bar_test::Key(VK_RETURN);
                                 }
                               }};
    if (!c.boxes.empty()) steps.push_back([](HWND) { bar_test::Key(VK_RETURN); });
    steps.push_back([&](HWND dialog) {
      EXPECT_EQ(ItemText(dialog, IDC_RUNLINE), "typed") << c.name;
      EXPECT_TRUE(OkEnabled(dialog)) << c.name;
      bar_test::Key(VK_ESCAPE);
    });
    RunScripted(std::move(steps));
    EXPECT_EQ(boxes_, c.boxes) << c.name;
  }
  EXPECT_TRUE(shown_.empty());
}

}  // namespace
}  // namespace bar_test
