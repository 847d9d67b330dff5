// Where WinHelp finds a help file.
#pragma once

#include <string>
#include <string_view>

namespace w16 {

// The Unix path of an existing help file, or empty. A bare name is looked for, ignoring
// case, in the directory of the running program's executable, then in the program's
// installed data directory (PREFIX/share/NAME for PREFIX/bin/NAME), then in the Windows
// directory, then relative to the current DOS drive and directory; a name with a directory
// part is a DOS or Unix path.
std::string LocateHelpFile(std::string_view name);

}  // namespace w16
