// The installed desktop entries of the applications directories, by desktop file id.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/DesktopEntry.h"

namespace w16 {

class Applications {
 public:
  // Directories to scan, most important first; an id found in an earlier one hides the
  // same id in later ones.
  explicit Applications(std::vector<std::string> directories);

  // $XDG_DATA_HOME/applications, then applications/ in each of $XDG_DATA_DIRS.
  static Applications FromEnvironment();

  // The file of a desktop file id ("org.example.Editor.desktop"; an entry in a
  // subdirectory kde/foo.desktop has the id kde-foo.desktop).
  std::optional<std::string> PathOfId(std::string_view id) const;

  // The first visible entry with an icon whose Exec program is the executable: one naming
  // the same file by path wins over one naming it by base name alone.
  std::optional<DesktopEntry> EntryRunning(const std::string& executable) const;

 private:
  std::vector<std::pair<std::string, std::string>> entries_;  // id, path; ids unique
};

}  // namespace w16
