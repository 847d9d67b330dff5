// A program item of Program Manager made from a desktop entry: what the copy of an item
// into a button takes from it, in the program's text and DOS paths.
#pragma once

#include <optional>
#include <string>

#include "kernel/DesktopEntry.h"

namespace w16 {

struct ProgmanItem {
  std::string title;        // Name in the user's language, or the unlocalised Name
  std::string commandLine;  // what WinExec runs to start the entry as the entry says
  std::string directory;    // Path; empty when the entry sets none
  std::string iconFile;     // the entry itself: ExtractIcon finds its Icon

  // The longest title and the longest path that a program item holds.
  static constexpr std::size_t kLongestTitle = 40;
  static constexpr std::size_t kLongestPath = 128;

  // The item of the entry at this Unix path. Nothing when a field cannot be given whole:
  // a path too long or holding a double quote, a comma or a control character (each ends a
  // field of the text the items travel in), or no name at all.
  static std::optional<ProgmanItem> Of(const std::string& entryPath, const DesktopEntry& entry);
};

}  // namespace w16
