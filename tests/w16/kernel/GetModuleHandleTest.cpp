#include <w16/kernel/task.h>

#include <w16/hooks.h>
#include "kernel/DosPath.h"
#include "kernel/ModuleLookup.h"
#include "kernel/ProcessHandle.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr UINT kShow = 5;
const std::string kHelper = std::string(TEST_HELPER_DIR) + "/report_args";

std::string Unique(const std::string& stem) {
  std::random_device random;
  return stem + std::to_string(random() % 1000000);
}

std::string Upper(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Copies of the helper under names no other test uses, so that tests running side by side
// never see each other's programs. They run until Release().
class GetModuleHandleTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("W16_WAIT_FOR_FILE", (root_ / "quit").c_str(), 1);
    w16::SetProgramStartedHook([this](pid_t pid, UINT) { pid_ = pid; });
  }
  void TearDown() override {
    w16::SetProgramStartedHook({});
    Release();
    unsetenv("W16_WAIT_FOR_FILE");
  }

  std::string CopyOfHelper(const std::string& name) {
    const std::string path = root_ / name;
    fs::copy_file(kHelper, path);
    return path;
  }
  void Release() { std::ofstream(root_ / "quit").flush(); }

  // Polls: the lookup keeps its snapshot for a few hundred milliseconds.
  bool Runs(const std::string& name) {
    return WaitUntil([&] { return GetModuleHandle(name.c_str()) != 0; });
  }
  bool Ended(const std::string& name) {
    return WaitUntil([&] { return GetModuleHandle(name.c_str()) == 0; });
  }

  TempDir root_;
  pid_t pid_ = 0;
};

TEST_F(GetModuleHandleTest, FindsARunningProgramByItsNamesUntilItEnds) {
  const std::string name = Unique("mh");
  const std::string path = CopyOfHelper(name);
  ASSERT_GT(WinExec(path.c_str(), kShow), 31u);
  ASSERT_NE(pid_, 0);

  const std::string dosPath = w16::DosPathFromUnix(path);
  for (const std::string& asked : {name, Upper(name), Upper(name) + ".EXE", name + ".com", path,
                                   dosPath, Upper(dosPath) + ".EXE"}) {
    EXPECT_EQ(GetModuleHandle(asked.c_str()), w16::HandleFromPid(pid_)) << asked;
  }
  for (const std::string& other :
       {name.substr(0, name.size() - 1), name + "x", name + ".txt", path + "x",
        (root_.Path() / "elsewhere" / name).string(), std::string(""), std::string(" ") + name}) {
    EXPECT_EQ(GetModuleHandle(other.c_str()), 0) << other;
  }
  EXPECT_EQ(GetModuleHandle(nullptr), 0);

  Release();
  EXPECT_TRUE(Ended(name));
  EXPECT_TRUE(Ended(path));
}

TEST_F(GetModuleHandleTest, NameLongerThanTheKernelKeepsIsFoundByTheExecutable) {
  const std::string name = Unique("module-lookup-long-name-");
  ASSERT_GT(WinExec(CopyOfHelper(name).c_str(), kShow), 31u);
  EXPECT_TRUE(Runs(name));
  EXPECT_TRUE(Runs(Upper(name) + ".EXE"));
  EXPECT_EQ(GetModuleHandle(name.substr(0, 15).c_str()), 0);
}

TEST_F(GetModuleHandleTest, ProgramStartedUnderAnotherArgv0IsFoundByThatName) {
  const std::string argv0 = Unique("/opt/renamed-");
  char* argv[] = {const_cast<char*>(argv0.c_str()), nullptr};
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, kHelper.c_str(), nullptr, nullptr, argv, environ), 0);
  EXPECT_TRUE(Runs(argv0.substr(5)));
  Release();
  waitpid(pid, nullptr, 0);
}

TEST_F(GetModuleHandleTest, ZombieDoesNotCount) {
  unsetenv("W16_WAIT_FOR_FILE");  // the copy ends at once
  const std::string name = Unique("zombie");
  const std::string path = CopyOfHelper(name);
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid;
  ASSERT_EQ(posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ), 0);
  ASSERT_TRUE(WaitUntil([&] { return ProcessState(pid) == 'Z'; }));  // not reaped yet
  w16::ModuleLookup::Instance().Forget();
  EXPECT_EQ(GetModuleHandle(name.c_str()), 0);
  waitpid(pid, nullptr, 0);
}

// The table read ahead in small steps, as the loop does after start, answers as one read
// at the first lookup does: by argv[0] and by a name longer than the kernel keeps, and not
// for a program that has ended since its step.
TEST_F(GetModuleHandleTest, ATableReadAheadInStepsAnswersAsOneReadAtOnce) {
  const std::string argv0 = Unique("/opt/ahead-");
  char* argv[] = {const_cast<char*>(argv0.c_str()), nullptr};
  pid_t renamed;
  ASSERT_EQ(posix_spawn(&renamed, kHelper.c_str(), nullptr, nullptr, argv, environ), 0);
  const std::string longName = Unique("module-lookup-read-ahead-");
  ASSERT_GT(WinExec(CopyOfHelper(longName).c_str(), kShow), 31u);
  const pid_t named = pid_;
  ASSERT_TRUE(Runs(longName));

  w16::ProcessTable table;
  int steps = 0;
  while (table.ReadAhead(8)) ++steps;
  EXPECT_GT(steps, 0);
  EXPECT_FALSE(table.ReadAhead(8)) << "nothing left";
  table.Update();
  EXPECT_EQ(table.FindByName(argv0.substr(5)), renamed);
  EXPECT_EQ(table.FindByName(longName), named);

  Release();
  waitpid(renamed, nullptr, 0);
  ASSERT_TRUE(Ended(longName));
  table.Update();
  EXPECT_EQ(table.FindByName(argv0.substr(5)), 0);
  EXPECT_EQ(table.FindByName(longName), 0);
}

}  // namespace
