// The first instance's side: this test process registers as the first instance and runs
// its message loop while a second instance (a real process, or a client thread) asks.
#include <gtest/gtest.h>
#include <w16/windows.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "instances/InstanceServer.h"
#include "instances/RemoteWindow.h"
#include "kernel/HandleTable.h"
#include "kernel/InstanceChannel.h"
#include "kernel/InstanceRegistration.h"
#include "support/PipedHelper.h"
#include "support/UserTestKit.h"
#include "user/LoopCalls.h"

using testkit::MakeTopLevel;
using w16::InstanceRequest;
using Kind = InstanceRequest::Kind;

namespace {

const std::string kProbe = std::string(TEST_HELPER_DIR) + "/instance_probe";

class InstanceServerTest : public testing::Test {
 protected:
  void SetUp() override {
    testkit::RegisterTestClasses();
    registration = std::make_unique<w16::InstanceRegistration>("PROBEAPP", "headless");
    ASSERT_GE(registration->ListenSocket(), 0) << registration->Problem();
    server = std::make_unique<w16::InstanceServer>(registration->ListenSocket());
    server->Start();
    target = MakeTopLevel(10, 10, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    other = MakeTopLevel(50, 50, 200, 100, WS_OVERLAPPEDWINDOW | WS_VISIBLE, "PlainWindow");
    BringWindowToTop(other);
    testkit::Pump();
  }

  // Runs this process's message loop until the work, on another thread, is done.
  void RunLoopWhile(const std::function<void()>& work) {
    std::thread worker([&] {
      work();
      w16::CallInLoop([] { PostQuitMessage(0); });
    });
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) DispatchMessage(&msg);
    worker.join();
  }

  std::optional<w16::InstanceAnswer> Ask(const InstanceRequest& request) {
    return w16::AskFirstInstance(registration->SocketPath(), request);
  }

