// Finds the file of the program that a name means: a command line's first word, a
// program named by an association or by a desktop entry's Exec.
//
// A word with a directory part is a DOS or Unix path; a bare name is looked for in the
// Windows directory and then in each absolute directory of $PATH, never in the current
// directory (a program planted there must not run in place of the real one). Names match
// exactly first, then case-insensitively, and a name with .EXE, .COM or .BAT also finds the
// file without it (NOTEPAD.EXE finds notepad). Only program files count.
#pragma once

#include <w16/types.h>

#include <optional>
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

// The Unix path of the program a name means; nothing when there is none.
std::optional<std::string> FindProgram(std::string_view word);

}  // namespace w16
