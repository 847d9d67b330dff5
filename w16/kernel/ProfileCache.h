// The private profile functions keep written files in memory; this writes them out.
#pragma once

#include "kernel/ProfileFile.h"
#include "kernel/ProfileStorage.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace w16 {

// Writes every changed profile file to disk atomically. The message loop calls it when
// it goes idle, and it runs at normal exit.
void FlushProfileCache();

// The profile files of the process, by Unix path. Reads see the writes not yet on disk;
// a file without such writes is read again when it changed on disk. A flush reads the
// file again and applies the writes to what is there, so that entries someone else wrote
// meanwhile are kept.
class ProfileCache {
 public:
  // A change to a file; it keeps what it needs, since it runs again at the flush.
  using Edit = std::function<bool(ProfileFile&)>;

  static ProfileCache& Instance();
  ~ProfileCache();

  // The file as the profile functions see it (empty when it does not exist), or nullptr
  // when what is there cannot be read as a profile.
  const ProfileFile* Read(const std::string& path);

  // Runs the edit on the file, which reaches the disk at the next flush. False, with
  // nothing changed, when the file cannot be read as a profile or cannot be written.
  bool Write(const std::string& path, Edit edit);

  // Writes the file out if it has changes; false when that failed (the changes stay).
  bool Flush(const std::string& path);

  // Writes out every changed file. When `retryFailed` is false, a file whose last flush
  // failed waits for its next change, so an idle loop does not retry it over and over.
  bool FlushAll(bool retryFailed);

  // Why the last Write or Flush that answered false failed: the file and the reason.
  const std::string& Problem() const { return problem_; }
  // Notes a failure found before the cache was asked; answers false.
  bool Fail(const std::string& path, const std::string& reason);

 private:
  struct Entry {
    ProfileFile file;
    FileStamp stamp;
    // A file read within the file system clock's tick of its last change may change again
    // without its stamp showing it; it is read again at its next use.
    bool stampTrusted = false;
    bool usable = false;
    std::string problem;  // why the file is not usable
    // The edits made since the file was read or written; they are not on disk yet.
    std::vector<Edit> edits;
    bool flushFailed = false;
  };

  Entry& Refresh(const std::string& path);
  bool Rebase(const std::string& path, Entry& entry);
  bool FlushEntry(const std::string& path, Entry& entry);

  std::map<std::string, Entry> entries_;
  std::string problem_;
};

}  // namespace w16
