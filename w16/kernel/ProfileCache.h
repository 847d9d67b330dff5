// The private profile functions keep written files in memory; this writes them out.
#pragma once

#include "kernel/ProfileFile.h"
#include "kernel/ProfileStorage.h"

#include <cstdint>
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
//
// In a program's run, what the cache learned of a file (its place and whether it changed)
// holds until the message loop takes its next message or goes idle: a program that reads
// its settings key by key in one message looks at the disk once. Otherwise (tests of the
// platform itself) every call looks at the disk.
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

  // Keeps what was learned of the files within one message, or no longer (see above).
  void TrustWithinMessages(bool trust);
  // The message loop took a message or went idle: look at the disk again.
  void NextMessage() { ++epoch_; }

  // The Unix path of a profile name: found by `find` once within one message.
  const std::string& PathOf(const std::string& name,
                            const std::function<std::string(const std::string&)>& find);

  // What the cache asked of the disk in this process: whole reads of a file, and looks
  // at a file's state to see whether it changed.
  struct Statistics {
    std::size_t reads = 0;
    std::size_t checks = 0;
  };
  const Statistics& Counts() const { return counts_; }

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
    uint64_t knownIn = 0;        // the message within which the file was last checked
    uint64_t replaceableIn = 0;  // ...and found replaceable
  };

  Entry& Refresh(const std::string& path);
  bool KnownInThisMessage(const Entry& entry) const;
  FileStamp CheckStamp(const std::string& path);
  StoredProfile Load(const std::string& path);
  bool Rebase(const std::string& path, Entry& entry);
  bool FlushEntry(const std::string& path, Entry& entry);

  std::map<std::string, Entry> entries_;
  std::string problem_;
  bool trustWithinMessages_ = false;
  uint64_t epoch_ = 1;
  uint64_t pathsEpoch_ = 0;
  std::map<std::string, std::string> paths_;  // found within the message pathsEpoch_
  Statistics counts_;
};

}  // namespace w16
