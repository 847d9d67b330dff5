// Finds the file of the program that a command line's first word names.
//
// A word with a directory part is a DOS or Unix path (a relative one from the current
// directory); a bare name is looked for in the Windows directory and each absolute
// directory of $PATH, in that order, never in the current directory: whatever a launch
// left current (another button's working directory) must not decide which program a
// name starts.
// Names match case-insensitively, and a name with .EXE, .COM or .BAT also finds the file
// without it (NOTEPAD.EXE finds notepad). Only executable regular files count.
#pragma once

#include <w16/types.h>

#include <string>
#include <string_view>

namespace w16 {

class ProgramSearch {
 public:
  struct Result {
    std::string path;  // the program's Unix path when found
    UINT error = 0;    // otherwise why not, as a WinExec code (2, 3 or 5)
  };

  static Result Find(std::string_view word);

 private:
  static Result FindPath(std::string_view word);
  static Result FindBareName(std::string_view name);
};

}  // namespace w16
