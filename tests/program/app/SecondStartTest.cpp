// The built program started for real, twice: the second start hands over to the first
// and ends, the first saves its settings when the session ends, and neither an orderly
// end nor a crash keeps the next start from being the first again.
#include <gtest/gtest.h>
#include <w16/windows.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <w16/unixpaths.h>
#include "support/ChildProcess.h"
#include "support/FileText.h"
#include "support/PipedHelper.h"

namespace {

std::string SettingsPath() {
  return w16::WindowsDirectory() + "/PELMORA.INI";
}

std::filesystem::path InstanceDirectory() {
  return std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "w16";
}

const std::string kProbe = std::string(TEST_HELPER_DIR) + "/instance_probe";

// Whether a program listens on the instance socket, so that a start now is a second one.
bool Listening() {
  const std::string path = (InstanceDirectory() / "PELMORA@headless.sock").string();
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return false;
  path.copy(address.sun_path, path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const bool listening = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return listening;
}

// What a second start finds out about the running program's bar through Win16 calls: "found",
// "iconic" or "normal", "minimized" (see the probe). Asked only once the program listens, so
// that the probe never becomes the first instance in its place.
std::string AskAsSecondStart(const std::string& question) {
  if (!WaitUntil(Listening)) return "nobody listens";
  PipedHelper probe(kProbe, {"ask", "PELMORA", "PELMORA", question});
  const std::string answer = probe.ReadLine();
  probe.Wait();
  return answer;
}

// Whether the running program comes to show its bar.
bool WaitForBar() {
  return WaitUntil([] { return AskAsSecondStart("find") == "found"; });
}

std::unique_ptr<PipedHelper> StartProgram(bool errorsToOutput = false) {
  return std::make_unique<PipedHelper>(PELMORA_PROGRAM, std::vector<std::string>{}, errorsToOutput);
}

// A connection to the running program's instance socket that never says anything; -1 when
// the socket's backlog is full.
int ConnectIdle() {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = (InstanceDirectory() / "PELMORA@headless.sock").string();
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// The program's exit status, once it has ended; -2 when it does not end in time.
int ExitStatus(PipedHelper& program) {
  if (!WaitUntil([&] { return program.Ended(); })) return -2;
  return program.Wait();
}

bool IsBarIconic() {
  return AskAsSecondStart("iconic") == "iconic";
}

// The keys of a profile text in the order they stand, each as "[Section]key".
std::vector<std::string> KeysInOrder(const std::string& text) {
  std::vector<std::string> keys;
  std::string section;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.starts_with('['))
      section = line;
    else if (const std::size_t equals = line.find('='); equals != std::string::npos)
      keys.push_back(section + line.substr(0, equals));
  }
  return keys;
}

bool HoldsSocket(const std::filesystem::path& directory) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error))
    if (entry.is_socket()) return true;
  return false;
}

// The programs these cases start save their settings where the other tests of this process
// look for theirs: each case takes its settings file away again.
class SecondStartTest : public testing::Test {
 protected:
  void TearDown() override { std::filesystem::remove(SettingsPath()); }
};