  std::unique_ptr<w16::InstanceRegistration> registration;
  std::unique_ptr<w16::InstanceServer> server;
  HWND target = 0;  // the one window of the class TestWindow
  HWND other = 0;   // above it at the start
};

TEST_F(InstanceServerTest, ASecondProcessRestoresOrRaisesTheFirstInstancesWindow) {
  const struct {
    bool minimized;
    const char* said;
  } cases[] = {{true, "restored"}, {false, "raised"}};
  for (const auto& test : cases) {
    if (test.minimized) ShowWindow(target, SW_MINIMIZE);
    BringWindowToTop(other);
    testkit::Pump();
    ASSERT_EQ(GetTopWindow(0), other);
    std::string said;
    int status = 0;
    RunLoopWhile([&] {
      PipedHelper second(kProbe, {"raise", "PROBEAPP", "TestWindow"});
      said = second.ReadLine();
      status = second.Wait();
    });
    EXPECT_EQ(said, test.said);
    EXPECT_EQ(status, 1) << "a second start ends with 1";
    EXPECT_FALSE(IsIconic(target)) << test.said;
    EXPECT_TRUE(IsWindowVisible(target)) << test.said;
    if (!test.minimized) {
      EXPECT_EQ(GetTopWindow(0), target);
    }
  }
}

TEST_F(InstanceServerTest, ASecondProcessThatFindsNoWindowChangesNothing) {
  std::string said;
  int status = 0;
  RunLoopWhile([&] {
    PipedHelper second(kProbe, {"raise", "PROBEAPP", "NoSuchClass"});
    said = second.ReadLine();
    status = second.Wait();
  });
  EXPECT_EQ(said, "none");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(GetTopWindow(0), other);
}

// This process asks itself, as a second instance would: the server must look only among
// its own windows, or a search for a class it lacks would come back to the same loop.
TEST_F(InstanceServerTest, ProxyHandlesStandForTheFirstInstancesWindows) {
  HWND proxy = 0, again = 0, missing = 1, byAtom = 1;
  BOOL iconic = FALSE, shown = FALSE, goneAnswer = TRUE;
  RunLoopWhile([&] {
    w16::ReachFirstInstanceAt(registration->SocketPath());
    proxy = w16::FindRemoteWindow("TestWindow");
    again = w16::FindRemoteWindow("TESTWINDOW");
    missing = w16::FindRemoteWindow("NoSuchClass");
    byAtom = w16::FindRemoteWindow(MAKEINTRESOURCE(0xC001));
    shown = w16::RemoteShowWindow(proxy, SW_SHOWMINIMIZED);
    iconic = w16::RemoteIsIconic(proxy);
    goneAnswer = w16::RemoteIsIconic(w16::handle_range::kRemoteWindowLast);
  });
  EXPECT_GE(proxy, w16::handle_range::kRemoteWindowFirst);
  EXPECT_LE(proxy, w16::handle_range::kRemoteWindowLast);
  EXPECT_FALSE(IsWindow(proxy)) << "no window of this process";
  EXPECT_EQ(again, proxy) << "one proxy for one window";
  EXPECT_EQ(missing, 0);
  EXPECT_EQ(byAtom, 0) << "a class atom is this process's own";
  EXPECT_TRUE(shown) << "ShowWindow answers that the window was visible";
  EXPECT_TRUE(iconic);
  EXPECT_TRUE(IsIconic(target));
  EXPECT_FALSE(goneAnswer) << "an unknown proxy answers FALSE";
}

TEST_F(InstanceServerTest, RequestsTheServerMustNotCarryOutAreRefused) {
  HWND child = testkit::MakeChild(target, 1, 0, 0, 20, 20);
  std::optional<w16::InstanceAnswer> hideChild, badCommand, noWindow, afterGarbage;
  bool garbageAnswered = true;
  RunLoopWhile([&] {
    hideChild = Ask({Kind::kShowWindow, "", child, SW_HIDE});
    badCommand = Ask({Kind::kShowWindow, "", target, 11});
    noWindow = Ask({Kind::kBringWindowToTop, "", 0x2FFE, 0});

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, registration->SocketPath().c_str(), sizeof address.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    (void)connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    const char garbage[] = "W16Q\x01\x01\xFF\xFFPROBE";
    send(fd, garbage, sizeof garbage, MSG_NOSIGNAL);
    char reply;
    garbageAnswered = recv(fd, &reply, 1, 0) > 0;
    close(fd);

    afterGarbage = Ask({Kind::kFindWindow, "TestWindow", 0, 0});
  });
  for (const auto& refused : {hideChild, badCommand, noWindow}) {
    ASSERT_TRUE(refused);
    EXPECT_FALSE(refused->done);
  }
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_FALSE(garbageAnswered) << "a malformed request is not answered";
  ASSERT_TRUE(afterGarbage) << "the server goes on serving";
  EXPECT_TRUE(afterGarbage->done);
  EXPECT_EQ(afterGarbage->value, target);
}

// A second instance that connects and then says nothing (stopped, or dying) neither
// freezes the first instance's loop nor keeps the next second start from being answered.
TEST_F(InstanceServerTest, ASilentPeerHoldsUpNoOne) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, registration->SocketPath().c_str(), sizeof address.sun_path - 1);
  const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_EQ(connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  send(silent, "W16Q", 4, MSG_NOSIGNAL);  // the start of a request, never finished

  static int ticks;
  ticks = 0;
  const UINT timer = SetTimer(0, 0, 10, [](HWND, UINT, UINT, DWORD) { ++ticks; });
  std::optional<w16::InstanceAnswer> answer;
  RunLoopWhile([&] { answer = Ask({Kind::kFindWindow, "TestWindow", 0, 0}); });
  KillTimer(0, timer);
  close(silent);
  EXPECT_GT(ticks, 0) << "the loop went on while the peer was silent";
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->done);
  EXPECT_EQ(answer->value, target);
}

// Even a process of another user that reaches the socket (the directory around it keeps
// others out, so the test opens it) is turned away before it is heard.
TEST_F(InstanceServerTest, AnotherUsersProcessIsTurnedAway) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can start a process of another user";
  const std::string path = registration->SocketPath();
  const std::filesystem::path runtime = std::getenv("XDG_RUNTIME_DIR");
  for (const auto& directory : {runtime.parent_path(), runtime, runtime / "w16"})
    ASSERT_EQ(chmod(directory.c_str(), 0711), 0) << directory;
  ASSERT_EQ(chmod(path.c_str(), 0777), 0);
  InstanceRequest hide{Kind::kShowWindow, "", target, SW_HIDE};
  const std::vector<uint8_t> request = w16::EncodeRequest(hide);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);

  // Only calls that are safe after fork in a process with threads.
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(4);
    // The server may hang up before the request is even sent.
    if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) _exit(0);
    char reply[8];
    _exit(recv(fd, reply, sizeof reply, 0) > 0 ? 1 : 0);
  }
  int status = -1;
  RunLoopWhile([&] {
    int raw = 0;
    waitpid(child, &raw, 0);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  });
  EXPECT_EQ(status, 0) << "1: answered, 3: could not change user, 4: could not connect";
  EXPECT_TRUE(IsWindowVisible(target));
}

}  // namespace
