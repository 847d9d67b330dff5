#include "kernel/DirectoryNames.h"

#include "kernel/AsciiCase.h"

#include <dirent.h>
#include <sys/stat.h>

namespace w16 {

namespace {

constexpr std::size_t kMaxListings = 32;

// A change in the same time stamp tick as the listing could go unseen, so a listing made
// this soon after its directory's last change is made again on the next lookup.
constexpr time_t kSettleSeconds = 2;

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::optional<std::string> ReadNames(const std::string& directory) {
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return std::nullopt;
  std::string names;
  while (const dirent* entry = readdir(dir)) {
    names += entry->d_name;
    names += '\0';
  }
  closedir(dir);
  return names;
}

}  // namespace

DirectoryNames& DirectoryNames::Instance() {
  static DirectoryNames* names = new DirectoryNames;  // lives as long as the process
  return *names;
}

std::optional<std::string> DirectoryNames::FindIgnoringCase(const std::string& directory,
                                                            std::string_view name) {
  std::lock_guard lock(mutex_);
  const Listing* listing = Current(directory);
  if (listing == nullptr) return std::nullopt;
  std::optional<std::string> found;
  std::string_view rest = listing->names;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\0');
    const std::string_view candidate = rest.substr(0, end);
    rest.remove_prefix(end + 1);
    if (!EqualIgnoringCase(candidate, name)) continue;
    if (found) return std::nullopt;
    found = candidate;
  }
  return found;
}

const DirectoryNames::Listing* DirectoryNames::Current(const std::string& directory) {
  struct stat info;
  if (stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
  for (auto it = listings_.begin(); it != listings_.end(); ++it) {
    if (it->device != info.st_dev || it->inode != info.st_ino) continue;
    if (it->settled && SameTime(it->modified, info.st_mtim)) {
      listings_.splice(listings_.begin(), listings_, it);
      return &listings_.front();
    }
    listings_.erase(it);
    break;
  }
  std::optional<std::string> names = ReadNames(directory);
  if (!names) return nullptr;
  const bool settled = std::time(nullptr) - info.st_mtim.tv_sec >= kSettleSeconds;
  listings_.push_front(Listing{info.st_dev, info.st_ino, info.st_mtim, settled, std::move(*names)});
  if (listings_.size() > kMaxListings) listings_.pop_back();
  return &listings_.front();
}

}  // namespace w16
