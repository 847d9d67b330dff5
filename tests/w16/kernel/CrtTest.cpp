/*
 * Checks the C run-time functions offered to 16-bit style programs: wsprintf formatting, path
 * splitting, number reading, and drives with their directories. The first three are tables of
 * input and expected output. The directory tests move the real working directory of the process
 * and compare it with the fixture's tree, which is drive D:, while other Unix paths such as /tmp
 * and /usr belong to C:. Their steps build on each other, because a drive keeps its directory
 * while another one is current.
 */
#include <w16/kernel/crt.h>

#include "w16/kernel/DriveFixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>

namespace w16 {
namespace {

namespace fs = std::filesystem;

// An unscoped enum constant, to prove that wsprintf takes one as an argument and prints it as a
// number.
enum { kEnumConstant = 301 };

// Arguments are passed on by reference with their own types, which matters because the result
// depends on the type's width. The returned count must equal the length of the text. The buffer is
// well above the limit of 1023 characters.
template <typename... Arguments>
std::string Format(LPCSTR format, const Arguments&... arguments) {
  char buffer[2048];
  const int count = wsprintf(buffer, format, arguments...);
  EXPECT_EQ(size_t(count), std::strlen(buffer)) << format;
  return buffer;
}

TEST(WsprintfTest, FormatsTheConversionsThatWindowsKnows) {
  const char caption[41] = "Notepad";
  // Width counts the sign, so -10 in %04i is "-010". An unsigned 65535 printed with %d is read as
  // a signed 16-bit value, -1, and short -3 with %u becomes 65536 - 3 = 65533. A minus flag
  // overrides the zero flag: %-05d of 42 is padded with blanks on the right. Precision adds zeros
  // before width adds blanks, so %5.3d of -7 is " -007".
  const struct {
    std::string got;
    const char* want;
  } cases[] = {
      // The settings file's position and keys.
      {Format("%04i,%04i", 12, 5), "0012,0005"},
      {Format("%04i,%04i", -10, 9999), "-010,9999"},
      {Format("%04i,%04i", -999, 0), "-999,0000"},
      {Format("%04i,%04i", 10000, -1000), "10000,-1000"},
      {Format("%04i", short(-10)), "-010"},
      {Format("caption%1i", 0), "caption0"},
      {Format("iconidx%1i", 23), "iconidx23"},
      {Format("Are you sure you want to delete the \"%s\" button?", caption),
       "Are you sure you want to delete the \"Notepad\" button?"},
      {Format("GetOpenFileName returned Error #%ld", DWORD(0x3003)),
       "GetOpenFileName returned Error #12291"},
      // Every integer in the width of its own type, as a 16-bit program sees it.
      {Format("%ld", DWORD(0xFFFFFFFF)), "-1"},
      {Format("%lu", DWORD(0xFFFFFFFF)), "4294967295"},
      {Format("%ld", LONG(-5)), "-5"},
      {Format("%u", UINT(65535)), "65535"},
      {Format("%d", UINT(65535)), "-1"},
      {Format("%u", short(-3)), "65533"},
      {Format("%d", INT_MIN), "-2147483648"},
      {Format("%ld", LLONG_MIN), "-9223372036854775808"},
      {Format("%x %X %04x", 255, 0xBEEF, 0xA), "ff BEEF 000a"},
      {Format("%lx", DWORD(0xDEADBEEF)), "deadbeef"},
      {Format("%c%c", 'O', 'K'), "OK"},
      {Format("%d", kEnumConstant), "301"},
      // Flags, width and precision.
      {Format("%-5s|%5s|", "ab", "cd"), "ab   |   cd|"},
      {Format("%.2s|%-4.3s|", "abcdef", "abcdef"), "ab|abc |"},
      {Format("%05d|%-05d|", -42, 42), "-0042|42   |"},
      {Format("%.3d|%5.3d|", 7, -7), "007| -007|"},
      // What has no meaning is copied; what is missing or of the wrong kind gives nothing.
      {Format("100%% %q"), "100% q"},
      {Format("%d and %s"), " and "},
      {Format("[%s][%d]", 5, "x"), "[][]"},
      {Format("%s", LPCSTR(nullptr)), "(null)"},
      {Format("cut %"), "cut "},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(WsprintfTest, StopsAt1023Characters) {
  const std::string longText(2000, 'x');
  // The limit applies to the whole result, wherever the length comes from: a long argument, a
  // width of 5000, or a format that is itself 2000 characters long.
  EXPECT_EQ(Format("%s", longText.c_str()), longText.substr(0, 1023));
  EXPECT_EQ(Format("%5000d", 1).size(), 1023u);
  EXPECT_EQ(Format(longText.c_str()).size(), 1023u);
}

TEST(SplitPathTest, SplitsAsThe16BitRunTimeDid) {
  // The directory keeps its last separator and the extension keeps its dot. Only the last dot
  // after the last separator counts: "name.tar.gz" splits into "name.tar" and ".gz", while the dot
  // in "dir.d" is ignored. Either slash separates, and ".profile" is all extension.
  const struct {
    const char* path;
    const char* drive;
    const char* dir;
    const char* fname;
    const char* ext;
  } cases[] = {
      {"C:\\WINDOWS\\NOTEPAD.EXE", "C:", "\\WINDOWS\\", "NOTEPAD", ".EXE"},
      {"c:notepad", "c:", "", "notepad", ""},
      {"x:", "x:", "", "", ""},
      {"C:\\", "C:", "\\", "", ""},
      {"\\dir.d\\file", "", "\\dir.d\\", "file", ""},
      {"dir/sub\\name.tar.gz", "", "dir/sub\\", "name.tar", ".gz"},
      {"/usr/bin/xterm", "", "/usr/bin/", "xterm", ""},
      // Long file names: names and extensions whole.
      {"longfilename.text", "", "", "longfilename", ".text"},
      {".profile", "", "", "", ".profile"},
      {"C:\\My Apps\\gnome-terminal", "C:", "\\My Apps\\", "gnome-terminal", ""},
      {"", "", "", "", ""},
      {"1:\\a", "1:", "\\", "a", ""},
  };
  for (const auto& c : cases) {
    char drive[_MAX_DRIVE], dir[_MAX_DIR], fname[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(c.path, drive, dir, fname, ext);
    EXPECT_STREQ(drive, c.drive) << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
    EXPECT_STREQ(fname, c.fname) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
  }
}

TEST(SplitPathTest, CutsLongDirectoriesAndSkipsNullOutputs) {
  const std::string path = "D:\\" + std::string(300, 'd') + "\\f.c";
  char dir[_MAX_DIR];
  // Outputs passed as null are skipped. The directory part here is 302 characters long, so it is
  // cut to leave room for the terminator within _MAX_DIR.
  _splitpath(path.c_str(), nullptr, dir, nullptr, nullptr);
  EXPECT_EQ(std::string(dir), ("\\" + std::string(300, 'd')).substr(0, _MAX_DIR - 1));
}

TEST(AtoiTest, ReadsTheSettingsFilesNumbers) {
  // A leading zero does not mean octal: "0100" is 100. Reading stops at the first character that
  // is no digit, and a sign must stand directly before the digits, so "- 3" gives 0.
  const struct {
    const char* text;
    int value;
  } cases[] = {{"0100", 100}, {"-010", -10}, {"  +5", 5}, {"\t7", 7},
               {"12ab", 12},  {"abc", 0},    {"", 0},     {"- 3", 0}};
  for (const auto& c : cases) EXPECT_EQ(atoi(c.text), c.value) << c.text;
}

using ChangeDirectoryTest = DriveFixture;

TEST_F(ChangeDirectoryTest, EachDriveKeepsItsOwnCurrentDirectory) {
  // Gives C: a known directory before it is left; the return to C: below must lead back here.
  fs::current_path("/tmp");
  // Drives are numbered from 1 for A:, so 4 is D:, which starts at its root.
  ASSERT_EQ(_chdrive(4), 0);
  EXPECT_EQ(fs::current_path(), Tree());
  ASSERT_EQ(_chdir("\\Docs\\NEW"), 0);
  EXPECT_EQ(fs::current_path(), Tree("Docs/New"));

  // Back on C: the process is where C: was; a change on D: does not move it.
  ASSERT_EQ(_chdrive(3), 0);
  EXPECT_EQ(fs::current_path(), "/tmp");
  // D: is not current, so this only changes what D: remembers, and the process stays in /tmp until
  // the switch below. The directory spelled exactly "docs" is entered, not "Docs"; an exact
  // spelling wins over one that differs in case.
  ASSERT_EQ(_chdir("d:\\docs"), 0);
  EXPECT_EQ(fs::current_path(), "/tmp");
  ASSERT_EQ(_chdrive(4), 0);
  EXPECT_EQ(fs::current_path(), Tree("docs"));

  // Relative to the drive's directory; a Unix path is on the drive that holds it.
  ASSERT_EQ(_chdir("..\\Docs"), 0);
  EXPECT_EQ(fs::current_path(), Tree("Docs"));
  ASSERT_EQ(_chdir("new"), 0);
  EXPECT_EQ(fs::current_path(), Tree("Docs/New"));
  // /usr lies on C:, so the process stays on D: and the new directory shows only after the switch
  // to C:.
  ASSERT_EQ(_chdir("/usr"), 0);
  EXPECT_EQ(fs::current_path(), Tree("Docs/New"));
  ASSERT_EQ(_chdrive(3), 0);
  EXPECT_EQ(fs::current_path(), "/usr");
}

TEST_F(ChangeDirectoryTest, FailuresChangeNothing) {
  fs::current_path(Tree("Docs"));
  // The calls run in order while the array is filled, before any result is checked. The single
  // directory check at the end therefore covers all of them.
  const struct {
    int result;
  } cases[] = {{_chdrive(2)},  // no B:
               {_chdrive(0)},    {_chdrive(27)},         {_chdir("D:\\missing")},
               {_chdir("Q:\\")}, {_chdir("Report.TXT")},  // a file
               {_chdir("")},     {_chdir(nullptr)}};
  for (const auto& c : cases) EXPECT_EQ(c.result, -1);
  EXPECT_EQ(fs::current_path(), Tree("Docs"));
}

TEST_F(ChangeDirectoryTest, ADriveWhoseDirectoryIsGoneStartsAtItsRoot) {
  fs::current_path(Tree("Docs/New"));
  // Leaving D: first makes Docs/New a remembered directory, which can then be removed without
  // being the one the process is in.
  ASSERT_EQ(_chdrive(3), 0);
  fs::remove(Tree("Docs/New"));
  ASSERT_EQ(_chdrive(4), 0);
  EXPECT_EQ(fs::current_path(), Tree());
}

// The launch of a button with a working directory: split it, make its drive current,
// then its directory.
TEST_F(ChangeDirectoryTest, LaunchEntersTheWorkingDirectoryOnItsDrive) {
  fs::current_path("/tmp");
  const std::string workdir = "d:\\Docs\\NEW";
  char drive[_MAX_DRIVE];
  _splitpath(workdir.c_str(), drive, nullptr, nullptr, nullptr);
  ASSERT_STREQ(drive, "d:");
  // The drive letter becomes a number: 'd' is raised to 'D', and 'D' - 'A' + 1 is 4.
  EXPECT_EQ(_chdrive(std::toupper(drive[0]) - 'A' + 1), 0);
  // The full path, drive included, is passed again. The drive has to be made current first, since
  // _chdir alone would not move the process to another drive.
  EXPECT_EQ(_chdir(workdir.c_str()), 0);
  EXPECT_EQ(fs::current_path(), Tree("Docs/New"));
}

// What the current drive and directory are, in DOS form, to come back to them later.
TEST_F(ChangeDirectoryTest, TellsTheCurrentDriveAndDirectory) {
  fs::current_path("/usr");
  char current[260];
  // The process was moved with fs::current_path, not _chdrive, so the drive has to follow from
  // where the process really is.
  EXPECT_EQ(_getdrive(), 3);
  ASSERT_NE(_getcwd(current, sizeof current), nullptr);
  EXPECT_STREQ(current, "C:\\usr");
  ASSERT_EQ(_chdrive(4), 0);
  ASSERT_EQ(_chdir("\\Docs\\NEW"), 0);
  EXPECT_EQ(_getdrive(), 4);
  ASSERT_NE(_getcwd(current, sizeof current), nullptr);
  // The name comes back as it is spelled on disk, "New", although "NEW" was entered.
  EXPECT_STREQ(current, "D:\\Docs\\New");
  EXPECT_EQ(_getcwd(current, 4), nullptr) << "too long for the buffer";

  // Going back to where it was, as a launch does.
  ASSERT_EQ(_chdrive(3), 0);
  EXPECT_EQ(fs::current_path(), "/usr");
}

}  // namespace
}  // namespace w16
