// Finding the executable file that a program name in an association means: a name from
// WIN.INI in the DOS manner, a name from a desktop entry in the Unix manner.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace w16 {

// The Unix path of an executable regular file named by program: a DOS or Unix path as it
// stands, or a bare name searched in the Windows directory and then in $PATH. Names are
// matched exactly first, then case-insensitively, then (for a DOS name such as NOTEPAD.EXE)
// without the .EXE, .COM or .BAT extension. Nothing when no such file exists.
std::optional<std::string> FindProgram(std::string_view program);

// The executable file of a desktop entry's Exec program: an absolute Unix path as it
// stands, or a bare name searched in $PATH.
std::optional<std::string> FindExecProgram(const std::string& program);

}  // namespace w16
