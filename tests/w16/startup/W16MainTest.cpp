// Whole programs started through W16Main: the session ending by a signal or by
// ExitWindows, and the logout command that may follow.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/ChildProcess.h"
#include "support/PipedHelper.h"
#include "support/TempDir.h"

namespace {

const std::string kSessionProgram = std::string(TEST_HELPER_DIR) + "/session_program";

std::string WindowsDirectory() {
  return std::string(std::getenv("XDG_CONFIG_HOME")) + "/pelmora";
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteSettings(const std::string& text) {
  std::filesystem::create_directories(WindowsDirectory());
  std::ofstream(WindowsDirectory() + "/W16.INI") << text;
}

TEST(W16MainTest, WithoutADisplayTheProgramSaysWhyAndEnds) {
  TempDir dir;
  const std::string display = std::getenv("W16_DISPLAY");
  setenv("W16_DISPLAY", "no-such-display", 1);
  PipedHelper program(kSessionProgram, {"wait", dir / "log"});
  EXPECT_EQ(program.ReadLine(), "") << "WinMain never ran";
  EXPECT_EQ(program.Wait(), 1);
  setenv("W16_DISPLAY", display.c_str(), 1);
}

// Programs started without a working directory start in the user's home, wherever the
// program itself was started; a home that cannot be entered leaves the directory as it is.
TEST(W16MainTest, TheSessionStartsInTheUsersHome) {
  TempDir home, started;
  const std::filesystem::path kept = std::filesystem::current_path();
  const char* keptHome = std::getenv("HOME");
  const std::string oldHome = keptHome ? keptHome : "";
  std::filesystem::current_path(started.Path());
  const struct {
    std::string home;
    std::string expected;
  } cases[] = {
      {home.Path().string(), home.Path().string()},
      {(home.Path() / "missing").string(), started.Path().string()},
  };
  for (const auto& c : cases) {
    setenv("HOME", c.home.c_str(), 1);
    PipedHelper program(kSessionProgram, {"cwd", home / "log"});
    EXPECT_EQ(program.ReadLine(), c.expected) << c.home;
    EXPECT_EQ(program.Wait(), 0);
  }
  setenv("HOME", oldHome.c_str(), 1);
  std::filesystem::current_path(kept);
}

// The desktop ends the session with a signal: the program's windows are asked and told,
// its settings reach the disk, and it ends normally.
TEST(W16MainTest, TheSessionsEndingSignalEndsTheProgramNormally) {
  for (int signal : {SIGTERM, SIGHUP}) {
    TempDir dir;
    std::filesystem::remove(WindowsDirectory() + "/SESSION.INI");
    PipedHelper program(kSessionProgram, {"wait", dir / "log"});
    ASSERT_EQ(program.ReadLine(), "ready");
    kill(program.Pid(), signal);
    EXPECT_EQ(program.Wait(), 0) << strsignal(signal);
    EXPECT_EQ(ReadFile(dir / "log"), "WM_QUERYENDSESSION\nWM_ENDSESSION 1\n") << strsignal(signal);
    EXPECT_NE(ReadFile(WindowsDirectory() + "/SESSION.INI").find("Saved=yes"), std::string::npos)
        << strsignal(signal);
  }
}

TEST(W16MainTest, ExitWindowsEndsTheProgramAndThenRunsTheLogoutCommandIfThereIsOne) {
  const struct {
    const char* settings;
    bool loggedOut;
  } cases[] = {
      {"[Session]\nLogout=" TEST_HELPER_DIR "/report_args logout now\n", true},
      {"[Session]\nOther=1\n", false},
      {"", false},
  };
  for (const auto& test : cases) {
    TempDir dir;
    WriteSettings(test.settings);
    setenv("W16_REPORT_FILE", (dir / "report").c_str(), 1);
    PipedHelper program(kSessionProgram, {"exit", dir / "log"});
    ASSERT_EQ(program.ReadLine(), "ready");
    EXPECT_EQ(program.Wait(), 7) << "the loop ended with ExitWindows' return code";
    EXPECT_EQ(ReadFile(dir / "log"), "WM_QUERYENDSESSION\nWM_ENDSESSION 1\nWM_DESTROY\n");
    if (test.loggedOut) {
      EXPECT_EQ(ReadChildReport(dir / "report").Arguments(),
                (std::vector<std::string>{"logout", "now"}));
    } else {
      EXPECT_FALSE(std::filesystem::exists(dir / "report")) << test.settings;
    }
  }
}

}  // namespace
