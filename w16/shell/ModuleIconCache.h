// The icons of the Windows program or library last asked for, kept while the file stays
// the same: a dialog that shows every icon of a library asks for the count and then for
// each icon, and the file is read and indexed once for all of them.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "shell/FileIcons.h"

namespace w16 {

class ModuleIconCache {
 public:
  // The icons of the file; read again only when its size, time stamp or identity changed
  // since the last call. Files that are no program or library are read at every call.
  static std::shared_ptr<const FileIcons> IconsOf(const std::string& unixPath);

  // How many times a file has been read for its icons in this process.
  static std::size_t Reads();
};

}  // namespace w16
