// The one answer to "is this file a program", for every caller of the platform.
#pragma once

#include <string>

namespace w16 {

// True for a regular file (after links) that is an ELF executable, a script starting with
// "#!", a desktop entry (.desktop, Linux's PIF file) or a file with a DOS program extension
// (.EXE, .COM, .BAT, .PIF). The execute bit alone makes none: every file on a FAT mount has
// it. Whether it may be run is for the caller to ask.
bool IsProgramFile(const std::string& unixPath);

// True for a file named *.desktop.
bool IsDesktopEntryName(const std::string& path);

}  // namespace w16
