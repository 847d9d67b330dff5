// How w16 maps DOS paths onto the Linux file system, for the code that meets both: drive
// letters through the drive table, and the Windows directory.
//
// C: is the Unix root; the Windows directory C:\WINDOWS is $XDG_CONFIG_HOME/pelmora
// (default ~/.config/pelmora); [Drives] in W16.INI adds drives (D=/media/usb).
#pragma once

#include <string>
#include <string_view>

namespace w16 {

// The Windows directory as a Unix path, created (0700) when first needed.
std::string WindowsDirectory();

// A DOS path (absolute with a drive, or relative to the current drive and directory), or
// a Unix path starting with '/', as a Unix path. Existing components are matched
// case-insensitively (an exact match first, else the first match in byte order); the
// components that do not exist are kept as given. Empty for a drive that does not exist.
std::string UnixPathFromDos(std::string_view path);

// A Unix path in DOS form through the drive table (/usr/bin/xterm -> C:\usr\bin\xterm).
// A ".." is applied as the file system applies it, through symbolic links; a path where a
// ".." follows a name that does not exist is kept as it stands.
// A path that no drive holds, or whose names hold a backslash, comes back as an absolute
// Unix path, which UnixPathFromDos takes as it stands.
std::string DosPathFromUnix(std::string_view unixPath);

}  // namespace w16
