// The DOS view of the Linux file system: beside the mapping every caller may use
// (w16/unixpaths.h), the lookups of the kernel's own path handling.
#pragma once

#include <w16/unixpaths.h>

#include <string>
#include <string_view>
#include <vector>

namespace w16 {

class DriveTable;

// DosPathFromUnix through a drive table read before: a caller that names thousands of
// paths in one go reads the drives once.
std::string DosPathFromUnix(std::string_view unixPath, const DriveTable& drives);

// The Unix path below the directory `base` named by `components`, each component matched
// as UnixPathFromDos matches them.
std::string MatchPathIgnoringCase(std::string base, const std::vector<std::string>& components);

// The name below the directory.
std::string JoinUnixPath(const std::string& directory, std::string_view name);

// The process's current directory as a Unix path.
std::string CurrentUnixDirectory();

// An absolute Unix path with "." and ".." applied and repeated or trailing slashes removed.
std::string NormalizeUnixPath(std::string_view path);

}  // namespace w16
