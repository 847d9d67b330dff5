// A small tree of files made once per fuzz run in a private temporary directory, for the
// targets whose readers look at the file system: folders in two cases, programs of every
// kind, a document, a symbolic link. The process's configuration lives inside it too.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline void WriteFile(const std::string& path, std::string_view text, mode_t mode = 0644) {
  std::ofstream(path, std::ios::binary) << text;
  chmod(path.c_str(), mode);
}

// The tree's root; XDG_CONFIG_HOME, XDG_DATA_HOME and PATH point into it, and W16.INI
// makes it drive D:.
inline const std::string& Tree() {
  static const std::string root = [] {
    char pattern[] = "/tmp/w16-fuzz-XXXXXX";
    std::string dir = mkdtemp(pattern) ? pattern : "/tmp";
    for (const char* sub : {"/Docs", "/docs", "/Docs/New", "/bin", "/config", "/config/pelmora",
                            "/data", "/data/applications", "/real", "/real/sub"})
      mkdir((dir + sub).c_str(), 0700);
    WriteFile(dir + "/Docs/Report.TXT", "report");
    WriteFile(dir + "/docs/other", "other");
    WriteFile(dir + "/bin/tool", "#!/bin/sh\n", 0755);
    WriteFile(dir + "/bin/Tool.EXE", "MZ", 0644);
    WriteFile(dir + "/bin/elf",
              std::string("\x7f"
                          "ELF",
                          4),
              0755);
    WriteFile(dir + "/bin/app.desktop", "[Desktop Entry]\nExec=tool %f\n", 0644);
    WriteFile(dir + "/config/pelmora/W16.INI", "[Drives]\nD=" + dir + "\n");
    symlink((dir + "/real/sub").c_str(), (dir + "/Docs/link").c_str());
    setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir + "/data").c_str(), 1);
    setenv("PATH", (dir + "/bin").c_str(), 1);
    return dir;
  }();
  return root;
}

// The input cut at NUL bytes into up to `most` pieces (the last takes the rest).
inline std::vector<std::string> Pieces(const uint8_t* data, size_t size, size_t most) {
  std::vector<std::string> pieces(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && pieces.size() < most) {
      pieces.emplace_back();
    } else {
      pieces.back() += char(data[i]);
    }
  }
  pieces.resize(most);
  return pieces;
}

inline void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace fuzz
