// LB_DIR and CB_DIR over a directory tree: files by pattern, "[dir]" and "[-c-]" entries,
// hidden dot-files, read-only files, and the sorted list they make.
#include <w16/windows.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fstream>
#include <string>
#include <vector>

#include "controls/DirectoryListing.h"
#include "kernel/DosPath.h"
#include "support/ControlsTestSupport.h"
#include "support/TempDir.h"

namespace {

using controls_test::Pump;
using controls_test::ScriptedOwner;

class DirectoryListingTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"readme.TXT", "Notes.txt", "b.exe", "A.EXE", ".hidden.txt", "noext"})
      std::ofstream(dir_ / name) << "x";
    std::filesystem::create_directory(dir_.Path() / "Sub");
    std::filesystem::create_directory(dir_.Path() / ".cache");
    chmod((dir_ / "b.exe").c_str(), 0444);
    list_ = CreateWindow("LISTBOX", "", WS_CHILD | WS_VISIBLE | LBS_SORT, 10, 10, 100, 100,
                         owner_.Hwnd(), HMENU(1), 0, nullptr);
  }
  std::string Spec(const char* pattern) {
    return w16::DosPathFromUnix(dir_.Path().string()) + "\\" + pattern;
  }
  std::vector<std::string> Listed(const char* pattern, UINT attributes, LRESULT* result = nullptr) {
    SendMessage(list_, LB_RESETCONTENT, 0, 0);
    const std::string spec = Spec(pattern);
    const LRESULT answer =
        SendMessage(list_, LB_DIR, attributes, reinterpret_cast<LPARAM>(spec.c_str()));
    if (result) *result = answer;
    std::vector<std::string> texts;
    const int count = int(SendMessage(list_, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char buffer[300] = {};
      SendMessage(list_, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(buffer));
      texts.push_back(buffer);
    }
    return texts;
  }

  TempDir dir_;
  ScriptedOwner owner_;
  HWND list_ = 0;
};

TEST_F(DirectoryListingTest, ListsMatchingFilesSortedWithoutRegardToCase) {
  LRESULT result = 0;
  EXPECT_EQ(Listed("*.txt", DDL_READWRITE, &result),
            (std::vector<std::string>{"Notes.txt", "readme.TXT"}));
  EXPECT_EQ(result, 1) << "the index of the last name added";
  EXPECT_EQ(Listed("*.*", DDL_READWRITE),
            (std::vector<std::string>{"A.EXE", "b.exe", "noext", "Notes.txt", "readme.TXT"}));
}

TEST_F(DirectoryListingTest, DirectoriesAndDrivesComeInBrackets) {
  const std::vector<std::string> listed = Listed("*.*", DDL_DIRECTORY | DDL_DRIVES | DDL_EXCLUSIVE);
  ASSERT_GE(listed.size(), 3u);
  EXPECT_EQ(listed[0], "[-c-]");
  EXPECT_NE(std::find(listed.begin(), listed.end(), "[..]"), listed.end());
  EXPECT_NE(std::find(listed.begin(), listed.end(), "[Sub]"), listed.end());
  EXPECT_EQ(std::find(listed.begin(), listed.end(), "[.cache]"), listed.end()) << "hidden";
  EXPECT_EQ(std::find(listed.begin(), listed.end(), "A.EXE"), listed.end())
      << "exclusive: no files";
  const std::vector<std::string> withFiles = Listed("*.exe", DDL_DIRECTORY);
  EXPECT_NE(std::find(withFiles.begin(), withFiles.end(), "A.EXE"), withFiles.end());
}

TEST_F(DirectoryListingTest, HiddenFilesOnlyWhenAskedAndReadOnlyAlone) {
  const std::vector<std::string> hidden = Listed("*.txt", DDL_HIDDEN);
  EXPECT_NE(std::find(hidden.begin(), hidden.end(), ".hidden.txt"), hidden.end());
  if (geteuid() != 0) {  // root may write anything
    EXPECT_EQ(Listed("*.*", DDL_READONLY | DDL_EXCLUSIVE), std::vector<std::string>{"b.exe"});
  }
}

TEST_F(DirectoryListingTest, AMissingDirectoryListsNothing) {
  LRESULT result = 0;
  const std::string spec = Spec("nowhere\\*.*");
  result = SendMessage(list_, LB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(spec.c_str()));
  EXPECT_EQ(result, LB_ERR);
  EXPECT_EQ(SendMessage(list_, LB_GETCOUNT, 0, 0), 0);
}

TEST_F(DirectoryListingTest, ComboBoxesListTheSameWay) {
  const HWND combo = CreateWindow("COMBOBOX", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, 10, 120,
                                  100, 100, owner_.Hwnd(), HMENU(2), 0, nullptr);
  const std::string spec = Spec("*.exe");
  EXPECT_EQ(SendMessage(combo, CB_DIR, DDL_READWRITE, reinterpret_cast<LPARAM>(spec.c_str())), 1);
  EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 2);
}

TEST(DosPatternTest, MatchesAsDosDid) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.*", "noext", true},
      {"*.*", "a.b.c", true},
      {"*.EXE", "prog.exe", true},
      {"*.exe", "prog.exe.bak", false},
      {"?.txt", "a.txt", true},
      {"?.txt", "ab.txt", false},
      {"a*", "ABC", true},
      {"*", "x.y", true},
      {"NOTE*.*", "notes", true},
      // Linux names may hold the wildcards themselves: a star in the pattern stays one.
      {"*.*", "a?.*aaaa", true},
      {"*.txt", "*.txt", true},
      {"a*b", "a*xb", true},
      {"*x", "*y", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(w16::MatchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

}  // namespace
