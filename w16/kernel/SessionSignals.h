// SIGTERM and SIGHUP, by which the desktop tells a program that the session ends, handed
// safely to ordinary code: the handler only writes a byte to a pipe, and a thread that
// reads the pipe calls the callback.
#pragma once

#include <csignal>
#include <functional>
#include <thread>

namespace w16 {

class SessionSignals {
 public:
  // Catches the signals until destroyed; onEnd runs on the thread, once per signal. A
  // signal that comes before Start waits for the thread.
  explicit SessionSignals(std::function<void()> onEnd);
  // Puts back the handlers that were there before.
  ~SessionSignals();
  SessionSignals(const SessionSignals&) = delete;
  SessionSignals& operator=(const SessionSignals&) = delete;

  // Starts the thread that runs onEnd.
  void Start();

 private:
  void Watch();

  std::function<void()> onEnd_;
  int pipe_[2] = {-1, -1};
  struct sigaction previousTerm_ {};
  struct sigaction previousHangUp_ {};
  std::thread thread_;
};

}  // namespace w16
