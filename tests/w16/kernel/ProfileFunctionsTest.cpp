#include <w16/kernel/profile.h>

#include "kernel/DosPath.h"
#include "w16/kernel/DriveFixture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include "support/FileText.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace w16 {
namespace {

namespace fs = std::filesystem;

// A profile file in a temporary directory, named by its Unix path.
class ProfileFunctionsTest : public testing::Test {
 protected:
  std::string File(const std::string& name = "TEST.INI") const { return dir_ / name; }

  // GetPrivateProfileString into a buffer of nSize, checking that nothing past it changes.
  std::string Get(const char* section, const char* key, const char* def, int nSize,
                  const std::string& file, int* count = nullptr) {
    std::string buffer(size_t(nSize) + 8, '#');
    const int copied =
        GetPrivateProfileString(section, key, def, buffer.data(), nSize, file.c_str());
    EXPECT_EQ(buffer.substr(size_t(nSize)), std::string(8, '#')) << "written past the buffer";
    if (count) *count = copied;
    return buffer.substr(0, size_t(copied) + 1);
  }

  TempDir dir_;
};

TEST_F(ProfileFunctionsTest, MissingFileSectionOrKeyGivesTheDefault) {
  WriteText(File(), "[Options]\nColumns=3\n");
  for (const auto& [section, key] : {std::pair{"Missing", "pos"}, std::pair{"Options", "pos"}}) {
    for (const std::string& file : {File("NONE.INI"), File()}) {
      int count = 0;
      EXPECT_EQ(Get(section, key, "0000,0000", 129, file, &count), std::string("0000,0000") + '\0');
      EXPECT_EQ(count, 9);
      EXPECT_EQ(Get(section, key, "abc \t ", 129, file), std::string("abc") + '\0');
      EXPECT_EQ(Get(section, key, nullptr, 129, file), std::string(1, '\0'));
      EXPECT_EQ(GetPrivateProfileInt(section, key, -7, file.c_str()), UINT(-7));
    }
  }
  EXPECT_FALSE(fs::exists(File("NONE.INI")));
}

TEST_F(ProfileFunctionsTest, StringsAreCutToTheBuffer) {
  WriteText(File(), "[S]\nk=abcdef\n");
  const struct {
    const char* key;
    int nSize;
    const char* text;
    int count;
  } cases[] = {
      {"k", 10, "abcdef", 6}, {"k", 7, "abcdef", 6}, {"k", 6, "abcde", 5},
      {"k", 1, "", 0},        {"none", 3, "xy", 2},  // the default "xyz" is cut too
  };
  for (const auto& c : cases) {
    int count = -1;
    const std::string got = Get("S", c.key, "xyz", c.nSize, File(), &count);
    EXPECT_STREQ(got.c_str(), c.text) << c.nSize;
    EXPECT_EQ(count, c.count) << c.nSize;
  }
  char untouched = '#';
  EXPECT_EQ(GetPrivateProfileString("S", "k", "", &untouched, 0, File().c_str()), 0);
  EXPECT_EQ(untouched, '#');
}

// Fields hold at most their size in bytes, and never half a character: a cut that would
// fall inside one falls before it.
TEST_F(ProfileFunctionsTest, StringsAreCutOnCharacterBoundaries) {
  // "Ж" takes two bytes, "桌" three, "😀" four.
  WriteText(File(),
            "[S]\nru=\xD0\x96\xD0\x96\xD0\x96\nzh=a\xE6\xA1\x8C\xE6\xA1\x8C\n"
            "emoji=\xF0\x9F\x98\x80\n");
  const struct {
    const char* key;
    int nSize;
    const char* text;
  } cases[] = {
      {"ru", 7, "\xD0\x96\xD0\x96\xD0\x96"},
      {"ru", 6, "\xD0\x96\xD0\x96"},
      {"ru", 5, "\xD0\x96\xD0\x96"},
      {"ru", 2, ""},
      {"zh", 7, "a\xE6\xA1\x8C"},
      {"zh", 8, "a\xE6\xA1\x8C\xE6\xA1\x8C"},
      {"emoji", 4, ""},
      {"emoji", 5, "\xF0\x9F\x98\x80"},
  };
  for (const auto& c : cases) {
    int count = -1;
    const std::string got = Get("S", c.key, "", c.nSize, File(), &count);
    EXPECT_STREQ(got.c_str(), c.text) << c.key << " " << c.nSize;
    EXPECT_EQ(count, int(std::strlen(c.text)));
  }
}

// Settings files are UTF-8. One from before, in Windows-1252, is read as such and saved in
// UTF-8, even when it mixed the two (names typed in Windows-1252 beside dropped paths in
// UTF-8); a UTF-8 file goes through a load and a save byte for byte.
TEST_F(ProfileFunctionsTest, Windows1252FilesAreReadAsSuchAndSavedInUtf8) {
  const std::string path = File();
  WriteText(path, "[Items]\r\ncaption0=Men\xFC \x80\r\ncmdline0=C:\\home\\u\\Caf\xC3\xA9\\x\r\n");
  EXPECT_EQ(Get("Items", "caption0", "", 129, path),
            std::string("Men\xC3\xBC \xE2\x82\xAC") + '\0');
  EXPECT_EQ(Get("Items", "cmdline0", "", 129, path),
            std::string("C:\\home\\u\\Caf\xC3\xA9\\x") + '\0');
  EXPECT_TRUE(WritePrivateProfileString("Items", "NumItems", "1", path.c_str()));
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, path.c_str()));
  EXPECT_EQ(
      ReadText(path),
      "[Items]\r\ncaption0=Men\xC3\xBC \xE2\x82\xAC\r\ncmdline0=C:\\home\\u\\Caf\xC3\xA9\\x\r\n"
      "NumItems=1\r\n");

  const std::string utf8 =
      "[Items]\ncaption0=\xD0\x9A\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xBA\ncaption1=\xE6\xA1\x8C\n";
  WriteText(path, utf8);
  EXPECT_TRUE(WritePrivateProfileString("Items", "caption1", "\xE6\xA1\x8C", path.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("Items", "caption0",
                                        "\xD0\x9A\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xBA", path.c_str()));
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, path.c_str()));
  EXPECT_EQ(ReadText(path), utf8);
}

