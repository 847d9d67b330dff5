// The first instance's side of the instance socket. A thread accepts connections and
// reads their requests side by side, each connection with its own time limit, so a
// silent or slow peer delays nobody; a request read whole is handed to the message loop,
// which carries it out on the windows of this process and answers without waiting. Only
// a search for a top-level window and IsIconic, ShowWindow and BringWindowToTop on a
// top-level window are done; anything else is refused.
#pragma once

#include <thread>
#include <vector>

#include "kernel/InstanceChannel.h"

namespace w16 {

class InstanceServer {
 public:
  // Serves the listening socket (owned by the caller, who keeps it open) from Start until
  // destroyed. The display must be open: the loop is woken through it.
  explicit InstanceServer(int listenSocket);
  ~InstanceServer();
  InstanceServer(const InstanceServer&) = delete;
  InstanceServer& operator=(const InstanceServer&) = delete;

  // Starts the thread; peers that came before wait in the socket's backlog.
  void Start();

 private:
  // A connection whose request is still arriving.
  struct Pending {
    int connection;
    InstanceClock::time_point deadline;
    RequestReader reader;
  };

  void Serve();
  void AcceptAll();
  // Reads what arrived on the connection; false when it is done with here.
  bool Read(Pending& pending);
  int MsToNextDeadline() const;

  int listen_;
  int stop_[2] = {-1, -1};  // a byte on this pipe ends the thread
  std::vector<Pending> pending_;
  std::thread thread_;
};

}  // namespace w16