TEST_F(SecondStartTest, ASecondStartRestoresTheFirstBarAndEndsWithOneLeavingTheSettingsAlone) {
  const std::string settings =
      "[Other]\nkept=yes\n"
      "[Items]\niconidx0=0\nNumItems=1\ncaption0=Shell\ncmdline0=/bin/sh\n"
      "[Options]\nShowRun=0\npos=0100,0080\n";
  std::ofstream(SettingsPath(), std::ios::binary) << settings;

  auto first = StartProgram();
  ASSERT_TRUE(WaitForBar()) << "a second start never found the program's bar";
  ASSERT_EQ(AskAsSecondStart("minimize"), "minimized");
  ASSERT_TRUE(IsBarIconic());
  struct stat before {};
  ASSERT_EQ(stat(SettingsPath().c_str(), &before), 0);

  auto second = StartProgram(true);
  EXPECT_EQ(ExitStatus(*second), 1);
  EXPECT_EQ(second->ReadLine(), "Pelmora: a bar is already running; it has been brought forward.");
  EXPECT_FALSE(IsBarIconic()) << "the second start restores the minimized bar";
  struct stat after {};
  ASSERT_EQ(stat(SettingsPath().c_str(), &after), 0);
  EXPECT_EQ(ReadText(SettingsPath()), settings) << "the second start does not touch the settings";
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);

  kill(first->Pid(), SIGTERM);
  EXPECT_EQ(ExitStatus(*first), 0) << "the end of the session ends the program normally";
  const std::string saved = ReadText(SettingsPath());
  const std::vector<std::string> expected = {
      "[Other]kept",      "[Options]pos",     "[Options]OnTop",   "[Options]ConfirmExit",
      "[Options]Confirm", "[Options]ShowRun", "[Options]Columns", "[Items]NumItems",
      "[Items]caption0",  "[Items]cmdline0",  "[Items]iconfile0", "[Items]workdir0",
      "[Items]runmin0",   "[Items]iconidx0"};
  std::vector<std::string> keys = KeysInOrder(saved);
  EXPECT_EQ(keys, expected) << saved;
  EXPECT_NE(saved.find("pos=0100,0080\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("cmdline0=/bin/sh\n"), std::string::npos) << saved;
  EXPECT_FALSE(HoldsSocket(InstanceDirectory())) << "the program takes its socket away";

  auto next = StartProgram();
  EXPECT_TRUE(WaitForBar()) << "the next start is a first instance again";
  kill(next->Pid(), SIGTERM);
  EXPECT_EQ(ExitStatus(*next), 0);
}

TEST_F(SecondStartTest, AProgramKilledOutrightDoesNotBlockTheNextStart) {
  auto killed = StartProgram();
  ASSERT_TRUE(WaitForBar());
  kill(killed->Pid(), SIGKILL);
  EXPECT_EQ(ExitStatus(*killed), -1);
  ASSERT_TRUE(HoldsSocket(InstanceDirectory())) << "a killed program leaves its socket behind";

  auto next = StartProgram();
  EXPECT_TRUE(WaitForBar()) << "the next start takes over the stale socket as the first";
  auto second = StartProgram();
  EXPECT_EQ(ExitStatus(*second), 1) << "and a start after that finds it";
  kill(next->Pid(), SIGTERM);
  EXPECT_EQ(ExitStatus(*next), 0);
}

// A first instance that does not answer (stopped here) cannot hold a second start: it
// gives up, says why and ends with 1.
TEST_F(SecondStartTest, AFirstInstanceThatDoesNotAnswerEndsTheSecondStartWithAMessage) {
  auto first = StartProgram();
  ASSERT_TRUE(WaitForBar());
  // More idle connections than the listening backlog holds, so even connecting must wait.
  std::vector<int> idle;
  kill(first->Pid(), SIGSTOP);
  for (int i = 0; i < 16; ++i) {
    const int fd = ConnectIdle();
    if (fd < 0) break;
    idle.push_back(fd);
  }
  auto second = StartProgram(true);
  EXPECT_EQ(ExitStatus(*second), 1) << "the second start ends on its own";
  EXPECT_EQ(second->ReadLine(), "Pelmora: a bar is already running.");
  EXPECT_EQ(second->ReadLine(), "PELMORA: the instance that is already running does not answer");
  for (int fd : idle) close(fd);
  kill(first->Pid(), SIGCONT);
  kill(first->Pid(), SIGTERM);
  EXPECT_EQ(ExitStatus(*first), 0);
}

// Connections that say nothing are waited for side by side: a real second start behind
// many of them is answered at once and restores the bar.
TEST_F(SecondStartTest, IdleConnectionsDoNotDelayASecondStart) {
  auto first = StartProgram();
  ASSERT_TRUE(WaitForBar());
  ASSERT_EQ(AskAsSecondStart("minimize"), "minimized");
  std::vector<int> idle;
  for (int i = 0; i < 6; ++i) idle.push_back(ConnectIdle());
  auto second = StartProgram(true);
  EXPECT_EQ(ExitStatus(*second), 1);
  for (int fd : idle) close(fd);
  EXPECT_EQ(AskAsSecondStart("iconic"), "normal")
      << "the second start was answered and restored the bar";
  kill(first->Pid(), SIGTERM);
  EXPECT_EQ(ExitStatus(*first), 0);
}

// The end of the session with settings that cannot be saved (a read-only file; root, who
// may write any file, runs the program as another user): the reason goes to standard
// error and the exit status says the save failed.
TEST_F(SecondStartTest, ASaveThatFailsAtTheSessionsEndIsReportedAndFailsTheExit) {
  const std::filesystem::path windows = w16::WindowsDirectory();
  std::filesystem::create_directories(windows);
  for (const auto& directory :
       {windows.parent_path().parent_path(), windows.parent_path(), windows})
    ASSERT_EQ(chmod(directory.c_str(), 0755), 0);
  std::ofstream(SettingsPath()) << "[Options]\npos=0100,0080\n";
  ASSERT_EQ(chmod(SettingsPath().c_str(), 0444), 0);

  std::unique_ptr<PipedHelper> program;
  if (geteuid() == 0) {
    program =
        std::make_unique<PipedHelper>("/usr/bin/setpriv",
                                      std::vector<std::string>{"--reuid=61234", "--regid=61234",
                                                               "--clear-groups", PELMORA_PROGRAM},
                                      true);
  } else {
    program = StartProgram(true);
  }
  // Give it time to reach its loop; the signal waits for the loop in any case.
  WaitUntil([] { return false; }, std::chrono::milliseconds(500));
  kill(program->Pid(), SIGTERM);
  EXPECT_EQ(ExitStatus(*program), 1);
  std::string said, line;
  while (!(line = program->ReadLine()).empty()) said += line + "\n";
  EXPECT_NE(said.find("Pelmora: the settings could not be saved: " + SettingsPath() +
                      ": Permission denied\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(ReadText(SettingsPath()), "[Options]\npos=0100,0080\n");
  std::filesystem::remove(SettingsPath());  // the next case starts without a settings file
}

}  // namespace
