// The Open dialog's listing of a folder big enough that its files are looked at on several
// threads: the Programs filter lists exactly the files that IsProgramFile takes, never a FIFO,
// and the subdirectories come from the same reading.
#include <strings.h>
#include <sys/stat.h>
#include <w16/windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "commdlg/FilterFiles.h"
#include "kernel/DosPath.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kProgramMasks = {"*.exe", "*.pif", "*.com", "*.bat"};

// Each file of a kind, by its number: what it holds and whether it is a program.
struct FileKind {
  const char* suffix;
  const char* contents;
  bool program;
};
const FileKind kKinds[] = {
    {"", "#!/bin/sh\n", true},
    {"",
     "\x7f"
     "ELF\x02\x01",
     true},
    {"", "#", false},
    {".txt", "plain text", false},
    {"", "", false},
    {".desktop", "[Desktop Entry]\n", true},
    {".EXE", "MZ", true},
    {"",
     "\x7f"
     "EL",
     false},
};

class FilterFilesTest : public testing::Test {
 protected:
  FilterFilesTest() {
    for (int i = 0; i < 3000; ++i) {
      const FileKind& kind = kKinds[i % std::size(kKinds)];
      const std::string name = "file" + std::to_string(i) + kind.suffix;
      std::ofstream(folder_ / name) << kind.contents;
      if (kind.program) programs_.push_back(name);
    }
    std::ofstream(folder_ / ".hidden") << "#!/bin/sh\n";
    mkfifo((folder_ / "pipe").c_str(), 0600);
    fs::create_symlink(folder_ / "pipe", folder_.Path() / "link-to-pipe");
    fs::create_symlink(folder_ / "file0", folder_.Path() / "link-to-script");
    programs_.push_back("link-to-script");
    fs::create_directory(folder_.Path() / "Tools");
    fs::create_directory(folder_.Path() / ".config");
    fs::create_directory_symlink(folder_.Path() / "Tools", folder_.Path() / "link-to-tools");
  }

  std::string Dos() const { return w16::DosPathFromUnix(folder_.Path().string()); }

  TempDir folder_;
  std::vector<std::string> programs_;
};

TEST_F(FilterFilesTest, TheProgramsFilterListsWhatIsProgramFileTakesAndNoFifo) {
  const w16::DirectoryContents contents = w16::FilterFiles(Dos(), kProgramMasks, true);
  std::vector<std::string> expected = programs_;
  std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) < 0;
  });
  EXPECT_EQ(contents.files, expected);
  for (const std::string& name : contents.files) {
    EXPECT_TRUE(IsProgramFile(w16::DosPathFromUnix(folder_ / name).c_str())) << name;
  }
  std::vector<std::string> directories = contents.directories;
  std::sort(directories.begin(), directories.end());
  EXPECT_EQ(directories, (std::vector<std::string>{"Tools", "link-to-tools"}));
}

TEST_F(FilterFilesTest, OtherMasksListNamesOnlyAndTheDirectoriesOnlyWhenAsked) {
  const w16::DirectoryContents contents = w16::FilterFiles(Dos(), {"*.txt", "pipe"}, false);
  EXPECT_EQ(contents.files.size(), 3000u / std::size(kKinds));
  EXPECT_TRUE(std::all_of(contents.files.begin(), contents.files.end(),
                          [](const std::string& name) { return name.ends_with(".txt"); }));
  EXPECT_TRUE(contents.directories.empty());
}

}  // namespace
