// The current drive and the current directory of every drive, as DOS keeps them.
//
// The current drive's directory is the process's real current directory, so what the
// program sets is where the programs it starts run; the other drives remember theirs.
#pragma once

#include "kernel/DriveTable.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

class WorkingDirectory {
 public:
  static WorkingDirectory& Instance();

  // The current drive and directory, read from the process's real current directory
  // (C:\ when no drive holds it).
  DrivePath Current() const;

  // The absolute place a DOS path names: a path without a drive is on the current drive,
  // one not starting with a backslash is relative to its drive's current directory.
  DrivePath Absolute(std::string_view dosPath) const;

  // Makes the drive current and enters its current directory (its root when that is
  // gone); false when the drive does not exist or cannot be entered.
  bool ChangeDrive(char drive);

  // Makes an existing directory the current directory of its drive; for the current
  // drive that is a real change of the process's directory. The current drive stays.
  bool ChangeDirectory(std::string_view path);

 private:
  DrivePath DirectoryOf(char drive) const;

  std::map<char, std::vector<std::string>> remembered_;
};

}  // namespace w16
