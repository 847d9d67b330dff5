#include "kernel/SessionSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace w16 {

namespace {

constexpr char kSignalled = 1;
constexpr char kStop = 0;

// The pipe's writing end, for the handler; -1 while nobody listens.
std::atomic<int> signalPipe{-1};

void OnSignal(int) {
  const int saved = errno;
  const int fd = signalPipe.load();
  if (fd >= 0) {
    // A full pipe already holds a byte that will be seen, so a lost write loses nothing.
    [[maybe_unused]] ssize_t written = write(fd, &kSignalled, 1);
  }
  errno = saved;
}

}  // namespace

SessionSignals::SessionSignals(std::function<void()> onEnd) : onEnd_(std::move(onEnd)) {
  if (pipe2(pipe_, O_CLOEXEC) != 0) return;
  fcntl(pipe_[1], F_SETFL, O_NONBLOCK);
  signalPipe.store(pipe_[1]);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, &previousTerm_);
  sigaction(SIGHUP, &action, &previousHangUp_);
}

void SessionSignals::Start() {
  if (pipe_[0] >= 0 && !thread_.joinable()) thread_ = std::thread([this] { Watch(); });
}

SessionSignals::~SessionSignals() {
  if (pipe_[0] < 0) return;
  sigaction(SIGTERM, &previousTerm_, nullptr);
  sigaction(SIGHUP, &previousHangUp_, nullptr);
  signalPipe.store(-1);
  if (thread_.joinable()) {
    // The writing end does not block, for the handler's sake; a full pipe is being drained
    // by the thread, so the stop byte is tried again until it fits.
    while (write(pipe_[1], &kStop, 1) < 0 && (errno == EINTR || errno == EAGAIN)) {
    }
    thread_.join();
  }
  close(pipe_[0]);
  close(pipe_[1]);
}

void SessionSignals::Watch() {
  for (;;) {
    char byte;
    const ssize_t n = read(pipe_[0], &byte, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || byte == kStop) return;
    onEnd_();
  }
}

}  // namespace w16
