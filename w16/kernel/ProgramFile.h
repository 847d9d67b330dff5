// The one answer to "is this file a program", for every caller of the platform.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace w16 {

// True for a regular file (after links) that is an ELF executable, a script starting with
// "#!", a desktop entry (.desktop, Linux's PIF file) or a file with a DOS program extension
// (.EXE, .COM, .BAT, .PIF). The execute bit alone makes none: every file on a FAT mount has
// it. Whether it may be run is for the caller to ask.
bool IsProgramFile(const std::string& unixPath);

// For each of regularFiles, files of one Unix directory that the caller found regular
// (after links) in its reading of the directory, whether IsProgramFile takes it. Each file
// whose name does not tell is opened once, by its name relative to the directory, and a long
// list is shared among a few threads: reading the first bytes of thousands of files is
// mostly the kernel's time per call. `meanwhile` runs on the calling thread while the other
// threads look at the files.
std::vector<char> AreProgramFiles(const std::string& unixDirectory,
                                  const std::vector<std::string>& regularFiles,
                                  const std::function<void()>& meanwhile);

// True for a file named *.desktop.
bool IsDesktopEntryName(const std::string& path);

}  // namespace w16
