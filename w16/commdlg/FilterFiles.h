// The files the Open dialog lists for a filter: every mask matched against each name of one
// reading of the directory, sorted once.
#pragma once

#include <string>
#include <vector>

#include "controls/DirectoryListing.h"

namespace w16 {

// The regular files of the DOS directory that match any of the masks, or that are programs
// when the masks ask for programs; hidden files left out. Each name once, sorted without
// regard to case (names that differ only in case in byte order). With withDirectories, the
// subdirectories too, from the same reading, in the directory's order.
DirectoryContents FilterFiles(const std::string& dosDirectory,
                              const std::vector<std::string>& masks, bool withDirectories);

}  // namespace w16
