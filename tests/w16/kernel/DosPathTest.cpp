#include "kernel/DosPath.h"
#include "kernel/DriveTable.h"
#include "w16/kernel/DriveFixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdlib>
#include <ctime>

namespace w16 {
namespace {

namespace fs = std::filesystem;

TEST(DriveTableTest, PresentsUnixPathsOnTheDriveWithTheLongestRoot) {
  const DriveTable table("/home/u/.config/pelmora",
                         {{'C', "/"}, {'D', "/media/usb"}, {'E', "/media/usb/deep"}, {'F', "/"}});
  const struct {
    const char* unix;
    const char* dos;
  } cases[] = {
      {"/usr/bin/xterm", "C:\\usr\\bin\\xterm"},
      {"/", "C:\\"},
      {"/media/usb", "D:\\"},
      {"/media/usb/a/b", "D:\\a\\b"},
      {"/media/usbx", "C:\\media\\usbx"},
      {"/media/usb/deep/x", "E:\\x"},
      {"/home/u/.config/pelmora", "C:\\WINDOWS"},
      {"/home/u/.config/pelmora/PELMORA.INI", "C:\\WINDOWS\\PELMORA.INI"},
      {"/home/u/.config/pelmoraX", "C:\\home\\u\\.config\\pelmoraX"},
  };
  for (const auto& c : cases) {
    const std::optional<DrivePath> path = table.Present(c.unix);
    ASSERT_TRUE(path) << c.unix;
    EXPECT_EQ(DosText(*path), c.dos) << c.unix;
  }
}

TEST(DriveTableTest, PathsOutsideEveryDriveHaveNoDosForm) {
  const DriveTable table("/home/u/.config/pelmora", {{'C', "/home/u"}});
  EXPECT_FALSE(table.Present("/usr/bin"));
  EXPECT_EQ(DosText(*table.Present("/home/u/x")), "C:\\x");
}

TEST(DriveTableTest, LocatesDrivePathsAndTheWindowsDirectory) {
  const DriveTable table("/home/u/.config/pelmora", {{'C', "/"}, {'D', "/media/usb"}});
  const struct {
    DrivePath path;
    const char* base;
    std::vector<std::string> rest;
  } cases[] = {
      {{'C', {"usr", "bin"}}, "/", {"usr", "bin"}},
      {{'C', {"windows", "PELMORA.INI"}}, "/home/u/.config/pelmora", {"PELMORA.INI"}},
      {{'C', {"WINDOWS"}}, "/home/u/.config/pelmora", {}},
      {{'C', {"WINDOWSX"}}, "/", {"WINDOWSX"}},
      {{'D', {"WINDOWS"}}, "/media/usb", {"WINDOWS"}},
  };
  for (const auto& c : cases) {
    const std::optional<UnixLocation> location = table.Locate(c.path);
    ASSERT_TRUE(location) << DosText(c.path);
    EXPECT_EQ(location->base, c.base) << DosText(c.path);
    EXPECT_EQ(location->components, c.rest) << DosText(c.path);
  }
  EXPECT_FALSE(table.Locate({'Q', {}}));
}

using DosPathTest = DriveFixture;

TEST_F(DosPathTest, ResolvesDosPathsCaseInsensitivelyPerComponent) {
  const std::string windows = WindowsDirectory();
  const struct {
    std::string dos;
    std::string unix;
  } cases[] = {
      {"D:\\Docs\\Report.TXT", Tree("Docs/Report.TXT")},
      // No exact match and two case-insensitive ones ("Docs", "docs"): none, never a guess.
      {"D:\\DOCS\\REPORT.TXT", Tree("DOCS/REPORT.TXT")},
      {"d:\\docs\\OTHER", Tree("docs/other")},
      // Missing components are kept as given.
      {"D:\\Docs\\NEW\\Sub\\File.Txt", Tree("Docs/New/Sub/File.Txt")},
      {"D:\\Docs\\..\\Docs\\.\\report.txt", Tree("Docs/Report.TXT")},
      {"D:\\..\\..\\Docs", Tree("Docs")},
      {"D:/Docs//Report.TXT", Tree("Docs/Report.TXT")},
      {"D:\\", Tree()},
      {"C:\\WINDOWS\\W16.INI", windows + "/W16.INI"},
      {"c:\\windows\\w16.ini", windows + "/W16.INI"},
      {"C:\\", "/"},
      // Unix paths stand as written when they exist, else get the same per-component match.
      {"/etc/../etc/passwd", "/etc/../etc/passwd"},
      {"/etc/../etc/Passwd", "/etc/../etc/passwd"},
      {Tree() + "/docs/OTHER", Tree("docs/other")},
      {Tree() + "/DOCS/other", Tree("DOCS/other")},
      {"/no-such-dir/File", "/no-such-dir/File"},
      {"Q:\\x", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UnixPathFromDos(c.dos), c.unix) << c.dos;
}

// Directory listings are kept between lookups; a change must show at once even when the
// directory's time stamp is long past (as after a copy that keeps time stamps).
TEST_F(DosPathTest, NamesInAnotherCaseFollowChangesToTheDirectory) {
  const std::string directory = Tree("Cased");
  fs::create_directory(directory);
  WriteText(directory + "/Alpha", "a");
  auto age = [&](int minutes) {
    const timespec times[2] = {{0, UTIME_OMIT}, {std::time(nullptr) - minutes * 60, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, directory.c_str(), times, 0), 0);
  };
  age(60);
  EXPECT_EQ(UnixPathFromDos("D:\\CASED\\ALPHA"), directory + "/Alpha");

  fs::rename(directory + "/Alpha", directory + "/Beta");
  age(30);
  EXPECT_EQ(UnixPathFromDos("D:\\CASED\\BETA"), directory + "/Beta");
  EXPECT_EQ(UnixPathFromDos("D:\\CASED\\ALPHA"), directory + "/ALPHA");

  WriteText(directory + "/BETA", "b");
  age(10);
  EXPECT_EQ(UnixPathFromDos("D:\\CASED\\beta"), directory + "/beta")
      << "two names match: none is guessed";
}

TEST_F(DosPathTest, PresentsUnixPathsInDosForm) {
  const std::string windows = WindowsDirectory();
  const struct {
    std::string unix;
    std::string dos;
  } cases[] = {
      {"/usr/bin/xterm", "C:\\usr\\bin\\xterm"},
      {Tree("Docs/Report.TXT"), "D:\\Docs\\Report.TXT"},
      {Tree() + "//Docs/./New/..", "D:\\Docs"},
      {windows + "/PELMORA.INI", "C:\\WINDOWS\\PELMORA.INI"},
      {"/tmp/odd\\name", "/tmp/odd\\name"},
  };
  for (const auto& c : cases) EXPECT_EQ(DosPathFromUnix(c.unix), c.dos) << c.unix;
}

// A ".." after a symbolic link leads where the link's target leads, as the file system
// reads it: Docs/Link/../Report.TXT is the report beside the target, not Docs/Report.TXT.
TEST_F(DosPathTest, DotDotAfterASymbolicLinkIsTakenAsTheFileSystemTakesIt) {
  fs::create_directories(Tree("Elsewhere/Target"));
  WriteText(Tree("Elsewhere/Report.TXT"), "another report");
  fs::create_directory_symlink(Tree("Elsewhere/Target"), Tree("Docs/Link"));
  const struct {
    std::string unix;
    std::string dos;
  } cases[] = {
      {Tree("Docs/Link/../Report.TXT"), "D:\\Elsewhere\\Report.TXT"},
      {Tree("Docs/Link/./../../Docs/Link"), "D:\\Docs\\Link"},
      {Tree("Docs/New/../Report.TXT"), "D:\\Docs\\Report.TXT"},
      // A ".." after a name that does not exist names nothing: kept as it stands.
      {Tree("Docs/Gone/../Report.TXT"), Tree("Docs/Gone/../Report.TXT")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DosPathFromUnix(c.unix), c.dos) << c.unix;
    if (fs::exists(c.unix)) {
      EXPECT_TRUE(fs::equivalent(UnixPathFromDos(DosPathFromUnix(c.unix)), c.unix)) << c.unix;
    }
  }
}

TEST_F(DosPathTest, RelativePathsStartAtTheCurrentDirectory) {
  fs::current_path(Tree("Docs"));
  EXPECT_EQ(DosPathFromUnix("New"), "D:\\Docs\\New");
  EXPECT_EQ(UnixPathFromDos("REPORT.TXT"), Tree("Docs/Report.TXT"));
  EXPECT_EQ(UnixPathFromDos("..\\Docs\\new"), Tree("Docs/New"));
  EXPECT_EQ(UnixPathFromDos("D:new"), Tree("Docs/New"));
  EXPECT_EQ(UnixPathFromDos("\\docs"), Tree("docs"));
  EXPECT_EQ(UnixPathFromDos("C:usr"), "/usr");
}

TEST_F(DosPathTest, DrivesThatAreNotAbsoluteUnixPathsAreIgnored) {
  WriteText(settings_, "[Drives]\nE=relative/dir\nFF=/tmp\n7=/tmp\nG=\nH=/tmp\n");
  EXPECT_EQ(UnixPathFromDos("E:\\x"), "");
  EXPECT_EQ(UnixPathFromDos("G:\\x"), "");
  EXPECT_EQ(UnixPathFromDos("D:\\x"), "");
  EXPECT_EQ(UnixPathFromDos("h:\\x"), "/tmp/x");
}

// Sets environment variables for one test and puts the old values back.
class EnvironmentTest : public testing::Test {
 protected:
  void Set(const char* name, const std::string& value) {
    const char* old = getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name, value.c_str(), 1);
  }
  void TearDown() override {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second)
        setenv(it->first.c_str(), it->second->c_str(), 1);
      else
        unsetenv(it->first.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

using WindowsDirectoryTest = EnvironmentTest;

TEST_F(WindowsDirectoryTest, IsCreatedPrivateUnderTheConfigurationDirectory) {
  TempDir home;
  Set("XDG_CONFIG_HOME", home / "deep/config");
  EXPECT_EQ(WindowsDirectory(), home / "deep/config/pelmora");
  struct stat info;
  ASSERT_EQ(stat((home / "deep/config/pelmora").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // Without an absolute XDG_CONFIG_HOME it lives in ~/.config.
  Set("XDG_CONFIG_HOME", "relative");
  Set("HOME", home.Path().string());
  EXPECT_EQ(WindowsDirectory(), home / ".config/pelmora");
  EXPECT_TRUE(fs::is_directory(home / ".config/pelmora"));
}

}  // namespace
}  // namespace w16
