#include "kernel/ProfileStorage.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace w16 {
namespace {

FileStamp StampFrom(const struct stat& info) {
  auto ns = [](const timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; };
  return {true, info.st_dev, info.st_ino, info.st_size, ns(info.st_mtim), ns(info.st_ctim)};
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

// The file a write must replace: the target of a symbolic link, else the path itself.
std::string WriteTarget(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    if (char* real = realpath(path.c_str(), nullptr)) {
      std::string target = real;
      free(real);
      return target;
    }
  }
  return path;
}

// The prefix of the temporary files of one file: ".NAME.tmp-".
std::string TemporaryPrefix(const std::string& name) {
  return "." + name + ".tmp-";
}

// Removes temporary files of `name` whose writing process no longer exists.
void RemoveAbandonedTemporaries(const std::string& directory, const std::string& name) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return;
  const std::string prefix = TemporaryPrefix(name);
  while (const dirent* entry = readdir(dir)) {
    const std::string_view entryName = entry->d_name;
    if (entryName.substr(0, prefix.size()) != prefix) continue;
    const long pid = std::strtol(entry->d_name + prefix.size(), nullptr, 10);
    if (pid > 0 && pid != getpid() && kill(pid_t(pid), 0) == -1 && errno == ESRCH)
      unlinkat(dirfd(dir), entry->d_name, 0);
  }
  closedir(dir);
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(size_t(written));
  }
  return true;
}

mode_t CreationMask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) return mode_t(std::strtol(line.c_str() + 6, nullptr, 8));
  }
  return 022;
}

// The old file's mode, and its owner where that is ours to give: root rewriting another
// user's file hands it back to that user.
bool CopyPermissions(int fd, const struct stat& old) {
  if (fchown(fd, old.st_uid, old.st_gid) != 0 && geteuid() == 0) return false;
  return fchmod(fd, old.st_mode & 07777) == 0;
}

bool SyncDirectory(const std::string& directory) {
  const int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  close(fd);
  return synced;
}

}  // namespace

FileStamp StampOf(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return {};
  return StampFrom(info);
}

StoredProfile LoadProfile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    if (errno == ENOENT) return {StoredProfile::kMissing, "", {}};
    return {StoredProfile::kUnusable, "", StampOf(path)};
  }
  StoredProfile stored{StoredProfile::kUnusable, "", {}};
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    stored.stamp = StampFrom(info);
    std::string text;
    char buffer[65536];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) != 0) {
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) break;
      text.append(buffer, size_t(got));
    }
    if (got == 0 && text.find('\0') == std::string::npos) {
      stored.status = StoredProfile::kLoaded;
      stored.text = std::move(text);
    }
  }
  close(fd);
  return stored;
}

bool CanReplace(const std::string& path) {
  const std::string target = WriteTarget(path);
  struct stat info;
  if (stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode) || access(target.c_str(), W_OK) != 0) return false;
  } else if (errno != ENOENT) {
    return false;
  }
  const std::string directory = DirectoryOf(target);
  return stat(directory.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
         access(directory.c_str(), W_OK | X_OK) == 0;
}

std::optional<FileStamp> ReplaceFile(const std::string& path, std::string_view text) {
  const std::string target = WriteTarget(path);
  const std::string directory = DirectoryOf(target);
  const std::string name = NameOf(target);
  RemoveAbandonedTemporaries(directory, name);

  std::string temporary =
      directory + "/" + TemporaryPrefix(name) + std::to_string(getpid()) + "-XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;

  struct stat old;
  bool ok = stat(target.c_str(), &old) == 0 ? CopyPermissions(fd, old)
                                            : fchmod(fd, 0666 & ~CreationMask()) == 0;
  ok = ok && WriteAll(fd, text) && fsync(fd) == 0;
  ok = close(fd) == 0 && ok;
  if (!ok || rename(temporary.c_str(), target.c_str()) != 0) {
    unlink(temporary.c_str());
    return std::nullopt;
  }
  SyncDirectory(directory);
  return StampOf(target);
}

}  // namespace w16
