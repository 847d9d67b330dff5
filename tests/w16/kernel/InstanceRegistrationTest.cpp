#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kernel/InstanceRegistration.h"
#include "support/PipedHelper.h"

using w16::InstanceRegistration;
using Role = InstanceRegistration::Role;

namespace {

const std::string kProbe = std::string(TEST_HELPER_DIR) + "/instance_probe";

std::string PrivateDirectory() {
  return std::string(std::getenv("XDG_RUNTIME_DIR")) + "/w16";
}

bool Exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

bool CanConnect(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  const bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return connected;
}

TEST(InstanceRegistrationTest, TheFirstListensAndLaterOnesFindItUntilItEnds) {
  auto first = std::make_unique<InstanceRegistration>("Probe", "headless");
  ASSERT_EQ(first->role(), Role::kFirst) << first->Problem();
  ASSERT_GE(first->ListenSocket(), 0) << first->Problem();
  EXPECT_EQ(first->SocketPath(), PrivateDirectory() + "/PROBE@headless.sock");
  EXPECT_TRUE(CanConnect(first->SocketPath()));

  InstanceRegistration second("PROBE", "headless");
  EXPECT_EQ(second.role(), Role::kSecond) << "module names match in any case";
  EXPECT_EQ(second.ListenSocket(), -1);
  EXPECT_EQ(second.SocketPath(), first->SocketPath());
  InstanceRegistration otherDisplay("PROBE", ":1");
  EXPECT_EQ(otherDisplay.role(), Role::kFirst) << "another display has its own first instance";

  const std::string socket = first->SocketPath();
  first.reset();
  EXPECT_FALSE(Exists(socket)) << "a first instance takes its socket away";
  EXPECT_EQ(InstanceRegistration("PROBE", "headless").role(), Role::kFirst);
}

TEST(InstanceRegistrationTest, NamesFromOutsideStayInsideThePrivateDirectory) {
  InstanceRegistration odd("../../Evil/Name", "host:10.0/x");
  ASSERT_EQ(odd.role(), Role::kFirst) << odd.Problem();
  EXPECT_EQ(odd.SocketPath(), PrivateDirectory() + "/.._.._EVIL_NAME@host_10.0_x.sock");
}

TEST(InstanceRegistrationTest, ASocketLeftByACrashDoesNotBlockTheNextStart) {
  std::string socket;
  {
    PipedHelper crashing(kProbe, {"hold", "PROBE"});
    ASSERT_EQ(crashing.ReadLine(), "first");
    kill(crashing.Pid(), SIGKILL);
    EXPECT_EQ(crashing.Wait(), -1);
  }
  InstanceRegistration next("PROBE", "headless");
  ASSERT_EQ(next.role(), Role::kFirst);
  EXPECT_GE(next.ListenSocket(), 0) << next.Problem();
  EXPECT_TRUE(CanConnect(next.SocketPath()));

  PipedHelper later(kProbe, {"hold", "PROBE"});
  EXPECT_EQ(later.ReadLine(), "second");
}

TEST(InstanceRegistrationTest, OfSimultaneousStartsExactlyOneIsFirst) {
  std::vector<std::unique_ptr<PipedHelper>> starts;
  for (int i = 0; i < 6; ++i)
    starts.push_back(
        std::make_unique<PipedHelper>(kProbe, std::vector<std::string>{"hold", "RACE"}));
  int firsts = 0, seconds = 0;
  for (auto& start : starts) {
    const std::string role = start->ReadLine();
    firsts += role == "first";
    seconds += role == "second";
  }
  EXPECT_EQ(firsts, 1);
  EXPECT_EQ(seconds, 5);
  for (auto& start : starts) {
    start->CloseInput();
    EXPECT_EQ(start->Wait(), 0);
  }
}

}  // namespace
