#include "user/InstanceServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "kernel/InstanceChannel.h"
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
  if (request.kind == Kind::kFindWindow) return {true, FindLocalWindow(request.className.c_str(), nullptr)};
  if (!IsTopLevelWindow(request.window)) return {};
  switch (request.kind) {
    case Kind::kIsIconic: return {true, WORD(IsIconic(request.window))};
    case Kind::kShowWindow:
      if (request.showCommand > SW_RESTORE) return {};
      return {true, WORD(ShowWindow(request.window, request.showCommand))};
    case Kind::kBringWindowToTop: return {true, WORD(BringWindowToTop(request.window))};
    default: return {};
  }
}

}  // namespace

InstanceServer::InstanceServer(int listenSocket) : listen_(listenSocket) {
  if (pipe2(stop_, O_CLOEXEC) != 0) return;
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
    pollfd watch[2] = {{listen_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (poll(watch, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    if (watch[1].revents || (watch[0].revents & ~POLLIN)) return;
    if (watch[0].revents) TakeConnection();
  }
}

// The request is read here, so that a slow peer never holds up the loop; the loop only
// carries it out and writes the small answer.
void InstanceServer::TakeConnection() {
  const int connection = accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0) return;
  std::optional<InstanceRequest> request = ReceiveRequest(connection);
  if (!request) {
    close(connection);
    return;
  }
  CallInLoop([connection, request = std::move(*request)] {
    SendAnswer(connection, CarryOut(request));
    close(connection);
  });
}

}  // namespace w16
