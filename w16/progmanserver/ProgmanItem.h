// A program item of Program Manager made from a desktop entry: what the copy of an item
// into a button takes from it, in the program's text and DOS paths.
#pragma once

#include <optional>
#include <string>

#include "kernel/DesktopEntry.h"

namespace w16 {

class DriveTable;

struct ProgmanItem {
  std::string title;        // Name in the user's language, or the unlocalised Name
  std::string commandLine;  // what WinExec runs to start the entry as the entry says
  std::string directory;    // Path; empty when the entry sets none or the item cannot carry it
  std::string iconFile;     // the entry itself (ExtractIcon finds its Icon), else its picture

  // The longest title and the longest path that a program item holds.
  static constexpr std::size_t kLongestTitle = 40;
  static constexpr std::size_t kLongestPath = 128;

  // The item of the entry at this Unix path. A field ends at a double quote, a comma or a
  // control character of the text the items travel in: a Path that holds one is left to the
  // entry, which becomes the command line, and an entry file that holds a comma gives way to
  // the picture of its Icon (or no icon file). Nothing when the command line cannot be given
  // whole or the entry has no name at all. Paths are named in DOS form on these drives.
  static std::optional<ProgmanItem> Of(const std::string& entryPath, const DesktopEntry& entry,
                                       const DriveTable& drives);
};

}  // namespace w16
