#include "kernel/InstanceRegistration.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kernel/RuntimeDirectory.h"

namespace w16 {

namespace {

// A name that is safe as part of a file name: letters, digits, '.', '-' and '_' kept,
// anything else '_', at most 64 characters. Module names are upper-cased, since Windows
// matches them in any case.
std::string FileNamePart(std::string_view text, bool upper) {
  std::string part;
  for (char c : text.substr(0, 64)) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '-' || c == '_';
    if (!plain) c = '_';
    if (upper && c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    part += c;
  }
  return part.empty() ? "_" : part;
}

}  // namespace

InstanceRegistration::InstanceRegistration(std::string_view module, std::string_view display) {
  std::string error;
  const std::string directory = PrivateRuntimeDirectory(&error);
  if (directory.empty()) {
    problem_ = error;
    return;
  }
  const std::string base =
      directory + "/" + FileNamePart(module, true) + "@" + FileNamePart(display, false);
  socketPath_ = base + ".sock";
  lock_ = open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock_ < 0) {
    problem_ = base + ".lock: " + std::strerror(errno);
    return;
  }
  int locked;
  while ((locked = flock(lock_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (locked != 0) {
    role_ = errno == EWOULDBLOCK ? Role::kSecond : Role::kUnregistered;
    if (role_ == Role::kUnregistered) problem_ = base + ".lock: " + std::strerror(errno);
    close(lock_);
    lock_ = -1;
    return;
  }
  role_ = Role::kFirst;
  Listen();
}

// Only the holder of the lock touches the socket's name, so removing a leftover one is
// safe: its process is gone.
void InstanceRegistration::Listen() {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (socketPath_.size() >= sizeof address.sun_path) {
    problem_ = socketPath_ + ": the path is too long for a socket";
    return;
  }
  std::memcpy(address.sun_path, socketPath_.c_str(), socketPath_.size() + 1);
  unlink(socketPath_.c_str());
  listen_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (listen_ >= 0 &&
      bind(listen_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
      listen(listen_, 8) == 0)
    return;
  problem_ = socketPath_ + ": " + std::strerror(errno);
  if (listen_ >= 0) close(listen_);
  listen_ = -1;
}

InstanceRegistration::~InstanceRegistration() {
  if (listen_ >= 0) {
    unlink(socketPath_.c_str());
    close(listen_);
  }
  if (lock_ >= 0) close(lock_);
}

}  // namespace w16
