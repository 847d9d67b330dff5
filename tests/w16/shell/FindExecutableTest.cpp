/*
 * Runs FindExecutable against a small desktop built from files. SetUp points PATH and the XDG
 * variables into a temporary directory and writes documents with a MIME database; a test then adds
 * programs, desktop entries, association lists and [Extensions] entries of its own. Find passes a
 * document to the call and hands back the code with the text left in the result buffer. Expected
 * programs are kept as Unix paths and go through DosPathFromUnix just before the comparison. These
 * settings belong to the whole process, so TearDown has to put them back.
 */
#include <w16/kernel/profile.h>
#include <w16/shell.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "IconFixtures.h"
#include "kernel/DosPath.h"
#include "support/TempDir.h"

namespace {

using shell_test::WriteText;

// A fake desktop: programs on $PATH, the MIME database, mimeapps.list and desktop entries
// under temporary XDG directories, and WIN.INI's [Extensions].
class FindExecutableTest : public testing::Test {
 protected:
  void SetUp() override {
    oldPath_ = std::getenv("PATH");
    // PATH holds this one directory, so a program installed on the machine cannot answer for one
    // the test left out.
    setenv("PATH", (dir_ / "bin").c_str(), 1);
    setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir_ / "system").c_str(), 1);
    setenv("XDG_CONFIG_DIRS", (dir_ / "xdg").c_str(), 1);
    WriteText(dir_ / "data/mime/globs2",
              "50:text/x-w16-note:*.note\n50:text/x-w16-sheet:*.sheet\n"
              "50:application/x-w16-script:*.scr\n");
    // The child type comes first, then its parent. It is what lets macro.scr fall back to the
    // application for *.sheet.
    WriteText(dir_ / "data/mime/subclasses", "application/x-w16-script text/x-w16-sheet\n");
    // This glob sits under XDG_DATA_DIRS rather than XDG_DATA_HOME, so typing photo.pic needs both
    // places to be read.
    WriteText(dir_ / "system/mime/globs2", "50:image/x-w16-picture:*.pic\n");
    WriteText(dir_ / "docs/readme.txt", "text");
    WriteText(dir_ / "docs/todo.note", "note");
    WriteText(dir_ / "docs/table.sheet", "sheet");
    WriteText(dir_ / "docs/photo.pic", "picture");
    WriteText(dir_ / "docs/plain.unknown", "?");
    WriteText(dir_ / "docs/macro.scr", "script");
  }
  void TearDown() override {
    // A null key deletes the whole section, so entries of one test do not reach the next.
    WriteProfileString("Extensions", nullptr, nullptr);
    setenv("PATH", oldPath_.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
    unsetenv("XDG_CONFIG_DIRS");
  }

  // Makes an executable script and returns its Unix path. The mode is set separately because
  // WriteText creates an ordinary file.
  std::string Program(const std::string& relative) {
    const std::string path = dir_ / relative;
    WriteText(path, "#!/bin/sh\n");
    chmod(path.c_str(), 0755);
    return path;
  }
  // The id is the file name that the association lists refer to. exec goes in verbatim, so quotes
  // and field codes such as %f are up to the caller.
  void Application(const std::string& id, const std::string& exec) {
    WriteText(dir_ / ("system/applications/" + id),
              "[Desktop Entry]\nType=Application\nExec=" + exec + "\n");
  }
  std::string Dos(const std::string& relative) { return w16::DosPathFromUnix(dir_ / relative); }

  // FindExecutable's code and result for a document given as a DOS path.
  std::pair<int, std::string> Find(const std::string& document, const char* directory = "") {
    char result[256];
    // Filled beforehand so that an empty result after a failure proves the call cleared the
    // buffer, not that it left it alone.
    std::strcpy(result, "stale");
    const int code = FindExecutable(document.c_str(), directory, result);
    return {code, result};
  }

  TempDir dir_;
  // A copy, because setenv may invalidate the pointer that getenv returned.
  std::string oldPath_;
};

// The documents have a [Extensions] entry, which must be used before the MIME database is asked.
TEST_F(FindExecutableTest, WinIniExtensionsComeFirst) {
  const std::string notepad = Program("bin/notepad");
  const std::string write = w16::WindowsDirectory() + "/Write.exe";
  WriteText(write, "#!/bin/sh\n");
  chmod(write.c_str(), 0755);
  Program("bin/w16-editor");
  WriteProfileString("Extensions", "txt", "notepad ^.txt");
  // Has to lead to bin/notepad, so neither the letter case nor the .EXE ending may prevent the
  // match.
  WriteProfileString("Extensions", "note", "NOTEPAD.EXE ^.NOTE");
  // The leading blanks are not part of the program name, and write.exe differs in case from the
  // Write.exe on disk.
  WriteProfileString("Extensions", "sheet", "  write.exe ^.sheet");
  WriteText(dir_ / "data/applications/mimeapps.list",
            "[Default Applications]\ntext/x-w16-note=editor.desktop\n");
  Application("editor.desktop", "w16-editor %f");

  const struct {
    const char* document;
    std::string program;
  } cases[] = {
      {"docs/readme.txt", notepad},
      {"docs/todo.note", notepad},  // the MIME database would say w16-editor
      {"docs/table.sheet", write},  // found in the Windows directory
  };
  for (const auto& c : cases) {
    std::string dos = Dos(c.document);
    // The files on disk have lower-case names, so the upper-case path tests matching of
    // directories, names and extensions without regard to case. The cast keeps a negative char
    // away from toupper.
    for (char& ch : dos) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    const auto [code, result] = Find(dos);
    EXPECT_GT(code, 32) << dos;
    EXPECT_EQ(result, w16::DosPathFromUnix(c.program)) << dos;
  }
  // This path comes from WindowsDirectory() and not from dir_, so the test deletes the file
  // itself.
  std::filesystem::remove(write);
}

