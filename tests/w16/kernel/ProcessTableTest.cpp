// The process table's updates: what they read and list, on a directory made like /proc
// whose processes and last pid the test sets, and on the real /proc; its listings; the
// last pid that tells whether a listing is needed.
#include "kernel/ProcDirectory.h"
#include "kernel/ProcFiles.h"
#include "kernel/ProcessTable.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A directory made like /proc: loadavg with its last pid, and per process its stat line,
// command line and executable link. Start times are 0 (boot), so every process is old.
class FakeProc {
 public:
  FakeProc() { SetLastPid(1); }

  std::string Root() const { return dir_.Path().string(); }

  void SetLastPid(pid_t pid) {
    std::ofstream(dir_ / "loadavg") << "0.10 0.20 0.30 1/100 " << pid << "\n";
  }

  void Add(pid_t pid, const std::string& comm, const std::string& executable,
           const std::string& cmdline, char state = 'S', unsigned long flags = 0x400000,
           unsigned long long startTime = 0) {
    const fs::path at = dir_.Path() / std::to_string(pid);
    fs::remove_all(at);
    fs::create_directory(at);
    std::ofstream(at / "stat") << pid << " (" << comm << ") " << state << " 1 1 1 0 -1 " << flags
                               << " 0 0 0 0 0 0 0 0 20 0 1 0 " << startTime << " 1000 100\n";
    std::ofstream(at / "cmdline") << cmdline << '\0';
    fs::create_symlink(executable, at / "exe");
  }

  void Remove(pid_t pid) { fs::remove_all(dir_.Path() / std::to_string(pid)); }

 private:
  TempDir dir_;
};

TEST(ProcessTableTest, ListsOnlyWhenTheKernelHandedOutAPidAndSeesAnEndWithoutListing) {
  FakeProc proc;
  proc.Add(100, "editor", "/usr/bin/editor", "editor");
  proc.SetLastPid(100);
  w16::ProcessTable table(proc.Root());
  table.Update();
  EXPECT_EQ(table.FindByName("editor"), 100);
  EXPECT_EQ(table.Stats().listings, 1u);
  EXPECT_EQ(table.Stats().processesRead, 1u);

  // Quiet ticks: nothing listed, nothing read, the same answers.
  for (int tick = 0; tick < 3; ++tick) {
    table.Update();
    EXPECT_EQ(table.FindByName("editor"), 100);
  }
  EXPECT_EQ(table.Stats().listings, 1u);
  EXPECT_EQ(table.Stats().processesRead, 1u);

  // A new process: listed and read once.
  proc.Add(101, "viewer", "/usr/bin/viewer", "viewer");
  proc.SetLastPid(101);
  table.Update();
  EXPECT_EQ(table.FindByName("viewer"), 101);
  EXPECT_EQ(table.Stats().listings, 2u);
  EXPECT_EQ(table.Stats().processesRead, 2u);

  // An end needs no listing: the process found is looked at before it is answered.
  proc.Remove(100);
  table.Update();
  EXPECT_EQ(table.FindByName("editor"), 0);
  EXPECT_EQ(table.Stats().listings, 2u);
  EXPECT_EQ(table.FindByName("viewer"), 101);
}

TEST(ProcessTableTest, ManyNewProcessesAreReadOverSeveralStepsEachOnce) {
  FakeProc proc;
  const pid_t count = pid_t(2 * w16::ProcessTable::kReadsPerUpdate + 10);
  for (pid_t pid = 1000; pid < 1000 + count; ++pid)
    proc.Add(pid, "worker" + std::to_string(pid), "/usr/bin/worker", "worker");
  proc.SetLastPid(1000 + count - 1);
  w16::ProcessTable table(proc.Root());

  table.Update();
  EXPECT_EQ(table.Stats().processesRead, w16::ProcessTable::kReadsPerUpdate);
  EXPECT_TRUE(table.HasUnread());
  int steps = 0;
  while (table.ReadAhead(64)) ++steps;
  EXPECT_GT(steps, 1);
  EXPECT_FALSE(table.HasUnread());
  EXPECT_EQ(table.Stats().processesRead, size_t(count));
  table.Update();
  EXPECT_EQ(table.Stats().processesRead, size_t(count)) << "nothing is read twice";
  for (const pid_t pid : {1000, 1000 + count / 2, 1000 + count - 1})
    EXPECT_EQ(table.FindByName("worker" + std::to_string(pid)), pid);
  EXPECT_NE(table.FindByExecutable("/usr/bin/worker"), 0);
}

// A pid the kernel hands out again after its numbers wrapped round is another process:
// the old one's names no longer answer.
TEST(ProcessTableTest, APidHandedOutAgainIsReadAsItsNewProcess) {
  FakeProc proc;
  proc.Add(150, "before", "/usr/bin/before", "before");
  proc.SetLastPid(200);
  w16::ProcessTable table(proc.Root());
  table.Update();
  ASSERT_EQ(table.FindByName("before"), 150);

  proc.Add(150, "after", "/usr/bin/after", "after");
  proc.SetLastPid(160);  // past the highest pid and round to 160
  table.Update();
  EXPECT_EQ(table.FindByName("after"), 150);
  EXPECT_EQ(table.FindByName("before"), 0);
  EXPECT_EQ(table.FindByExecutable("/usr/bin/before"), 0);
}