TEST_F(ProfileFunctionsTest, IntegersComeFromTheLeadingDigits) {
  WriteText(File(),
            "[S]\nplain=12\nblanks=  42abc\nnegative=-5\nplus=+7\ntext=abc\nempty=\n"
            "big=70000\nquoted=\"3\"\nspaced=- 3\n");
  const struct {
    const char* key;
    UINT value;
  } cases[] = {{"plain", 12}, {"blanks", 42}, {"negative", UINT(-5)}, {"plus", 7},
               {"text", 0},   {"empty", 0},   {"big", 4464},          {"quoted", 3},
               {"spaced", 0}, {"missing", 99}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetPrivateProfileInt("S", c.key, 99, File().c_str()), c.value) << c.key;
  }
  EXPECT_EQ(short(GetPrivateProfileInt("S", "negative", 0, File().c_str())), -5);
}

TEST_F(ProfileFunctionsTest, NullKeyListsTheSectionsKeys) {
  WriteText(File(), "[S]\na=1\n;c=0\nbb=2\nccc=3\n[Empty]\n");
  const struct {
    const char* section;
    int nSize;
    std::string list;
    int count;
  } cases[] = {
      {"S", 64, std::string("a\0bb\0ccc\0\0", 10), 9},
      {"S", 10, std::string("a\0bb\0ccc\0\0", 10), 9},
      {"S", 9, std::string("a\0bb\0cc\0\0", 9), 7},  // cut: the last key, two nulls
      {"S", 6, std::string("a\0bb\0\0", 6), 4},
      {"S", 5, std::string("a\0b\0\0", 5), 3},
      {"S", 2, std::string("\0\0", 2), 0},
      {"Empty", 64, std::string("\0", 1), 0},
      {"Missing", 64, std::string("dflt\0", 5), 4},
  };
  for (const auto& c : cases) {
    int count = -1;
    std::string got = Get(c.section, nullptr, "dflt", c.nSize, File(), &count);
    got.resize(c.list.size());
    EXPECT_EQ(got, c.list) << c.section << " " << c.nSize;
    EXPECT_EQ(count, c.count) << c.section << " " << c.nSize;
  }
}

