#include "kernel/InstanceChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace w16 {

namespace {

// How long one end waits for the other: long enough for a busy first instance to come
// back to its message loop, short enough that a start never seems to hang.
constexpr int kAnswerWaitMs = 5000;
constexpr int kRequestWaitMs = 2000;

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? int(left.count()) : 0;
}

// Reads exactly size bytes before the deadline.
bool ReadExactly(int fd, uint8_t* buffer, std::size_t size, Clock::time_point deadline) {
  std::size_t got = 0;
  while (got < size) {
    pollfd watch{fd, POLLIN, 0};
    const int ready = poll(&watch, 1, MsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = recv(fd, buffer + got, size - got, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    got += std::size_t(n);
  }
  return true;
}

bool WriteExactly(int fd, const std::vector<uint8_t>& bytes, Clock::time_point deadline) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    pollfd watch{fd, POLLOUT, 0};
    const int ready = poll(&watch, 1, MsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += std::size_t(n);
  }
  return true;
}

int Connect(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

bool PeerIsThisUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == geteuid();
}

std::optional<InstanceAnswer> AskFirstInstance(const std::string& socketPath,
                                               const InstanceRequest& request) {
  const std::vector<uint8_t> bytes = EncodeRequest(request);
  if (bytes.empty()) return std::nullopt;
  const int fd = Connect(socketPath);
  if (fd < 0) return std::nullopt;
  std::optional<InstanceAnswer> answer;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kAnswerWaitMs);
  std::array<uint8_t, kInstanceAnswerSize> reply;
  if (PeerIsThisUser(fd) && WriteExactly(fd, bytes, deadline) &&
      ReadExactly(fd, reply.data(), reply.size(), deadline))
    answer = DecodeAnswer(reply);
  close(fd);
  return answer;
}

std::optional<InstanceRequest> ReceiveRequest(int connection) {
  if (!PeerIsThisUser(connection)) return std::nullopt;
  const auto deadline = Clock::now() + std::chrono::milliseconds(kRequestWaitMs);
  std::array<uint8_t, kInstanceHeaderSize> header;
  if (!ReadExactly(connection, header.data(), header.size(), deadline)) return std::nullopt;
  const std::optional<std::size_t> length = RequestPayloadSize(header);
  if (!length) return std::nullopt;
  std::vector<uint8_t> payload(*length);
  if (!ReadExactly(connection, payload.data(), payload.size(), deadline)) return std::nullopt;
  return DecodeRequest(header, payload);
}

void SendAnswer(int connection, const InstanceAnswer& answer) {
  WriteExactly(connection, EncodeAnswer(answer), Clock::now() + std::chrono::milliseconds(kRequestWaitMs));
}

}  // namespace w16
