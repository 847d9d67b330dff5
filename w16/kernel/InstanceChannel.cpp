#include "kernel/InstanceChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>

namespace w16 {

namespace {

int MsLeft(InstanceClock::time_point deadline) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline - InstanceClock::now());
  return left.count() > 0 ? int(left.count()) : 0;
}

// Reads exactly size bytes before the deadline.
bool ReadExactly(int fd, uint8_t* buffer, std::size_t size, InstanceClock::time_point deadline) {
  std::size_t got = 0;
  while (got < size) {
    pollfd watch{fd, POLLIN, 0};
    const int ready = poll(&watch, 1, MsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n = recv(fd, buffer + got, size - got, MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    got += std::size_t(n);
  }
  return true;
}

bool WriteExactly(int fd, const std::vector<uint8_t>& bytes, InstanceClock::time_point deadline) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    pollfd watch{fd, POLLOUT, 0};
    const int ready = poll(&watch, 1, MsLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t n =
        send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return false;
    sent += std::size_t(n);
  }
  return true;
}

// Connects before the deadline. A first instance that does not accept (stopped, say)
// fills its backlog; a connection then is refused for now (EAGAIN), and is tried again.
int Connect(const std::string& path, InstanceClock::time_point deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  for (;;) {
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) return fd;
    if (errno != EAGAIN && errno != EINTR) break;
    if (MsLeft(deadline) == 0) break;
    poll(nullptr, 0, std::min(MsLeft(deadline), 10));
  }
  close(fd);
  return -1;
}

}  // namespace

bool PeerIsThisUser(int socket) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof peer &&
         peer.uid == geteuid();
}

std::optional<InstanceAnswer> AskFirstInstance(const std::string& socketPath,
                                               const InstanceRequest& request,
                                               InstanceClock::time_point deadline) {
  const std::vector<uint8_t> bytes = EncodeRequest(request);
  if (bytes.empty()) return std::nullopt;
  const int fd = Connect(socketPath, deadline);
  if (fd < 0) return std::nullopt;
  std::optional<InstanceAnswer> answer;
  std::array<uint8_t, kInstanceAnswerSize> reply;
  if (PeerIsThisUser(fd) && WriteExactly(fd, bytes, deadline) &&
      ReadExactly(fd, reply.data(), reply.size(), deadline))
    answer = DecodeAnswer(reply);
  close(fd);
  return answer;
}

RequestReader::State RequestReader::ReadFrom(int connection) {
  for (;;) {
    std::size_t wanted = kInstanceHeaderSize;
    if (bytes_.size() >= kInstanceHeaderSize) {
      const std::optional<std::size_t> payload = RequestPayloadSize(
          std::span<const uint8_t, kInstanceHeaderSize>(bytes_.data(), kInstanceHeaderSize));
      if (!payload) return State::kBroken;
      wanted += *payload;
    }
    if (bytes_.size() == wanted && wanted > kInstanceHeaderSize) return State::kComplete;
    const std::size_t had = bytes_.size();
    bytes_.resize(wanted);
    const ssize_t n = recv(connection, bytes_.data() + had, wanted - had, MSG_DONTWAIT);
    bytes_.resize(had + std::size_t(n > 0 ? n : 0));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) return State::kPartial;
    if (n <= 0) return State::kBroken;
  }
}

std::optional<InstanceRequest> RequestReader::Request() const {
  if (bytes_.size() < kInstanceHeaderSize) return std::nullopt;
  const std::span<const uint8_t> all(bytes_);
  return DecodeRequest(all.first<kInstanceHeaderSize>(), all.subspan(kInstanceHeaderSize));
}

void SendAnswer(int connection, const InstanceAnswer& answer) {
  const std::vector<uint8_t> bytes = EncodeAnswer(answer);
  while (send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 &&
         errno == EINTR) {
  }
}

}  // namespace w16
