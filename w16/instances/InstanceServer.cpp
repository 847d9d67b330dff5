#include "instances/InstanceServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "user/LoopCalls.h"
#include "user/UserState.h"

namespace w16 {

namespace {

using Kind = InstanceRequest::Kind;

bool IsTopLevelWindow(HWND hwnd) {
  Window* window = WindowOf(hwnd);
  return window && window->IsTopLevel() && hwnd != User().desktop;
}

InstanceAnswer CarryOut(const InstanceRequest& request) {
  // Only this process's windows: asking on, should this process itself reach another
  // instance, would have the loop wait for an answer that only the loop can give.
  if (request.kind == Kind::kFindWindow)
    return {true, FindLocalWindow(request.className.c_str(), nullptr)};
  if (!IsTopLevelWindow(request.window)) return {};
  switch (request.kind) {
    case Kind::kIsIconic:
      return {true, WORD(IsIconic(request.window))};
    case Kind::kShowWindow:
      if (request.showCommand > SW_RESTORE) return {};
      return {true, WORD(ShowWindow(request.window, request.showCommand))};
    case Kind::kBringWindowToTop:
      return {true, WORD(BringWindowToTop(request.window))};
    default:
      return {};
  }
}

}  // namespace

InstanceServer::InstanceServer(int listenSocket) : listen_(listenSocket) {}

void InstanceServer::Start() {
  if (thread_.joinable() || pipe2(stop_, O_CLOEXEC) != 0) return;
  thread_ = std::thread([this] { Serve(); });
}

InstanceServer::~InstanceServer() {
  if (thread_.joinable()) {
    const char stop = 0;
    while (write(stop_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
  }
  for (int fd : stop_)
    if (fd >= 0) close(fd);
}

void InstanceServer::Serve() {
  for (;;) {
    std::vector<pollfd> watch{{stop_[0], POLLIN, 0}, {listen_, POLLIN, 0}};
    for (const Pending& pending : pending_) watch.push_back({pending.connection, POLLIN, 0});
    if (poll(watch.data(), watch.size(), MsToNextDeadline()) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (watch[0].revents || (watch[1].revents & ~POLLIN)) break;
    const auto now = InstanceClock::now();
    std::vector<Pending> still;
    for (std::size_t i = 0; i < pending_.size(); ++i) {
      Pending& pending = pending_[i];
      const bool keep = watch[i + 2].revents ? Read(pending) : pending.deadline > now;
      if (keep) {
        still.push_back(std::move(pending));
      } else if (pending.connection >= 0) {
        close(pending.connection);
      }
    }
    pending_ = std::move(still);
    if (watch[1].revents) AcceptAll();
  }
  for (const Pending& pending : pending_) close(pending.connection);
  pending_.clear();
}

int InstanceServer::MsToNextDeadline() const {
  if (pending_.empty()) return -1;
  auto next = pending_.front().deadline;
  for (const Pending& pending : pending_) next = std::min(next, pending.deadline);
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(next - InstanceClock::now());
  return int(std::max<long long>(left.count() + 1, 0));
}

// Takes every waiting connection. Past the limit, the connection waiting longest gives
// way: descriptors are not spent on peers that say nothing.
void InstanceServer::AcceptAll() {
  constexpr std::size_t kMaxPending = 64;
  for (;;) {
    const int connection = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      return;
    }
    if (!PeerIsThisUser(connection)) {
      close(connection);
      continue;
    }
    if (pending_.size() >= kMaxPending) {
      close(pending_.front().connection);
      pending_.erase(pending_.begin());
    }
    pending_.push_back({connection, InstanceClock::now() + kInstanceWait, {}});
  }
}

// The loop only carries the request out and writes the small answer.
bool InstanceServer::Read(Pending& pending) {
  const RequestReader::State state = pending.reader.ReadFrom(pending.connection);
  if (state == RequestReader::State::kPartial) return pending.deadline > InstanceClock::now();
  std::optional<InstanceRequest> request = pending.reader.Request();
  if (state == RequestReader::State::kBroken || !request) return false;
  CallInLoop([connection = pending.connection, request = std::move(*request)] {
    SendAnswer(connection, CarryOut(request));
    close(connection);
  });
  pending.connection = -1;
  return false;
}

}  // namespace w16
