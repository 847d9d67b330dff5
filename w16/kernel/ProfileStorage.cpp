#include "kernel/ProfileStorage.h"

#include "kernel/ProfileFile.h"
#include "kernel/Utf8.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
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

bool TakeLock(int fd, int how) {
  int result;
  while ((result = flock(fd, how)) != 0 && errno == EINTR) {
  }
  return result == 0;
}

// Removes the temporary files of `name` that no writer holds: their writers died.
void RemoveAbandonedTemporaries(const std::string& directory, const std::string& name) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return;
  const std::string prefix = TemporaryPrefix(name);
  while (const dirent* entry = readdir(dir)) {
    const std::string_view entryName = entry->d_name;
    if (entryName.substr(0, prefix.size()) != prefix) continue;
    const int fd =
        openat(dirfd(dir), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat held, named;
    // Still the same file under that name once locked: removing it takes nobody's work.
    if (TakeLock(fd, LOCK_EX | LOCK_NB) && fstat(fd, &held) == 0 && S_ISREG(held.st_mode) &&
        fstatat(dirfd(dir), entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        held.st_dev == named.st_dev && held.st_ino == named.st_ino)
      unlinkat(dirfd(dir), entry->d_name, 0);
    close(fd);
  }
  closedir(dir);
}

// Creates a locked temporary file beside the target; -1 with errno set when it cannot.
// A cleaner may remove the file between its creation and the lock; then it is made again.
int CreateTemporary(const std::string& directory, const std::string& name, std::string* path) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    *path = directory + "/" + TemporaryPrefix(name) + "XXXXXX";
    const int fd = mkostemp(path->data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat held, named;
    if (TakeLock(fd, LOCK_EX) && fstat(fd, &held) == 0 && held.st_nlink > 0 &&
        stat(path->c_str(), &named) == 0 && named.st_ino == held.st_ino)
      return fd;
    close(fd);
  }
  errno = EAGAIN;
  return -1;
}

std::string Reason(int error) {
  return std::strerror(error);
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

// Profiles are UTF-8. One written before in Windows-1252 (or by a program that mixed the
// two) is read with each byte that is no UTF-8 as its Windows-1252 letter, and so is saved
// in UTF-8; a file that is UTF-8 already stays byte for byte.
std::string AsUtf8(std::string text) {
  if (IsValidUtf8(text)) return text;
  std::string converted = Utf8OfWindows1252(text);
  return converted.size() <= ProfileFile::kMaxSize ? converted : text;
}

// Reads the rest of the file; a profile it is when it is text of a profile's size.
StoredProfile ReadWhole(int fd, StoredProfile stored) {
  std::string text(size_t(stored.stamp.size), '\0');
  size_t got = 0;
  ssize_t n = 0;
  // Straight into the text; a file that grows meanwhile is read to its end all the same.
  for (;;) {
    if (got == text.size()) text.resize(std::min(ProfileFile::kMaxSize + 1, text.size() + 65536));
    n = read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || got + size_t(n) > ProfileFile::kMaxSize) break;
    got += size_t(n);
  }
  text.resize(got);
  if (n != 0) {
    stored.problem = n < 0 ? Reason(errno) : "it is too large for a settings file";
  } else if (text.find('\0') != std::string::npos) {
    stored.problem = "it is not a text file";
  } else {
    stored.status = StoredProfile::kLoaded;
    stored.text = AsUtf8(std::move(text));
    stored.problem.clear();
  }
  return stored;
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
    if (errno == ENOENT) return {StoredProfile::kMissing, "", {}, {}};
    return {StoredProfile::kUnusable, "", StampOf(path), Reason(errno)};
  }
  StoredProfile stored{StoredProfile::kUnusable, "", {}, "it is not a regular file"};
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    stored.stamp = StampFrom(info);
    stored.problem = "it is too large for a settings file";
    if (size_t(info.st_size) <= ProfileFile::kMaxSize) stored = ReadWhole(fd, std::move(stored));
  }
  close(fd);
  return stored;
}

bool CanReplace(const std::string& path, std::string* problem) {
  const std::string target = WriteTarget(path);
  struct stat info;
  if (stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      *problem = "it is not a regular file";
      return false;
    }
    if (access(target.c_str(), W_OK) != 0) {
      *problem = Reason(errno);
      return false;
    }
  } else if (errno != ENOENT) {
    *problem = Reason(errno);
    return false;
  }
  const std::string directory = DirectoryOf(target);
  if (stat(directory.c_str(), &info) != 0 || access(directory.c_str(), W_OK | X_OK) != 0) {
    *problem = directory + ": " + Reason(errno);
    return false;
  }
  if (!S_ISDIR(info.st_mode)) {
    *problem = directory + ": " + Reason(ENOTDIR);
    return false;
  }
  return true;
}

std::optional<FileStamp> ReplaceFile(const std::string& path, std::string_view text,
                                     std::string* problem) {
  std::string ignored;
  if (problem == nullptr) problem = &ignored;
  const std::string target = WriteTarget(path);
  const std::string directory = DirectoryOf(target);
  const std::string name = NameOf(target);
  RemoveAbandonedTemporaries(directory, name);

  std::string temporary;
  const int fd = CreateTemporary(directory, name, &temporary);
  if (fd < 0) {
    *problem = directory + ": " + Reason(errno);
    return std::nullopt;
  }
  struct stat old;
  bool ok = stat(target.c_str(), &old) == 0 ? CopyPermissions(fd, old)
                                            : fchmod(fd, 0666 & ~CreationMask()) == 0;
  ok = ok && WriteAll(fd, text) && fsync(fd) == 0;
  if (!ok) *problem = Reason(errno);
  if (ok && rename(temporary.c_str(), target.c_str()) != 0) {
    *problem = Reason(errno);
    ok = false;
  }
  if (!ok) unlink(temporary.c_str());
  // The lock goes with the descriptor, after the rename: the name is the target's by then.
  close(fd);
  if (!ok) return std::nullopt;
  SyncDirectory(directory);
  return StampOf(target);
}

}  // namespace w16
