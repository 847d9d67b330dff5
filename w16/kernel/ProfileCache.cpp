#include "kernel/ProfileCache.h"

#include <time.h>

namespace w16 {
namespace {

// Stamps of files changed this recently are not trusted: file times come from a coarse
// clock, and a second change within the same tick keeps the stamp of the first.
constexpr long long kUntrustedNs = 2'000'000'000;

bool RecentlyChanged(const FileStamp& stamp) {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  const long long nowNs = now.tv_sec * 1'000'000'000LL + now.tv_nsec;
  return stamp.exists && nowNs - stamp.changedNs < kUntrustedNs;
}

}  // namespace

void FlushProfileCache() {
  ProfileCache::Instance().FlushAll(false);
}

ProfileCache& ProfileCache::Instance() {
  static ProfileCache cache;
  return cache;
}

ProfileCache::~ProfileCache() {
  FlushAll(true);
}

ProfileCache::Entry& ProfileCache::Refresh(const std::string& path) {
  auto found = entries_.find(path);
  if (found != entries_.end()) {
    const Entry& cached = found->second;
    if (!cached.edits.empty() || (cached.stampTrusted && StampOf(path) == cached.stamp))
      return found->second;
  }
  StoredProfile stored = LoadProfile(path);
  Entry& entry = entries_[path];
  entry = Entry{};
  entry.usable = stored.status != StoredProfile::kUnusable;
  entry.stamp = stored.stamp;
  entry.stampTrusted = !RecentlyChanged(stored.stamp);
  if (stored.status == StoredProfile::kLoaded) entry.file = ProfileFile::Parse(stored.text);
  return entry;
}

const ProfileFile* ProfileCache::Read(const std::string& path) {
  Entry& entry = Refresh(path);
  return entry.usable ? &entry.file : nullptr;
}

bool ProfileCache::Write(const std::string& path, Edit edit) {
  Entry& entry = Refresh(path);
  if (!entry.usable || !CanReplace(path)) return false;
  if (edit(entry.file)) {
    entry.edits.push_back(std::move(edit));
    entry.flushFailed = false;
  }
  return true;
}

// Reads the file again and applies this process's edits to it, taking in whatever
// someone else wrote meanwhile; false when what is there is no profile any more.
bool ProfileCache::Rebase(const std::string& path, Entry& entry) {
  const StoredProfile stored = LoadProfile(path);
  if (stored.status == StoredProfile::kUnusable) return false;
  ProfileFile file = ProfileFile::Parse(stored.text);
  for (const Edit& edit : entry.edits) edit(file);
  entry.file = std::move(file);
  return true;
}

bool ProfileCache::FlushEntry(const std::string& path, Entry& entry) {
  if (entry.edits.empty()) return true;
  const std::optional<FileStamp> stamp =
      Rebase(path, entry) ? ReplaceFile(path, entry.file.Text()) : std::nullopt;
  entry.flushFailed = !stamp;
  if (!stamp) return false;
  entry.stamp = *stamp;
  entry.stampTrusted = false;
  entry.edits.clear();
  return true;
}

bool ProfileCache::Flush(const std::string& path) {
  auto found = entries_.find(path);
  return found == entries_.end() || FlushEntry(path, found->second);
}

bool ProfileCache::FlushAll(bool retryFailed) {
  bool ok = true;
  for (auto& [path, entry] : entries_) {
    if (entry.flushFailed && !retryFailed) continue;
    ok = FlushEntry(path, entry) && ok;
  }
  return ok;
}

}  // namespace w16
