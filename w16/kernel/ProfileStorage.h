// Profile files on disk: reading one whole, noticing when it changed, and replacing it
// atomically so that a crash at any moment leaves the old or the new complete file.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

namespace w16 {

// Who a file is and when it last changed, to notice that someone else rewrote it.
struct FileStamp {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  long long modifiedNs = 0;
  long long changedNs = 0;

  bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const std::string& path);

struct StoredProfile {
  // kUnusable: a directory, a device, an unreadable file, one holding NUL bytes (no
  // profile is binary) or one too large to be a profile; it must be neither read as a
  // profile nor replaced. `problem` then says which.
  enum Status { kLoaded, kMissing, kUnusable } status = kMissing;
  std::string text;
  FileStamp stamp;
  std::string problem;
};

StoredProfile LoadProfile(const std::string& path);

// Whether ReplaceFile can succeed as far as one can tell beforehand: the file is a regular
// writable file or missing, and its directory exists and is writable. When not, *problem
// says why ("Permission denied").
bool CanReplace(const std::string& path, std::string* problem);

// Writes the text to a temporary file beside the file, syncs it, renames it over the file
// (keeping the old file's permissions) and syncs the directory. A symbolic link is
// followed, so the file it names is replaced. Answers the new file's stamp, or nullopt,
// with the reason in *problem when given, when nothing changed on disk.
//
// A temporary file is named ".NAME.tmp-" and a random part, and its writer holds a lock
// on it while it lives; one that nobody holds was left by a writer that died, whatever
// process now has that writer's number, and the next replacement removes it.
std::optional<FileStamp> ReplaceFile(const std::string& path, std::string_view text,
                                     std::string* problem = nullptr);

}  // namespace w16
