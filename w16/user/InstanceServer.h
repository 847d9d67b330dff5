// The first instance's side of the instance socket: a thread accepts each connection and
// reads its request, and the message loop carries the request out on the windows of this
// process and answers. Only a search for a top-level window and IsIconic, ShowWindow and
// BringWindowToTop on a top-level window are done; anything else is refused.
#pragma once

#include <thread>

namespace w16 {

class InstanceServer {
 public:
  // Serves the listening socket (owned by the caller, who keeps it open) until destroyed.
  // The display must be open: the loop is woken through it.
  explicit InstanceServer(int listenSocket);
  ~InstanceServer();
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

 private:
  void Serve();
  void TakeConnection();

  int listen_;
  int stop_[2] = {-1, -1};  // a byte on this pipe ends the thread
  std::thread thread_;
};

}  // namespace w16
