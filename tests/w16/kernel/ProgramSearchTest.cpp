#include "kernel/ProgramSearch.h"

#include "kernel/DosPath.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using w16::ProgramSearch;

// Directories: cwd/ (current), bin1/ and bin2/ (on $PATH in that order, with an empty
// entry between them), and the Windows directory.
class ProgramSearchTest : public testing::Test {
 protected:
  void SetUp() override {
    oldCwd_ = fs::current_path();
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    for (const char* dir : {"cwd", "bin1", "bin2", "cwd/subdir"}) {
      fs::create_directories(root_.Path() / dir);
    }
    windows_ = w16::WindowsDirectory();
    fs::create_directories(windows_);
    Make("cwd/notepad", true);
    Make("cwd/tool", true);
    Make("cwd/plain", false);
    Make("bin1/Mixed", true);
    Make("bin1/mixed", true);
    Make("bin1/plain", false);
    Make("bin1/shadowed", false);
    Make("bin1/tool", true);
    Make("bin2/shadowed", true);
    Make("bin2/Upper", true);
    Make(fs::path(windows_) / "winprog", true);
    fs::current_path(root_.Path() / "cwd");
    setenv("PATH", (root_ / "bin1" + "::" + root_ / "bin2").c_str(), 1);
  }

  void TearDown() override {
    fs::current_path(oldCwd_);
    setenv("PATH", oldPath_.c_str(), 1);
    fs::remove(fs::path(windows_) / "winprog");
  }

  void Make(const fs::path& relative, bool executable) {
    const fs::path file = relative.is_absolute() ? relative : root_.Path() / relative;
    std::ofstream(file) << "#!/bin/sh\n";
    fs::permissions(file, executable ? fs::perms(0755) : fs::perms(0644));
  }

  TempDir root_;
  std::string windows_;
  fs::path oldCwd_;
  std::string oldPath_;
};

TEST_F(ProgramSearchTest, BareNamesSearchTheWindowsAndPathDirectoriesNeverTheCurrentOne) {
  struct Case {
    const char* word;
    std::string found;  // relative to the temporary root, or the Windows directory's file
    UINT error;
  };
  const std::string win = windows_ + "/winprog";
  const Case cases[] = {
      // A program in the current directory is not found, nor does it hide one on $PATH.
      {"notepad", "", 2},
      {"NOTEPAD.EXE", "", 2},
      {"tool", "bin1/tool", 0},
      {"TOOL.BAT", "bin1/tool", 0},
      {"upper", "bin2/Upper", 0},
      {"winprog", win, 0},
      {"WINPROG.EXE", win, 0},
      // An exact match wins; several case-insensitive ones are none (never a guess).
      {"mixed", "bin1/mixed", 0},
      {"Mixed", "bin1/Mixed", 0},
      {"MIXED", "", 2},
      // A file that is not executable does not hide one further on.
      {"shadowed", "bin2/shadowed", 0},
      {"plain", "", 5},
      {"PLAIN.EXE", "", 5},
      {"subdir", "", 2},
      {"missing", "", 2},
      {"MISSING.EXE", "", 2},
      {".", "", 2},
      {"..", "", 2},
  };
  for (const Case& c : cases) {
    const ProgramSearch::Result result = ProgramSearch::Find(c.word);
    EXPECT_EQ(result.error, c.error) << c.word;
    const std::string expected = c.found.empty() || c.found[0] == '/' ? c.found : root_ / c.found;
    EXPECT_EQ(result.path, expected) << c.word;
  }
}

TEST_F(ProgramSearchTest, PathsAreTakenAsTheyStandWithoutSearching) {
  struct Case {
    std::string word;
    std::string found;
    UINT error;
  };
  const Case cases[] = {
      {root_ / "bin1/tool", root_ / "bin1/tool", 0},
      {root_ / "bin1/tool.exe", root_ / "bin1/tool", 0},
      {"./notepad", root_ / "cwd/notepad", 0},
      {root_ / "cwd/plain", "", 5},
      {root_ / "bin1/missing", "", 2},
      {root_ / "nodir/tool", "", 3},
      {root_ / "cwd/subdir", "", 2},
  };
  for (const Case& c : cases) {
    const ProgramSearch::Result result = ProgramSearch::Find(c.word);
    EXPECT_EQ(result.error, c.error) << c.word;
    EXPECT_EQ(result.path.empty() ? "" : fs::canonical(result.path).string(), c.found) << c.word;
  }
}

}  // namespace
