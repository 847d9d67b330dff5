#include "kernel/ProcDirectory.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace w16 {

namespace {

// A whole listing takes big reads; one from a position small ones, each a few dozen
// entries, since the kernel makes every entry that fits.
constexpr size_t kWholeBuffer = 32768;
constexpr size_t kPieceBuffer = 2048;

// The pid an entry's name spells, or 0 for the directory's other entries.
pid_t PidOf(const char* name) {
  if (*name == '\0') return 0;
  for (const char* c = name; *c; ++c) {
    if (*c < '0' || *c > '9') return 0;
  }
  return pid_t(std::atol(name));
}

}  // namespace

ProcDirectory::ProcDirectory(const std::string& root)
    : fd_(open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  struct statfs filesystem;
  inPidOrder_ = fd_ >= 0 && fstatfs(fd_, &filesystem) == 0 && filesystem.f_type == PROC_SUPER_MAGIC;
}

ProcDirectory::~ProcDirectory() {
  if (fd_ >= 0) close(fd_);
}

template <typename Done>
bool ProcDirectory::Read(off_t position, size_t bufferSize, Done done) {
  if (fd_ < 0 || lseek(fd_, position, SEEK_SET) < 0) return false;
  const std::unique_ptr<char[]> buffer(new char[bufferSize]);
  for (;;) {
    const ssize_t got = getdents64(fd_, buffer.get(), bufferSize);
    if (got < 0) return false;
    if (got == 0) return true;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer.get() + at);
      at += entry->d_reclen;
      const pid_t pid = PidOf(entry->d_name);
      if (pid != 0 && done(Entry{pid, off_t(entry->d_off)})) return true;
    }
  }
}

bool ProcDirectory::ListWhole(std::vector<Entry>& entries) {
  entries.clear();
  return Read(0, kWholeBuffer, [&](const Entry& entry) {
    entries.push_back(entry);
    return false;
  });
}

bool ProcDirectory::ListAfter(const Entry& after, pid_t last, std::vector<Entry>& entries) {
  entries.clear();
  bool ordered = true;
  const bool read = Read(after.next, kPieceBuffer, [&](const Entry& entry) {
    if (entry.pid <= (entries.empty() ? after.pid : entries.back().pid)) ordered = false;
    if (!ordered || entry.pid > last) return true;
    entries.push_back(entry);
    return false;
  });
  if (!ordered) inPidOrder_ = false;
  return read && ordered;
}

}  // namespace w16