TEST(ProcessTableTest, ZombiesAndKernelThreadsDoNotCount) {
  FakeProc proc;
  proc.Add(300, "ended", "/usr/bin/ended", "ended", 'Z');
  proc.Add(301, "alive", "/usr/bin/alive", "alive");
  proc.Add(302, "kworker", "/usr/bin/kworker", "kworker", 'S', 0x00200000);
  proc.SetLastPid(302);
  w16::ProcessTable table(proc.Root());
  table.Update();
  EXPECT_EQ(table.FindByName("ended"), 0);
  EXPECT_EQ(table.FindByName("kworker"), 0);
  EXPECT_EQ(table.FindByName("alive"), 301);
}

// Clock ticks since boot, as a process's start time counts them.
unsigned long long Now() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const auto second = (unsigned long long)sysconf(_SC_CLK_TCK);
  return (unsigned long long)now.tv_sec * second +
         (unsigned long long)now.tv_nsec * second / 1000000000ULL;
}

// A process younger than a second shows by its name and executable at once, and by its
// argv[0] and script once it is older; read ahead, it is read whole at once.
TEST(ProcessTableTest, AYoungProcessIsFoundByItsCommandLineOnceItIsASecondOld) {
  FakeProc proc;
  const std::string runsScript = std::string("renamed-tool") + '\0' + "/opt/app/run.py";
  proc.Add(400, "tool", "/usr/bin/python3", runsScript, 'S', 0x400000, Now());
  proc.SetLastPid(400);
  w16::ProcessTable table(proc.Root());
  table.Update();
  EXPECT_EQ(table.FindByName("tool"), 400);
  EXPECT_EQ(table.FindByName("python3"), 400);
  EXPECT_EQ(table.FindByName("renamed-tool"), 0);
  EXPECT_EQ(table.FindByName("run.py"), 0);
  EXPECT_TRUE(WaitUntil([&] {
    table.Update();
    return table.FindByName("renamed-tool") == 400;
  }));
  EXPECT_EQ(table.FindByName("run.py"), 400);

  proc.Add(401, "other", "/usr/bin/python3", "other-tool", 'S', 0x400000, Now());
  proc.SetLastPid(401);
  w16::ProcessTable ahead(proc.Root());
  while (ahead.ReadAhead(8)) {
  }
  EXPECT_EQ(ahead.FindByName("other-tool"), 401);
}

// On the real /proc an update after the first lists from where the last one left off, and
// still finds a process started in between.
TEST(ProcessTableTest, TheRealProcIsListedWholeOnlyAtFirst) {
  w16::ProcessTable table;
  while (table.ReadAhead(256)) {
  }
  table.Update();
  // A program of its own, which no other process on the machine runs; it waits for a file
  // that never comes.
  TempDir dir;
  const std::string program = fs::canonical(dir.Path()).string() + "/table-test-sleep";
  fs::copy_file(std::string(TEST_HELPER_DIR) + "/report_args", program);
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  pid_t child = 0;
  setenv("W16_WAIT_FOR_FILE", (dir / "quit").c_str(), 1);
  ASSERT_EQ(posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ), 0);
  unsetenv("W16_WAIT_FOR_FILE");
  table.Update();
  EXPECT_EQ(table.FindByExecutable(program), child);
  EXPECT_EQ(table.FindByName("table-test-sleep"), child);
  EXPECT_EQ(table.Stats().wholeListings, 1u);
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  table.Update();
  EXPECT_EQ(table.FindByExecutable(program), 0);
}

// A listing after an entry of the real /proc holds the processes of the pids after it, in
// order, up to the last asked for; another directory lists only whole.
TEST(ProcDirectoryTest, TheRealProcListsAfterAnEntryInPidOrder) {
  std::vector<pid_t> children;
  for (int i = 0; i < 3; ++i) {
    char* argv[] = {const_cast<char*>("sleep"), const_cast<char*>("30"), nullptr};
    pid_t child = 0;
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    children.push_back(child);
  }
  const pid_t first = *std::min_element(children.begin(), children.end());
  const pid_t last = *std::max_element(children.begin(), children.end());

  w16::ProcDirectory proc("/proc");
  ASSERT_TRUE(proc.InPidOrder());
  std::vector<w16::ProcDirectory::Entry> whole, after;
  ASSERT_TRUE(proc.ListWhole(whole));
  w16::ProcDirectory::Entry before = w16::ProcDirectory::kBeginning;
  for (const auto& entry : whole) {
    if (entry.pid < first) before = entry;
  }
  ASSERT_TRUE(proc.ListAfter(before, last, after));
  std::vector<pid_t> pids;
  for (const auto& entry : after) pids.push_back(entry.pid);
  EXPECT_TRUE(std::is_sorted(pids.begin(), pids.end()));
  EXPECT_GT(pids.front(), before.pid);
  EXPECT_LE(pids.back(), last);
  for (const pid_t child : children)
    EXPECT_NE(std::find(pids.begin(), pids.end(), child), pids.end());
  for (const pid_t child : children) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }

  FakeProc fake;
  EXPECT_FALSE(w16::ProcDirectory(fake.Root()).InPidOrder());
}

TEST(ProcFilesTest, LastPidIsTheFifthFieldOfLoadavg) {
  const std::pair<const char*, std::optional<pid_t>> cases[] = {
      {"0.50 0.40 0.30 2/301 12345\n", 12345},
      {"0.00 0.00 0.00 1/1 1", 1},
      {"0.50 0.40 0.30 2/301\n", std::nullopt},
      {"0.50 0.40 0.30 2/301 \n", std::nullopt},
      {"0.50 0.40 0.30 2/301 12x45\n", std::nullopt},
      {"0.50 0.40 0.30 2/301 99999999999999999999\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [text, pid] : cases) EXPECT_EQ(w16::ParseLastPid(text), pid) << text;
}

}  // namespace