TEST_F(ProfileFunctionsTest, WritingAddsChangesAndDeletes) {
  WriteText(File(), "; mine\n[Options]\npos=0000,0000\n\n[Items]\nNumItems=3\ncaption2=Old\n");
  const std::string path = File();
  const char* file = path.c_str();
  EXPECT_TRUE(WritePrivateProfileString("Options", "pos", "0012,0005", file));
  EXPECT_TRUE(WritePrivateProfileString("Options", "Columns", "2", file));
  EXPECT_TRUE(WritePrivateProfileString("Items", nullptr, nullptr, file));
  EXPECT_TRUE(WritePrivateProfileString("Items", "NumItems", "0", file));
  EXPECT_TRUE(WritePrivateProfileString("Options", "Columns", nullptr, file));
  EXPECT_TRUE(WritePrivateProfileString("New", "key", "", file));
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, file));
  EXPECT_EQ(ReadText(path),
            "; mine\n[Options]\npos=0012,0005\n\n[Items]\nNumItems=0\n\n[New]\nkey=\n");
}

TEST_F(ProfileFunctionsTest, RefusesEntriesThatWouldNotReadBackAsWritten) {
  const std::string original = "[Items]\ncmdline0=x\n";
  WriteText(File(), original);
  const std::string path = File();
  const char* file = path.c_str();
  EXPECT_FALSE(WritePrivateProfileString("Items", "cmdline0", "x\n[Options]\nColumns=99", file));
  EXPECT_FALSE(WritePrivateProfileString("Items", "a=b", "1", file));
  EXPECT_FALSE(WritePrivateProfileString("Items]", "a", "1", file));
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "a", "1", file));
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, file));
  EXPECT_EQ(ReadText(path), original);
  char buffer[129];
  GetPrivateProfileString("Items", "cmdline0", "", buffer, sizeof buffer, file);
  EXPECT_STREQ(buffer, "x");
}

// What is in the file's place is not a profile, or the file cannot be there: reads give
// the defaults, writes fail and leave what is there as it was.
TEST_F(ProfileFunctionsTest, UnusableFilesGiveDefaultsAndRefuseWrites) {
  const std::string garbage(
      "\x7f"
      "ELF\x02\x01\x01\0\0\0[S]\nk=v\n\xff\xfe",
      20);
  WriteText(File("NUL.INI"), std::string("[S]\nk=v\n\0", 9));
  WriteText(File("BINARY.INI"), garbage);
  fs::create_directory(File("DIR.INI"));
  mkfifo(File("FIFO.INI").c_str(), 0600);
  WriteText(File("plain"), "text");
  const std::string names[] = {
      File("NUL.INI"),    File("BINARY.INI"),  File("DIR.INI"),   File("FIFO.INI"),
      File("none/X.INI"), File("plain/X.INI"), "Q:\\PELMORA.INI", ""};
  for (const std::string& name : names) {
    EXPECT_EQ(Get("S", "k", "dflt", 64, name), std::string("dflt") + '\0') << name;
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, name.c_str()), 5) << name;
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "new", name.c_str())) << name;
  }
  EXPECT_EQ(ReadText(File("NUL.INI")), std::string("[S]\nk=v\n\0", 9));
  EXPECT_EQ(ReadText(File("BINARY.INI")), garbage);
  EXPECT_TRUE(fs::is_directory(File("DIR.INI")));
  EXPECT_TRUE(fs::is_fifo(File("FIFO.INI")));
  EXPECT_FALSE(fs::exists(File("none")));
}

