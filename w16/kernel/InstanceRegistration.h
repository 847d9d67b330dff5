// Which instance of a program this process is, for this user on this display.
//
// The first instance holds a lock file (flock) for its whole life and listens on a socket
// beside it, in the user's private runtime directory; a later start finds the lock taken
// and is a second instance, which reaches the first through the socket. The lock, not the
// socket, tells whether a first instance lives: the system drops a lock when its process
// ends, crash or not, so a socket left behind by a crash never blocks a start, and of two
// starts at the same moment exactly one gets the lock.
#pragma once

#include <string>
#include <string_view>

namespace w16 {

class InstanceRegistration {
 public:
  enum class Role {
    kFirst,        // holds the lock; listens when ListenSocket() is not -1
    kSecond,       // another instance holds the lock: ask it through SocketPath()
    kUnregistered  // no private directory or lock could be had: runs as a lone first
  };

  // Registers the process as an instance of the module (any case) on the display.
  InstanceRegistration(std::string_view module, std::string_view display);
  // A first instance removes its socket before it lets go of the lock.
  ~InstanceRegistration();
  InstanceRegistration(const InstanceRegistration&) = delete;
  InstanceRegistration& operator=(const InstanceRegistration&) = delete;

  Role role() const { return role_; }
  // The first instance's listening socket (non-blocking, close-on-exec), or -1.
  int ListenSocket() const { return listen_; }
  const std::string& SocketPath() const { return socketPath_; }
  // Why the process is unregistered or a first instance does not listen; empty otherwise.
  const std::string& Problem() const { return problem_; }

 private:
  void Listen();

  Role role_ = Role::kUnregistered;
  int lock_ = -1;
  int listen_ = -1;
  std::string socketPath_;
  std::string problem_;
};

}  // namespace w16
