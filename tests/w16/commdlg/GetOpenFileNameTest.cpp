// The Open dialog driven by the keyboard over a temporary directory tree: filters, masks
// typed into the name, changing directory, the refusals of a missing file or path, the
// default extension, and what the caller's record receives.
#include <w16/headless.h>
#include <w16/windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "commdlg/OpenDialogTemplate.h"
#include "support/ControlsTestSupport.h"
#include "support/TempDir.h"
#include "support/UserTestKit.h"

namespace {

using controls_test::Key;
using controls_test::KeyDown;
using controls_test::KeyUp;
using controls_test::ScriptedOwner;
using testkit::ItemText;
using testkit::Type;
using Step = ScriptedOwner::Step;

const char kFilters[] = "Programs\0*.exe;*.com\0All Files (*.*)\0*.*\0";

void TypeLine(const std::string& text) {
  Type(text);
  Key(VK_RETURN);
}

void Alt(char mnemonic) {
  KeyDown(VK_MENU);
  Key(std::toupper(mnemonic));
  KeyUp(VK_MENU);
}

std::vector<std::string> ListItems(HWND dialog, int id) {
  std::vector<std::string> items;
  const LRESULT count = SendDlgItemMessage(dialog, id, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    char text[300] = "";
    SendDlgItemMessage(dialog, id, LB_GETTEXT, WPARAM(i), LPARAM(text));
    items.push_back(text);
  }
  return items;
}

std::string ComboSelection(HWND dialog, int id) {
  char text[300] = "";
  const LRESULT index = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
  SendDlgItemMessage(dialog, id, CB_GETLBTEXT, WPARAM(index), LPARAM(text));
  return text;
}

std::string TitleOf(HWND hwnd) {
  char text[128] = "";
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

class GetOpenFileNameTest : public testing::Test {
 protected:
  GetOpenFileNameTest() {
    for (const char* name : {"b.exe", "A.EXE", "c.com", "notes.txt", ".hidden.exe", "prog"}) {
      std::ofstream(tree_ / name) << "x";
    }
    std::filesystem::create_directory(tree_ / "Sub");
    std::filesystem::create_directory(tree_ / "zeta");
    std::filesystem::create_directory(tree_ / ".git");
    std::ofstream(tree_ / "Sub/inner.exe") << "x";
    root_ = w16::DosPathFromUnix(tree_.Path().string());

    ofn_.lStructSize = OPENFILENAME_SIZE_16;
    ofn_.hwndOwner = owner_.Hwnd();
    ofn_.lpstrFilter = kFilters;
    ofn_.nFilterIndex = 1;
    ofn_.lpstrFile = file_;
    ofn_.nMaxFile = sizeof file_;
    ofn_.lpstrInitialDir = root_.c_str();
    ofn_.lpstrTitle = "Browse";
    ofn_.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    ofn_.lpstrDefExt = "*";
  }

  TempDir tree_;
  std::string root_;
  ScriptedOwner owner_;
  char file_[128] = "";
  OPENFILENAME ofn_{};
};

TEST_F(GetOpenFileNameTest, ListsTheFilterSortedWithoutDotFilesAndTheTypeComboChangesIt) {
  owner_.Script({[&](HWND dialog) {
                   EXPECT_EQ(TitleOf(dialog), "Browse");
                   EXPECT_EQ(ListItems(dialog, w16::kFileList),
                             (std::vector<std::string>{"A.EXE", "b.exe", "c.com"}));
                   const std::vector<std::string> folders = ListItems(dialog, w16::kDirectoryList);
                   ASSERT_GE(folders.size(), 4u);
                   EXPECT_EQ(folders[0], "C:\\");
                   EXPECT_EQ(folders[folders.size() - 3], tree_.Path().filename().string());
                   EXPECT_EQ(folders[folders.size() - 2], "Sub");
                   EXPECT_EQ(folders.back(), "zeta");
                   EXPECT_EQ(ItemText(dialog, w16::kDirectoryText), root_);
                   EXPECT_EQ(ItemText(dialog, w16::kFileNameEdit), "*.exe;*.com");
                   EXPECT_EQ(GetFocus(), GetDlgItem(dialog, w16::kFileNameEdit));
                   Alt('t');
                   Key(VK_DOWN);
                 },
                 [&](HWND dialog) {
                   EXPECT_EQ(GetFocus(), GetDlgItem(dialog, w16::kFileTypeCombo));
                   EXPECT_EQ(
                       ListItems(dialog, w16::kFileList),
                       (std::vector<std::string>{"A.EXE", "b.exe", "c.com", "notes.txt", "prog"}));
                   EXPECT_EQ(ItemText(dialog, w16::kFileNameEdit), "*.*");
                   Key(VK_ESCAPE);
                 }});
  EXPECT_FALSE(GetOpenFileName(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_TRUE(owner_.ScriptDone());
  EXPECT_STREQ(file_, "");
}

// A filter of DOS program extensions means programs: in a directory like /usr/bin it lists
// the ELF executables, #! scripts and desktop entries too, whatever their names and execute
// bits, and no other file. A filter that also names other files lists names only.
TEST_F(GetOpenFileNameTest, AProgramsFilterListsTheFilesLinuxRuns) {
  const std::filesystem::path bin = tree_ / "bin";
  std::filesystem::create_directory(bin);
  std::ofstream(bin / "xterm") << "\x7f"
                                  "ELF\x02\x01\x01";
  std::ofstream(bin / "apt-helper.sh") << "#!/bin/sh\necho\n";
  std::ofstream(bin / "Editor.desktop") << "[Desktop Entry]\nExec=ed\n";
  std::ofstream(bin / "TOOL.EXE") << "MZ";
  std::ofstream(bin / "README") << "text";
  std::ofstream(bin / "data.bin") << "\x7f"
                                     "ELX";
  std::ofstream(bin / ".hidden") << "#!/bin/sh\n";
  std::filesystem::create_directory(bin / "lib");
  std::filesystem::create_symlink(bin / "xterm", bin / "x-terminal");
  std::filesystem::permissions(bin / "README", std::filesystem::perms::owner_all);
  const std::string dosBin = w16::DosPathFromUnix(bin.string());
  ofn_.lpstrInitialDir = dosBin.c_str();
  const char filters[] =
      "Programs\0*.exe;*.pif;*.com;*.bat\0Icon Files\0*.exe;*.ico;*.dll\0All Files (*.*)\0*.*\0";
  ofn_.lpstrFilter = filters;
  owner_.Script({[&](HWND dialog) {
                   EXPECT_EQ(ItemText(dialog, w16::kFileNameEdit), "*.exe;*.pif;*.com;*.bat");
                   EXPECT_EQ(ListItems(dialog, w16::kFileList),
                             (std::vector<std::string>{"apt-helper.sh", "Editor.desktop",
                                                       "TOOL.EXE", "x-terminal", "xterm"}));
                   Alt('t');
                   Key(VK_DOWN);
                 },
                 [&](HWND dialog) {
                   EXPECT_EQ(ListItems(dialog, w16::kFileList),
                             (std::vector<std::string>{"TOOL.EXE"}));
                   Key(VK_UP);
                 },
                 [&](HWND dialog) {
                   EXPECT_EQ(ListItems(dialog, w16::kFileList).size(), 5u) << "programs again";
                   SetFocus(GetDlgItem(dialog, w16::kFileNameEdit));
                   SetDlgItemText(dialog, w16::kFileNameEdit, "xterm");
                   Key(VK_RETURN);
                 }});
  ASSERT_TRUE(GetOpenFileName(&ofn_));
  EXPECT_TRUE(owner_.ScriptDone());
  EXPECT_EQ(std::string(file_), dosBin + "\\xterm");
}

// Masks that overlap, and names that differ only in case: each file is listed once, in
// the order of its name without regard to case (then in byte order). Links count as the
// files they lead to; a link to a folder or to nothing is not a file.
TEST_F(GetOpenFileNameTest, OverlappingMasksListEachFileOnceInOrder) {
  const std::filesystem::path dir = tree_ / "overlap";
  std::filesystem::create_directory(dir);
  for (const char* name : {"a.exe", "A.EXE", "B.com", "b.txt", "c.exe"}) {
    std::ofstream(dir / name) << "x";
  }
  std::filesystem::create_symlink(dir / "a.exe", dir / "link.exe");
  std::filesystem::create_symlink(tree_ / "Sub", dir / "folder.exe");
  std::filesystem::create_symlink(dir / "missing", dir / "dangling.exe");
  const std::string dosDir = w16::DosPathFromUnix(dir.string());
  ofn_.lpstrInitialDir = dosDir.c_str();
  const struct {
    const char* masks;
    std::vector<std::string> listed;
  } cases[] = {
      {"*.exe;*.EXE;a*;*.exe", {"A.EXE", "a.exe", "c.exe", "link.exe"}},
      {"*.*;*.com;b*", {"A.EXE", "a.exe", "B.com", "b.txt", "c.exe", "link.exe"}},
      {"*.exe;*.com", {"A.EXE", "a.exe", "B.com", "c.exe", "link.exe"}},  // programs
      {"b*;a*", {"A.EXE", "a.exe", "B.com", "b.txt"}},
  };
  // Each step checks the list of the masks typed before it, then types the next ones.
  std::vector<Step> steps;
  for (std::size_t i = 0; i <= std::size(cases); ++i) {
    steps.push_back([&, i](HWND dialog) {
      if (i > 0) {
        EXPECT_EQ(ListItems(dialog, w16::kFileList), cases[i - 1].listed) << cases[i - 1].masks;
      }
      if (i == std::size(cases)) {
        Key(VK_ESCAPE);
        return;
      }
      SetDlgItemText(dialog, w16::kFileNameEdit, cases[i].masks);
      Key(VK_RETURN);
    });
  }
  owner_.Script(steps);
  EXPECT_FALSE(GetOpenFileName(&ofn_));
  EXPECT_TRUE(owner_.ScriptDone());
}

TEST_F(GetOpenFileNameTest, AMaskFiltersADirectoryIsEnteredAndAFileIsReturnedAsADosPath) {
  owner_.Script({[&](HWND) { TypeLine("*.txt"); },
                 [&](HWND dialog) {
                   EXPECT_EQ(ListItems(dialog, w16::kFileList),
                             (std::vector<std::string>{"notes.txt"}));
                   TypeLine("sub");
                 },
                 [&](HWND dialog) {
                   EXPECT_EQ(ItemText(dialog, w16::kDirectoryText), root_ + "\\Sub");
                   EXPECT_TRUE(ListItems(dialog, w16::kFileList).empty());
                   TypeLine("INNER.EXE");
                 }});
  ASSERT_TRUE(GetOpenFileName(&ofn_));
  const std::string expected = root_ + "\\Sub\\inner.exe";
  EXPECT_EQ(std::string(file_), expected);
  EXPECT_EQ(ofn_.nFileOffset, expected.size() - 9);
  EXPECT_EQ(ofn_.nFileExtension, expected.size() - 3);
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(GetOpenFileNameTest, TheDirectoryListAndARelativeNameOpenDirectoriesByKeyboard) {
  owner_.Script({[&](HWND) {
                   Alt('d');      // the directory list, on the current directory
                   Key(VK_DOWN);  // its first subdirectory, Sub
                   Key(VK_RETURN);
                 },
                 [&](HWND dialog) {
                   EXPECT_EQ(ItemText(dialog, w16::kDirectoryText), root_ + "\\Sub");
                   EXPECT_EQ(ListItems(dialog, w16::kFileList),
                             (std::vector<std::string>{"inner.exe"}));
                   Alt('d');
                   Key(VK_UP);  // the parent
                   Key(VK_RETURN);
                 },
                 [&](HWND dialog) {
                   EXPECT_EQ(ItemText(dialog, w16::kDirectoryText), root_);
                   Alt('n');
                   TypeLine("Sub\\..\\b.exe");
                 }});
  ASSERT_TRUE(GetOpenFileName(&ofn_));
  EXPECT_EQ(std::string(file_), root_ + "\\b.exe");
}

TEST_F(GetOpenFileNameTest, TheDrivesComboChangesToAnotherDrivesRoot) {
  WritePrivateProfileString("Drives", "D", (tree_ / "Sub").c_str(), "W16.INI");
  owner_.Script({[&](HWND dialog) {
                   EXPECT_EQ(ComboSelection(dialog, w16::kDriveCombo), "c:");
                   Alt('v');
                   Key(VK_DOWN);
                 },
                 [&](HWND dialog) {
                   EXPECT_EQ(ItemText(dialog, w16::kDirectoryText), "D:\\");
                   EXPECT_EQ(ListItems(dialog, w16::kFileList),
                             (std::vector<std::string>{"inner.exe"}));
                   Alt('n');
                   TypeLine("inner.exe");
                 }});
  const BOOL chosen = GetOpenFileName(&ofn_);
  WritePrivateProfileString("Drives", "D", nullptr, "W16.INI");
  ASSERT_TRUE(chosen);
  EXPECT_STREQ(file_, "D:\\inner.exe");
}

TEST_F(GetOpenFileNameTest, AMissingFileOrPathIsRefusedWithABoxAndTheDialogStays) {
  std::vector<std::string> boxes;
  owner_.Script({[&](HWND) { TypeLine("missing.exe"); },
                 [&](HWND box) {
                   boxes.push_back(TitleOf(box));
                   Key(VK_RETURN);
                 },
                 [&](HWND) { TypeLine("nowhere\\x.exe"); },
                 [&](HWND box) {
                   boxes.push_back(TitleOf(box));
                   Key(VK_RETURN);
                 },
                 [&](HWND dialog) {
                   EXPECT_EQ(GetFocus(), GetDlgItem(dialog, w16::kFileNameEdit));
                   EXPECT_EQ(ItemText(dialog, w16::kDirectoryText), root_);
                   Key(VK_ESCAPE);
                 }});
  EXPECT_FALSE(GetOpenFileName(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  EXPECT_EQ(boxes, (std::vector<std::string>{"Browse", "Browse"}));
}

TEST_F(GetOpenFileNameTest, ADoubleClickOnAFileChoosesIt) {
  owner_.Script({[&](HWND dialog) {
    POINT firstItem{5, 3};
    ClientToScreen(GetDlgItem(dialog, w16::kFileList), &firstItem);
    controls_test::DoubleClick(firstItem);
  }});
  ASSERT_TRUE(GetOpenFileName(&ofn_));
  EXPECT_EQ(std::string(file_), root_ + "\\A.EXE");
}

// A Linux name may hold a backslash, which DOS form reads as a folder: picked from the
// list, the file comes back as its Unix path, which names it whole; typed, the text is
// DOS and names the file in the folder.
TEST_F(GetOpenFileNameTest, ANamePickedWithABackslashComesBackAsTheSameFile) {
  std::ofstream(tree_ / "z\\slash.exe") << "the picked one";
  std::filesystem::create_directory(tree_ / "z");
  std::ofstream(tree_ / "z/slash.exe") << "another";
  owner_.Script({[&](HWND) {
                   Alt('n');
                   Key(VK_TAB);  // the file list
                   Key(VK_END);
                 },
                 [&](HWND dialog) {
                   EXPECT_EQ(ItemText(dialog, w16::kFileNameEdit), "z\\slash.exe");
                   Key(VK_RETURN);
                 }});
  ASSERT_TRUE(GetOpenFileName(&ofn_));
  const std::string picked = tree_ / "z\\slash.exe";
  EXPECT_EQ(std::string(file_), picked);
  EXPECT_EQ(ofn_.nFileOffset, picked.size() - 11);
  EXPECT_EQ(ofn_.nFileExtension, picked.size() - 3);

  // In a folder whose name holds a backslash, files are named below its Unix path.
  std::filesystem::create_directory(tree_ / "y\\dir");
  std::ofstream(tree_ / "y\\dir/in.exe") << "inside";
  const std::string folder = tree_ / "y\\dir";
  ofn_.lpstrInitialDir = folder.c_str();
  file_[0] = '\0';
  owner_.Script({[&](HWND dialog) {
    EXPECT_EQ(ListItems(dialog, w16::kFileList), std::vector<std::string>{"in.exe"});
    TypeLine("in.exe");
  }});
  ASSERT_TRUE(GetOpenFileName(&ofn_));
  EXPECT_EQ(std::string(file_), folder + "/in.exe");
  ofn_.lpstrInitialDir = root_.c_str();
  std::strcpy(file_, picked.c_str());

  // Given back as the starting name, it opens its folder.
  owner_.Script({[&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, w16::kDirectoryText), root_);
    TypeLine("z\\slash.exe");
  }});
  ASSERT_TRUE(GetOpenFileName(&ofn_));
  EXPECT_EQ(std::string(file_), root_ + "\\z\\slash.exe");
}

TEST_F(GetOpenFileNameTest, TheDefaultExtension) {
  struct Case {
    const char* defaultExtension;
    const char* typed;
    const char* chosen;  // the name returned
  } cases[] = {
      {"exe", "b", "b.exe"},  // appended
      {"*", "prog", "prog"},  // a file without an extension is taken as it is
      {"exe", "prog", "prog"},
  };
  for (const Case& c : cases) {
    ofn_.lpstrDefExt = c.defaultExtension;
    owner_.Script({[&](HWND) { TypeLine(c.typed); }});
    ASSERT_TRUE(GetOpenFileName(&ofn_)) << c.typed;
    EXPECT_EQ(std::string(file_), root_ + "\\" + c.chosen) << c.typed;
  }
}

TEST_F(GetOpenFileNameTest, AWildcardDefaultExtensionMakesANameWithoutExtensionAMask) {
  owner_.Script({[&](HWND) { TypeLine("b"); },
                 [&](HWND dialog) {
                   EXPECT_EQ(ListItems(dialog, w16::kFileList),
                             (std::vector<std::string>{"b.exe"}));
                   EXPECT_EQ(ItemText(dialog, w16::kFileNameEdit), "b.*");
                   Key(VK_ESCAPE);
                 }});
  EXPECT_FALSE(GetOpenFileName(&ofn_));
}

TEST_F(GetOpenFileNameTest, TheInitialNameOpensItsDirectory) {
  const std::string initial = root_ + "\\Sub\\inner.exe";
  std::snprintf(file_, sizeof file_, "%s", initial.c_str());
  ofn_.lpstrInitialDir = nullptr;
  owner_.Script({[&](HWND dialog) {
    EXPECT_EQ(ItemText(dialog, w16::kDirectoryText), root_ + "\\Sub");
    EXPECT_EQ(ItemText(dialog, w16::kFileNameEdit), "inner.exe");
    Key(VK_RETURN);
  }});
  ASSERT_TRUE(GetOpenFileName(&ofn_));
  EXPECT_EQ(std::string(file_), initial);
}

// The first two bytes of a buffer too small for the path tell the size it needs, null
// included, low byte first; a one-byte buffer has no room for them and is left alone.
TEST_F(GetOpenFileNameTest, ABufferTooSmallFailsWithItsCodeAndTheSizeItNeeds) {
  const std::string chosen = root_ + "\\b.exe";
  for (DWORD size : {DWORD(8), DWORD(2), DWORD(chosen.size())}) {
    std::memset(file_, '#', sizeof file_);
    file_[0] = '\0';
    ofn_.nMaxFile = size;
    owner_.Script({[&](HWND) { TypeLine("b.exe"); }});
    EXPECT_FALSE(GetOpenFileName(&ofn_)) << size;
    EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL)) << size;
    const unsigned needed =
        static_cast<unsigned char>(file_[0]) | static_cast<unsigned char>(file_[1]) << 8;
    EXPECT_EQ(needed, chosen.size() + 1) << size;
    EXPECT_EQ(file_[2], '#') << size;
  }
  std::memset(file_, '#', sizeof file_);
  file_[0] = '\0';
  ofn_.nMaxFile = 1;
  owner_.Script({[&](HWND) { TypeLine("b.exe"); }});
  EXPECT_FALSE(GetOpenFileName(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(FNERR_BUFFERTOOSMALL));
  EXPECT_EQ(file_[0], '\0');
  EXPECT_EQ(file_[1], '#');
}

// The README's picture of the dialog: written when OPEN_DIALOG_PNG names the file.
TEST_F(GetOpenFileNameTest, WritesItsPictureWhenAsked) {
  const char* picture = std::getenv("OPEN_DIALOG_PNG");
  if (!picture) GTEST_SKIP() << "OPEN_DIALOG_PNG is not set";
  bool written = false;
  owner_.Script({[&](HWND dialog) {
    written = w16::WritePng(w16::Headless()->WindowShot(dialog), picture);
    Key(VK_ESCAPE);
  }});
  GetOpenFileName(&ofn_);
  EXPECT_TRUE(written);
}

TEST_F(GetOpenFileNameTest, AWrongStructureSizeFailsWithoutADialog) {
  ofn_.lStructSize = 20;
  EXPECT_FALSE(GetOpenFileName(&ofn_));
  EXPECT_EQ(CommDlgExtendedError(), DWORD(CDERR_STRUCTSIZE));
}

}  // namespace
