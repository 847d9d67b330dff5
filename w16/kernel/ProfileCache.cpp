#include "kernel/ProfileCache.h"

#include "kernel/StampClock.h"

namespace w16 {
namespace {

// Whether a file whose state was taken no earlier than `takenNs` shows every later change
// in its stamp: device, inode, size and both times to the nanosecond, once the stamp
// clock has moved on since its last change.
bool StampShowsChanges(const FileStamp& stamp, long long takenNs) {
  return !stamp.exists || StampSettled(stamp.changedNs, takenNs);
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

void ProfileCache::TrustWithinMessages(bool trust) {
  trustWithinMessages_ = trust;
  NextMessage();
}

const std::string& ProfileCache::PathOf(
    const std::string& name, const std::function<std::string(const std::string&)>& find) {
  if (!trustWithinMessages_ || pathsEpoch_ != epoch_) {
    paths_.clear();
    pathsEpoch_ = epoch_;
  }
  auto found = paths_.find(name);
  if (found == paths_.end()) found = paths_.emplace(name, find(name)).first;
  return found->second;
}

bool ProfileCache::KnownInThisMessage(const Entry& entry) const {
  return trustWithinMessages_ && entry.knownIn == epoch_;
}

FileStamp ProfileCache::CheckStamp(const std::string& path) {
  ++counts_.checks;
  return StampOf(path);
}

StoredProfile ProfileCache::Load(const std::string& path) {
  ++counts_.reads;
  return LoadProfile(path);
}

ProfileCache::Entry& ProfileCache::Refresh(const std::string& path) {
  auto found = entries_.find(path);
  if (found != entries_.end()) {
    Entry& cached = found->second;
    if (KnownInThisMessage(cached)) return cached;
    if (!cached.edits.empty() || (cached.stampTrusted && CheckStamp(path) == cached.stamp)) {
      cached.knownIn = epoch_;
      return cached;
    }
  }
  const long long takenNs = RealTimeNs();
  StoredProfile stored = Load(path);
  Entry& entry = entries_[path];
  entry.knownIn = epoch_;
  entry.stamp = stored.stamp;
  entry.stampTrusted = StampShowsChanges(stored.stamp, takenNs);
  // A file read again only because its stamp could not be trusted is mostly unchanged.
  if (found != entries_.end() && entry.usable && stored.status != StoredProfile::kUnusable &&
      entry.file.HasText(stored.text))
    return entry;
  entry.usable = stored.status != StoredProfile::kUnusable;
  entry.problem = std::move(stored.problem);
  entry.flushFailed = false;
  entry.file = stored.status == StoredProfile::kLoaded ? ProfileFile::Parse(std::move(stored.text))
                                                       : ProfileFile();
  return entry;
}

const ProfileFile* ProfileCache::Read(const std::string& path) {
  Entry& entry = Refresh(path);
  return entry.usable ? &entry.file : nullptr;
}

bool ProfileCache::Fail(const std::string& path, const std::string& reason) {
  problem_ = path + ": " + reason;
  return false;
}

bool ProfileCache::Write(const std::string& path, Edit edit) {
  Entry& entry = Refresh(path);
  if (!entry.usable) return Fail(path, entry.problem);
  if (!trustWithinMessages_ || entry.replaceableIn != epoch_) {
    std::string problem;
    if (!CanReplace(path, &problem)) return Fail(path, problem);
    entry.replaceableIn = epoch_;
  }
  if (edit(entry.file)) {
    entry.edits.push_back(std::move(edit));
    entry.flushFailed = false;
  }
  return true;
}

// When someone else changed the file since it was read, reads it again and applies this
// process's edits to it, taking in what they wrote; false when what is there is no
// profile any more.
bool ProfileCache::Rebase(const std::string& path, Entry& entry) {
  if (entry.stampTrusted && CheckStamp(path) == entry.stamp) return true;
  StoredProfile stored = Load(path);
  if (stored.status == StoredProfile::kUnusable) {
    entry.problem = std::move(stored.problem);
    return false;
  }
  ProfileFile file = ProfileFile::Parse(std::move(stored.text));
  for (const Edit& edit : entry.edits) edit(file);
  entry.file = std::move(file);
  return true;
}

bool ProfileCache::FlushEntry(const std::string& path, Entry& entry) {
  if (entry.edits.empty()) return true;
  if (!Rebase(path, entry)) {
    entry.flushFailed = true;
    return Fail(path, entry.problem);
  }
  std::string text = entry.file.Text();
  const long long takenNs = RealTimeNs();
  std::string problem;
  const std::optional<FileStamp> stamp = ReplaceFile(path, text, &problem);
  entry.flushFailed = !stamp;
  if (!stamp) return Fail(path, problem);
  entry.stamp = *stamp;
  entry.stampTrusted = StampShowsChanges(*stamp, takenNs);
  entry.edits.clear();
  // Edits leave the old text of the lines they replaced behind; start afresh when that
  // outweighs the file.
  if (entry.file.HeldSize() > 2 * text.size() + 65536)
    entry.file = ProfileFile::Parse(std::move(text));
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
