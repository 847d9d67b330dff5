#include "kernel/RuntimeDirectory.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace w16 {

namespace {

// Makes the directory if it is missing, then checks, through a descriptor that did not
// follow a link, that it is ours; a directory of ours that others may enter is closed to
// them. A directory of someone else is refused: they could read or replace what is in it.
bool MakePrivate(const std::string& path, std::string* error) {
  if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    *error = path + ": not a directory of its own (" + std::strerror(errno) + ")";
    return false;
  }
  struct stat info;
  bool ok = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid();
  if (!ok) *error = path + ": belongs to another user";
  if (ok && (info.st_mode & 077) != 0 && fchmod(fd, 0700) != 0) {
    *error = path + ": cannot be made private (" + std::strerror(errno) + ")";
    ok = false;
  }
  close(fd);
  return ok;
}

// The user's cache directory: $XDG_CACHE_HOME, else ~/.cache; empty when there is no home.
std::string CacheDirectory() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return cache;
  const char* home = std::getenv("HOME");
  if (!(home && home[0] == '/')) {
    const passwd* user = getpwuid(geteuid());
    home = user ? user->pw_dir : nullptr;
  }
  return home && home[0] == '/' ? std::string(home) + "/.cache" : std::string();
}

std::string HostName() {
  char name[256] = {};
  if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
  for (char* c = name; *c; ++c) {
    if (*c == '/') *c = '_';
  }
  return name;
}

}  // namespace

std::string PrivateRuntimeDirectory(std::string* error) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    std::string path = std::string(runtime) + "/w16";
    if (MakePrivate(path, error)) return path;
  }
  const std::string cache = CacheDirectory();
  if (cache.empty()) {
    *error = "neither a runtime directory nor a home directory";
    return {};
  }
  // The cache may be missing; made here, it is the user's own like the rest of the home.
  if (mkdir(cache.c_str(), 0700) != 0 && errno != EEXIST) {
    *error = cache + ": " + std::strerror(errno);
    return {};
  }
  std::string path = cache + "/w16-" + HostName();
  if (MakePrivate(path, error)) return path;
  return {};
}

}  // namespace w16
