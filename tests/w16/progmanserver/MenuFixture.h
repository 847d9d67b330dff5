// An application menu of the tests: desktop entries in a user's and a system's data
// directory of their own, a program for TryExec to find, and the desktop and language of
// the session, all set in the environment as a session sets them.
#pragma once

#include <w16/unixpaths.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempDir.h"

class MenuFixture {
 public:
  MenuFixture() {
    std::filesystem::create_directories(dir_.Path() / "user/applications");
    std::filesystem::create_directories(dir_.Path() / "system/applications");
    std::filesystem::create_directories(dir_.Path() / "bin");
    const std::string tool = dir_ / "bin/installed-tool";
    std::ofstream(tool) << "#!/bin/sh\n";
    std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    setenv("XDG_DATA_HOME", (dir_ / "user").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir_ / "system").c_str(), 1);
    setenv("XDG_CURRENT_DESKTOP", "Budgie:GNOME", 1);
    setenv("PATH", (dir_ / "bin").c_str(), 1);
    setenv("LANG", "de_AT.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
  }

  // Writes an application's entry: "user" or "system", its file name, the keys after Type.
  std::string Entry(const std::string& where, const std::string& file,
                    const std::string& keys) const {
    const std::string path = dir_ / (where + "/applications/" + file);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << "[Desktop Entry]\nType=Application\n" << keys;
    return path;
  }

  std::string UserDir() const { return dir_ / "user/applications"; }
  std::string SystemDir() const { return dir_ / "system/applications"; }

  // The DOS path of an entry, as an item's icon file (and command line) names it.
  std::string DosOf(const std::string& where, const std::string& file) const {
    return w16::DosPathFromUnix(dir_ / (where + "/applications/" + file));
  }

 private:
  TempDir dir_;
};
