// The asking end of the instance socket against first instances that misbehave: each
// question comes back empty, and in bounded time, instead of holding the second start.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "kernel/InstanceChannel.h"
#include "support/TempDir.h"

using w16::InstanceRequest;

namespace {

// A listening socket at a path in a fresh directory, closed with the object.
class Listener {
 public:
  Listener() : path_(directory_ / "first.sock") {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd_, 4) != 0) {
      close(fd_);
      fd_ = -1;
    }
  }
  ~Listener() { Close(); }
  // Stops listening; the socket file stays, as after a crash.
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }

 private:
  TempDir directory_;
  std::string path_;
  int fd_ = -1;
};

std::optional<w16::InstanceAnswer> AskForAWindow(const std::string& path) {
  InstanceRequest request;
  request.className = "PROBE";
  return w16::AskFirstInstance(path, request);
}

TEST(InstanceChannelTest, AFirstInstanceThatDiesOrAnswersNonsenseGivesNoAnswer) {
  const struct {
    const char* name;
    std::function<void(int connection)> peer;
  } cases[] = {
      {"hangs up at once", [](int) {}},
      {"hangs up after reading the request",
       [](int connection) {
         char request[16];
         recv(connection, request, sizeof request, 0);
       }},
      {"answers with a short reply",
       [](int connection) {
         char request[16];
         recv(connection, request, sizeof request, 0);
         send(connection, "W16A", 4, MSG_NOSIGNAL);
       }},
      {"answers with something else",
       [](int connection) {
         char request[16];
         recv(connection, request, sizeof request, 0);
         send(connection, "HTTP/1.0", 8, MSG_NOSIGNAL);
       }},
  };
  for (const auto& test : cases) {
    Listener first;
    ASSERT_GE(first.Fd(), 0);
    std::thread peer([&] {
      const int connection = accept(first.Fd(), nullptr, nullptr);
      test.peer(connection);
      close(connection);
    });
    EXPECT_FALSE(AskForAWindow(first.Path())) << test.name;
    peer.join();
  }
}

TEST(InstanceChannelTest, AFirstInstanceThatNeverAnswersIsGivenUpOn) {
  // Connected into the backlog, never accepted: the request is sent and nothing comes back.
  Listener silent;
  ASSERT_GE(silent.Fd(), 0);
  EXPECT_FALSE(AskForAWindow(silent.Path()));
}

TEST(InstanceChannelTest, NoOneListeningGivesNoAnswer) {
  Listener gone;
  ASSERT_GE(gone.Fd(), 0);
  const std::string path = gone.Path();
  gone.Close();
  EXPECT_FALSE(AskForAWindow(path));
  EXPECT_FALSE(AskForAWindow(path + ".missing"));
}

}  // namespace
