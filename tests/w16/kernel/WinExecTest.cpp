#include <w16/kernel/task.h>

#include <w16/hooks.h>
#include "kernel/DosPath.h"
#include "kernel/ProcessHandle.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr UINT kShow = 5;
constexpr UINT kShowMinimized = 2;
const std::string kHelper = std::string(TEST_HELPER_DIR) + "/report_args";

// Runs each test in a fresh current directory with the helper's report going to a file
// there, and remembers every program WinExec starts.
class WinExecTest : public testing::Test {
 protected:
  void SetUp() override {
    oldCwd_ = fs::current_path();
    fs::create_directories(Work());
    fs::current_path(Work());
    setenv("W16_REPORT_FILE", ReportFile().c_str(), 1);
    unsetenv("W16_WAIT_FOR_FILE");
    w16::SetProgramStartedHook([this](pid_t pid, UINT show) { started_.push_back({pid, show}); });
  }

  void TearDown() override {
    w16::SetProgramStartedHook({});
    Release();
    fs::current_path(oldCwd_);
    unsetenv("W16_REPORT_FILE");
    unsetenv("W16_WAIT_FOR_FILE");
  }

  fs::path Work() const { return root_.Path() / "work dir"; }
  std::string ReportFile() const { return root_ / "report"; }
  std::string QuitFile() const { return root_ / "quit"; }

  // Started programs run until Release().
  void KeepRunning() { setenv("W16_WAIT_FOR_FILE", QuitFile().c_str(), 1); }
  void Release() { std::ofstream(QuitFile()).flush(); }

  // Starts the helper with the argument text and returns what it was given.
  std::vector<std::string> ArgumentsGiven(const std::string& argumentText) {
    fs::remove(ReportFile());
    const UINT result = WinExec((kHelper + " " + argumentText).c_str(), kShow);
    EXPECT_GT(result, 31u) << argumentText;
    return ReadChildReport(ReportFile()).Arguments();
  }

  struct Started {
    pid_t pid;
    UINT show;
  };
  TempDir root_;
  fs::path oldCwd_;
  std::vector<Started> started_;
};

