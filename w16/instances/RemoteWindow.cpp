#include "instances/RemoteWindow.h"

#include <cstdint>
#include <memory>

#include "kernel/HandleTable.h"
#include "kernel/InstanceChannel.h"
#include "user/OtherInstanceWindows.h"

namespace w16 {

namespace {

using Kind = InstanceRequest::Kind;

struct RemoteWindow {
  HWND theirs;  // the handle in the first instance
};

struct Remote {
  std::string socketPath;
  HandleTable<RemoteWindow> proxies{handle_range::kRemoteWindowFirst,
                                    handle_range::kRemoteWindowLast};
  // All questions of one start together get kInstanceWait, from the first one on; once
  // one went unanswered, the rest are not asked.
  std::optional<InstanceClock::time_point> deadline;
  bool silent = false;
};

Remote& TheRemote() {
  static Remote remote;
  return remote;
}

std::optional<InstanceAnswer> AskRemote(const InstanceRequest& request) {
  Remote& remote = TheRemote();
  if (remote.silent) return std::nullopt;
  if (!remote.deadline) remote.deadline = InstanceClock::now() + kInstanceWait;
  std::optional<InstanceAnswer> answer =
      AskFirstInstance(remote.socketPath, request, *remote.deadline);
  remote.silent = !answer;
  return answer;
}

// The first instance's answer about the proxy's window; FALSE when it cannot be had.
BOOL Ask(HWND proxy, Kind kind, WORD showCommand = 0) {
  const RemoteWindow* window = TheRemote().proxies.Find(proxy);
  if (!window) return FALSE;
  InstanceRequest request;
  request.kind = kind;
  request.window = window->theirs;
  request.showCommand = showCommand;
  const std::optional<InstanceAnswer> answer = AskRemote(request);
  return answer && answer->done ? BOOL(answer->value != 0) : FALSE;
}

}  // namespace

void ReachFirstInstanceAt(std::string socketPath) {
  Remote& remote = TheRemote();
  remote.socketPath = std::move(socketPath);
  remote.deadline.reset();
  remote.silent = false;
}

bool FirstInstanceIsSilent() {
  return TheRemote().silent;
}

HWND FindRemoteWindow(LPCSTR className) {
  Remote& remote = TheRemote();
  // A class atom (or no name) names nothing in another process.
  if (remote.socketPath.empty() || reinterpret_cast<uintptr_t>(className) <= 0xFFFF) return 0;
  InstanceRequest request;
  request.className = className;
  const std::optional<InstanceAnswer> answer = AskRemote(request);
  if (!answer || !answer->done || !answer->value) return 0;
  HWND found = 0;
  remote.proxies.ForEach([&](uint16_t proxy, const RemoteWindow& window) {
    if (window.theirs == answer->value) found = proxy;
  });
  return found ? found
               : remote.proxies.Add(std::make_unique<RemoteWindow>(RemoteWindow{answer->value}));
}

bool IsRemoteWindow(HWND hwnd) {
  return hwnd >= handle_range::kRemoteWindowFirst && hwnd <= handle_range::kRemoteWindowLast &&
         TheRemote().proxies.Find(hwnd);
}

BOOL RemoteIsIconic(HWND hwnd) {
  return Ask(hwnd, Kind::kIsIconic);
}

BOOL RemoteShowWindow(HWND hwnd, int command) {
  return Ask(hwnd, Kind::kShowWindow, WORD(command));
}

BOOL RemoteBringWindowToTop(HWND hwnd) {
  return Ask(hwnd, Kind::kBringWindowToTop);
}

void RegisterRemoteWindows() {
  SetOtherInstanceWindows(
      {FindRemoteWindow, IsRemoteWindow, RemoteIsIconic, RemoteShowWindow, RemoteBringWindowToTop});
}

}  // namespace w16
