// The one answer to "is this file a program", for every caller of the platform.
#pragma once

#include <string>

namespace w16 {

// True for a regular file (after links) that this process may execute.
bool IsProgramFile(const std::string& unixPath);

}  // namespace w16