TEST_F(WinExecTest, StartsProgramDetachedInTheCurrentDirectory) {
  // A descriptor we leave inheritable must not reach the child.
  const int leaked = open("/dev/zero", O_RDONLY);
  ASSERT_GE(leaked, 3);
  const UINT result = WinExec((kHelper + " first second").c_str(), kShowMinimized);
  close(leaked);

  ASSERT_GT(result, 31u);
  ASSERT_EQ(started_.size(), 1u);
  EXPECT_EQ(started_[0].show, kShowMinimized);
  EXPECT_EQ(result, w16::HandleFromPid(started_[0].pid));
  const ChildReport report = ReadChildReport(ReportFile());
  EXPECT_EQ(report.Value("cwd"), Work().string());
  EXPECT_EQ(report.Arguments(), (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(report.Value("session-leader"), "1");
  EXPECT_EQ(report.Value("fds"), "0 1 2");
  for (const char* stream : {"stdin", "stdout", "stderr"}) {
    EXPECT_EQ(report.Value(stream), "/dev/null") << stream;
  }
}

TEST_F(WinExecTest, EndedProgramLeavesNoZombie) {
  KeepRunning();
  ASSERT_GT(WinExec(kHelper.c_str(), kShow), 31u);
  ASSERT_EQ(started_.size(), 1u);
  const pid_t pid = started_[0].pid;
  ASSERT_TRUE(ProcessExists(pid));
  EXPECT_NE(ProcessState(pid), 'Z');
  Release();
  EXPECT_TRUE(WaitUntil([&] { return !ProcessExists(pid); })) << "state " << ProcessState(pid);
}

TEST_F(WinExecTest, DocumentWithBlanksInItsNameIsOneArgument) {
  std::ofstream(Work() / "My Letter.txt") << "Dear";
  EXPECT_EQ(ArgumentsGiven("My Letter.txt"), std::vector<std::string>{"My Letter.txt"});
  // Named in other case (a command line typed upper-cased), it is passed as the file found.
  EXPECT_EQ(ArgumentsGiven("MY LETTER.TXT"),
            std::vector<std::string>{(Work() / "My Letter.txt").string()});
  // A name that is no file is split as usual.
  EXPECT_EQ(ArgumentsGiven("My Lost Letter.txt"),
            (std::vector<std::string>{"My", "Lost", "Letter.txt"}));
}

TEST_F(WinExecTest, ArgumentsReachTheProgramLiterallyWithoutAShell) {
  struct Case {
    const char* text;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"\"quoted words\" plain", {"quoted words", "plain"}},
      {"\"\" empty", {"", "empty"}},
      {"; touch injected", {";", "touch", "injected"}},
      {"$(touch injected) `touch injected`", {"$(touch", "injected)", "`touch", "injected`"}},
      {"| > injected < & && * ~ $HOME", {"|", ">", "injected", "<", "&", "&&", "*", "~", "$HOME"}},
      {"tab\there bell\a esc\x1b[0m", {"tab\there", "bell\a", "esc\x1b[0m"}},
      {"'single quotes' \\\"", {"'single", "quotes'", "\\"}},
      {"-rf --help", {"-rf", "--help"}},
  };
  for (const Case& c : cases) EXPECT_EQ(ArgumentsGiven(c.text), c.arguments) << c.text;
  EXPECT_FALSE(fs::exists(Work() / "injected"));
  EXPECT_FALSE(fs::exists(Work() / "~"));
}

TEST_F(WinExecTest, DosAbsolutePathArgumentsThatResolveBecomeUnixPaths) {
  fs::create_directories(root_.Path() / "Docs");
  std::ofstream(root_.Path() / "Docs" / "Read Me.txt") << "text";
  std::string dosRoot = w16::DosPathFromUnix(root_.Path().string());
  const std::vector<std::string> given =
      ArgumentsGiven("\"" + dosRoot + "\\DOCS\\READ ME.TXT\" " + dosRoot + "\\DOCS\\NEW.TXT " +
                     dosRoot + "\\NODIR\\X.TXT relative\\path.txt Q:\\X.TXT");
  ASSERT_EQ(given.size(), 5u);
  EXPECT_EQ(given[0], (root_.Path() / "Docs" / "Read Me.txt").string());
  EXPECT_EQ(given[1], (root_.Path() / "Docs" / "NEW.TXT").string());
  EXPECT_EQ(given[2], dosRoot + "\\NODIR\\X.TXT");
  EXPECT_EQ(given[3], "relative\\path.txt");
  EXPECT_EQ(given[4], "Q:\\X.TXT");
}

TEST_F(WinExecTest, ProgramIsFoundByDosNameAndDosPath) {
  const fs::path bin = root_.Path() / "Bin";
  fs::create_directories(bin);
  fs::copy_file(kHelper, bin / "probe");
  setenv("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str(), 1);
  for (const std::string& program :
       {std::string("PROBE.EXE"), w16::DosPathFromUnix(bin.string()) + "\\PROBE.EXE"}) {
    fs::remove(ReportFile());
    ASSERT_GT(WinExec((program + " x").c_str(), kShow), 31u) << program;
    EXPECT_EQ(ReadChildReport(ReportFile()).Arguments(), std::vector<std::string>{"x"});
  }
}

TEST_F(WinExecTest, ProgramsThatCannotStartGiveWindowsErrorCodes) {
  std::ofstream(Work() / "text.txt") << "not a program";
  std::ofstream(Work() / "garbage") << "\x7f"
                                       "ELF garbage";
  fs::permissions(Work() / "garbage", fs::perms(0755));
  std::ofstream(Work() / "noshebang") << "touch injected\n";
  fs::permissions(Work() / "noshebang", fs::perms(0755));
  struct Case {
    std::string commandLine;
    UINT error;
  };
  const Case cases[] = {
      {"", 0},
      {"     ", 0},
      {"no-such-program-anywhere", 2},
      {"NO-SUCH-PROGRAM.EXE with args", 2},
      {(root_.Path() / "no-such-dir" / "prog").string(), 3},
      {"C:\\NO-SUCH-DIR-ANYWHERE\\PROG.EXE", 3},
      {"Q:\\PROG.EXE", 3},  // no such drive
      {(root_.Path() / "missing").string(), 2},
      {"./missing", 2},
      {"./text.txt", 5},
      {"TEXT.TXT", 2},  // a bare name is never looked for in the current directory
      {"./garbage", 11},
      {"./noshebang", 11},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WinExec(c.commandLine.c_str(), kShow), c.error) << c.commandLine;
  EXPECT_EQ(WinExec(nullptr, kShow), 0u);
  EXPECT_TRUE(started_.empty());
  EXPECT_FALSE(fs::exists(Work() / "injected"));
}

}  // namespace

// Programs in folders named in any script start with arguments in any script.
TEST_F(WinExecTest, NamesInEveryScriptStartAsTheyAre) {
  const fs::path folder =
      root_.Path() / "\xD0\x94\xD0\xBE\xD0\xBA\xD1\x83\xD0\xBC\xD0\xB5\xD0\xBD\xD1\x82\xD1\x8B";
  fs::create_directories(folder);
  fs::create_symlink(kHelper, folder / "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB3");
  const std::string script = (folder / "\xD1\x81\xD0\xBA\xD1\x80\xD0\xB8\xD0\xBF\xD1\x82").string();
  std::ofstream(script) << "#!/bin/sh\nexec '" << kHelper << "' \"$@\"\n";
  fs::permissions(script, fs::perms::owner_all);
  const std::string unixPath = (folder / "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB3").string();
  for (const std::string& program : {unixPath, w16::DosPathFromUnix(unixPath), script}) {
    SCOPED_TRACE(program);
    fs::remove(ReportFile());
    ASSERT_GT(WinExec((program + " \xD0\x81\xD0\xB6 x \xE6\xA1\x8C").c_str(), kShow), 31u);
    EXPECT_EQ(ReadChildReport(ReportFile()).Arguments(),
              (std::vector<std::string>{"\xD0\x81\xD0\xB6", "x", "\xE6\xA1\x8C"}));
  }
}
