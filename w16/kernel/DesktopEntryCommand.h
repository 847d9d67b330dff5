// What starting a desktop entry runs: its Exec, with field codes removed and quoting
// resolved, in its Path, and in the user's terminal when it sets Terminal=true.
#pragma once

#include <w16/types.h>

#include <string>
#include <vector>

namespace w16 {

struct DesktopEntryCommand {
  std::string program;                 // the Unix path of the program file to run
  std::vector<std::string> arguments;  // its arguments, argv[0] not included
  std::string directory;               // where to run it; empty for the current directory
  UINT error = 0;                      // when nothing can run, why not, as a WinExec code

  // The command of the desktop entry file at this Unix path.
  static DesktopEntryCommand Of(const std::string& entryPath);
};

}  // namespace w16