TEST_F(ProfileFunctionsTest, UnreadableOrReadOnlyFilesRefuseWrites) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads and writes every file";
  WriteText(File("LOCKED.INI"), "[S]\nk=v\n");
  chmod(File("LOCKED.INI").c_str(), 0);
  WriteText(File("READONLY.INI"), "[S]\nk=v\n");
  chmod(File("READONLY.INI").c_str(), 0444);
  EXPECT_EQ(Get("S", "k", "dflt", 64, File("LOCKED.INI")), std::string("dflt") + '\0');
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "new", File("LOCKED.INI").c_str()));
  EXPECT_EQ(Get("S", "k", "dflt", 64, File("READONLY.INI")), std::string("v") + '\0');
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "new", File("READONLY.INI").c_str()));
  fs::create_directory(File("ro"));
  chmod(File("ro").c_str(), 0555);
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "new", File("ro/X.INI").c_str()));
}

// Files that are odd but still text: they are read, and a write changes only its lines.
TEST_F(ProfileFunctionsTest, OddTextFilesAreReadAndKept) {
  const std::string longValue(1 << 20, 'x');
  const struct {
    std::string text;
    std::string after;  // the file after k2=new is written to [S]
  } cases[] = {
      {"[S]\nk=" + longValue + "\n", "[S]\nk=" + longValue + "\nk2=new\n"},
      {"[S]\nk=" + longValue, "[S]\nk=" + longValue + "\nk2=new\n"},
      {"[S]\rk=" + longValue + "\r", "[S]\rk=" + longValue + "\rk2=new\r"},
      {"[S]\r\nk=" + longValue + "\n\r[T]\r\n", "[S]\r\nk=" + longValue + "\nk2=new\r\n\r[T]\r\n"},
  };
  for (const auto& c : cases) {
    const std::string path = File();
    WriteText(path, c.text);
    EXPECT_EQ(Get("S", "k", "", 129, path), longValue.substr(0, 128) + '\0');
    EXPECT_TRUE(WritePrivateProfileString("S", "k2", "new", path.c_str()));
    EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, path.c_str()));
    EXPECT_EQ(ReadText(path), c.after);
  }
}

using ProfileNamesTest = DriveFixture;

TEST_F(ProfileNamesTest, BareNamesLiveInTheWindowsDirectory) {
  const std::string windows = WindowsDirectory();
  WriteText(windows + "/mixed.ini", "[S]\nk=lower\n");
  char buffer[64];
  GetPrivateProfileString("S", "k", "", buffer, sizeof buffer, "MIXED.INI");
  EXPECT_STREQ(buffer, "lower");
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "upper", "MIXED.INI"));
  EXPECT_TRUE(WritePrivateProfileString("S", "j", "1", "C:\\WINDOWS\\Mixed.Ini"));
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "mixed.INI"));
  EXPECT_EQ(ReadText(windows + "/mixed.ini"), "[S]\nk=upper\nj=1\n");
  EXPECT_FALSE(fs::exists(windows + "/MIXED.INI"));

  EXPECT_TRUE(WriteProfileString("Extensions", "txt", "notepad ^.txt"));
  EXPECT_EQ(GetProfileInt("Extensions", "none", 4), 4);
  GetProfileString("extensions", "TXT", "", buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "notepad ^.txt");
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "WIN.INI"));
  EXPECT_EQ(ReadText(windows + "/WIN.INI"), "[Extensions]\ntxt=notepad ^.txt\n");
}

TEST_F(ProfileNamesTest, OtherNamesGoThroughTheDosNamespace) {
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", "d:\\docs\\Settings.ini"));
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "d:\\docs\\Settings.ini"));
  EXPECT_EQ(ReadText(Tree("docs/Settings.ini")), "[S]\nk=v\n");
  char buffer[8];
  GetPrivateProfileString("S", "K", "", buffer, sizeof buffer, "D:\\DOCS\\..\\docs\\SETTINGS.INI");
  EXPECT_STREQ(buffer, "v");
  fs::current_path(Tree("Docs"));
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", "New\\Here.ini"));
  EXPECT_TRUE(
      WritePrivateProfileString(nullptr, nullptr, nullptr, Tree("Docs/New/Here.ini").c_str()));
  EXPECT_EQ(ReadText(Tree("Docs/New/Here.ini")), "[S]\nk=v\n");
}

}  // namespace
}  // namespace w16