// Takes an application from a default, an added association, the cache and a parent type, with
// Exec lines in different forms.
TEST_F(FindExecutableTest, MimeDatabaseGivesTheDefaultApplication) {
  const std::string viewer = Program("bin/w16-viewer");
  const std::string editor = Program("bin/w16-editor");
  const std::string painter = Program("opt/paint/bin/w16-paint");
  // uninstalled.desktop has no desktop entry, so the search must move on to editor.desktop. The
  // sheet type has no default and gets its viewer from the added associations.
  WriteText(dir_ / "xdg/mimeapps.list",
            "[Default Applications]\ntext/x-w16-note=uninstalled.desktop;editor.desktop;\n"
            "[Added Associations]\ntext/x-w16-sheet=viewer.desktop\n");
  WriteText(dir_ / "system/applications/mimeinfo.cache",
            "[MIME Cache]\nimage/x-w16-picture=paint.desktop;\n");
  Application("editor.desktop", "w16-editor --new-window %U");
  // A quoted absolute path: the quotes and the field code must not end up in the result.
  Application("viewer.desktop", "\"" + (dir_ / "bin/w16-viewer") + "\" %f");
  // An absolute path in a directory outside PATH, so it has to be used as it stands.
  Application("paint.desktop", painter);
  WriteProfileString("Extensions", "note", "w16-not-installed ^.note");

  const struct {
    const char* document;
    std::string program;
  } cases[] = {
      {"docs/todo.note", editor},  // WIN.INI's program is missing; the first installed default
      {"docs/table.sheet", viewer},
      {"docs/photo.pic", painter},
      {"docs/macro.scr", viewer},  // its parent type's application
  };
  // For macro.scr the glob gives application/x-w16-script, which has no application; its parent
  // text/x-w16-sheet leads to viewer.desktop and so to w16-viewer.
  for (const auto& c : cases) {
    const auto [code, result] = Find(Dos(c.document));
    EXPECT_GT(code, 32) << c.document;
    EXPECT_EQ(result, w16::DosPathFromUnix(c.program)) << c.document;
  }
}

TEST_F(FindExecutableTest, FailuresLeaveAnEmptyResultAndSayWhy) {
  Program("docs/tool.sh");
  std::filesystem::create_directories(dir_ / "docs/folder.txt");
  Program("bin/w16-viewer");
  Application("viewer.desktop", "w16-viewer %f");
  // Sheets have a working application here, so the two absent.sheet cases fail because of the
  // missing file or directory and not for want of an association.
  WriteText(dir_ / "xdg/mimeapps.list",
            "[Default Applications]\ntext/x-w16-sheet=viewer.desktop\n");
  // With an installed program for .sh, tool.sh would have an association; it is still refused
  // because it is executable itself.
  WriteProfileString("Extensions", "sh", "w16-viewer ^.sh");

  const struct {
    const char* document;
    int code;
  } cases[] = {
      {"docs/plain.unknown", SE_ERR_NOASSOC},
      {"docs/todo.note", SE_ERR_NOASSOC},  // a type without any application
      {"docs/tool.sh", SE_ERR_NOASSOC},    // a program itself
      {"docs/folder.txt", SE_ERR_NOASSOC},
      {"docs/absent.sheet", SE_ERR_FNF},
      {"nowhere/absent.sheet", SE_ERR_PNF},
  };
  for (const auto& c : cases) {
    const auto [code, result] = Find(Dos(c.document));
    EXPECT_EQ(code, c.code) << c.document;
    EXPECT_EQ(result, "") << c.document;
  }
  EXPECT_EQ(Find("").first, SE_ERR_FNF);
}

// A bare file name is looked up in the directory argument, with or without a backslash at that
// directory's end.
TEST_F(FindExecutableTest, RelativeNamesUseTheDirectoryArgument) {
  const std::string notepad = Program("bin/notepad");
  WriteProfileString("Extensions", "txt", "notepad ^.txt");
  const std::string docs = Dos("docs");
  for (const std::string& directory : {docs, docs + "\\"}) {
    const auto [code, result] = Find("README.TXT", directory.c_str());
    EXPECT_GT(code, 32) << directory;
    EXPECT_EQ(result, w16::DosPathFromUnix(notepad)) << directory;
  }
  EXPECT_EQ(Find("MISSING.TXT", docs.c_str()).first, SE_ERR_FNF);
}

// A path of 127 characters and its terminator fill 128 bytes; a longer one must be refused and not
// cut short.
TEST_F(FindExecutableTest, AProgramPathLongerThanTheResultCountsAsNoAssociation) {
  const std::string deep = "bin/" + std::string(120, 'd');
  Program(deep + "/notepad");
  setenv("PATH", (dir_ / deep).c_str(), 1);
  WriteProfileString("Extensions", "txt", "notepad ^.txt");
  // Guards the set-up: with a shorter path the test would no longer reach the limit.
  ASSERT_GT(w16::DosPathFromUnix(dir_ / (deep + "/notepad")).size(), 127u);
  const auto [code, result] = Find(Dos("docs/readme.txt"));
  EXPECT_EQ(code, SE_ERR_NOASSOC);
  EXPECT_EQ(result, "");
}

}  // namespace
