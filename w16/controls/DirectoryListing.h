// The entries LB_DIR and CB_DIR list: the files of a DOS path and pattern, "[dir]" for
// directories and "[-c-]" for drives, as the DDL_ flags ask.
#pragma once

#include <w16/user.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

// The pattern's directory (a DOS path, or the current directory when it has none) read
// through the drive table. Files are listed unless DDL_EXCLUSIVE asks only for the kinds
// named (DDL_READONLY: read-only files; DDL_DIRECTORY; DDL_DRIVES). Dot-files count as
// hidden: listed only with DDL_HIDDEN. Empty when the directory cannot be read and nothing
// else is asked for.
std::vector<std::string> ListDirectory(std::string_view spec, UINT attributes);

// What one reading of a Unix directory found, each in the directory's order.
struct DirectoryContents {
  std::vector<std::string> directories;
  std::vector<std::string> files;
};

// The regular files (after links) of a Unix directory whose names `wanted` takes and, when
// asked, its subdirectories (after links), hidden ones left out: one reading of the
// directory, and a stat only for the links and unknown kinds among the names taken.
DirectoryContents ListContents(const std::string& unixDirectory,
                               const std::function<bool(std::string_view name)>& wanted,
                               bool withDirectories);

// A DOS wildcard ('*', '?') matched without regard to case; "*.*" also matches names
// without an extension.
bool MatchesDosPattern(std::string_view pattern, std::string_view name);

}  // namespace w16
