#include "kernel/ProfileFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace w16 {
namespace {

const char kSample[] =
    "; written by hand\n"
    "key=outside any section\n"
    "[Options]\n"
    "  pos = 0100,0200  \n"
    "Columns=3\n"
    "columns=9\n"
    "quoted=\"  spaced  \"\n"
    "single='x'\n"
    "mismatched=\"x'\n"
    "lone=\"\n"
    "empty=\n"
    ";hidden=1\n"
    "no equals sign here\n"
    "[options]\n"
    "OnTop=1\n"
    "[ Items ]\n"
    "NumItems=2\n"
    "[Empty]\n";

TEST(ProfileFileTest, FindsValuesAsThePrivateProfileFunctionsDo) {
  const ProfileFile file = ProfileFile::Parse(kSample);
  const struct {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"Options", "pos", "0100,0200"},
      {"OPTIONS", "COLUMNS", "3"},         // the first of duplicate keys
      {"Options", "OnTop", std::nullopt},  // only the first of duplicate sections counts
      {"Options", "quoted", "  spaced  "},
      {"Options", "single", "x"},
      {"Options", "mismatched", "\"x'"},
      {"Options", "lone", "\""},
      {"Options", "empty", ""},
      {"Options", ";hidden", std::nullopt},
      {"Options", "key", std::nullopt},
      {"Items", "NumItems", "2"},
      {"Empty", "x", std::nullopt},
      {"Missing", "pos", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(file.Value(c.section, c.key), c.value) << c.section << "." << c.key;
  }
  EXPECT_EQ(file.Keys("options"),
            (std::vector<std::string>{"pos", "Columns", "columns", "quoted", "single", "mismatched",
                                      "lone", "empty"}));
  EXPECT_TRUE(file.HasSection("empty"));
  EXPECT_TRUE(file.Keys("Empty").empty());
  EXPECT_FALSE(file.HasSection("Missing"));
}

TEST(ProfileFileTest, KeepsTheTextExactlyAsRead) {
  for (const char* text :
       {"", "\n\n", "[S]\r\nk=v\r\n", "[S]\rk=v\r", "a\r\nb\rc\n\r\nno end", "\r\r\n\n", kSample}) {
    EXPECT_EQ(ProfileFile::Parse(text).Text(), text);
  }
}

TEST(ProfileFileTest, ReadsEveryKindOfLineEnd) {
  for (const char* text : {"[S]\nk=v\n", "[S]\r\nk=v", "[S]\rk=v\r", "[S]\r\n\rk=v\n"}) {
    EXPECT_EQ(ProfileFile::Parse(text).Value("S", "k"), "v") << text;
  }
}

using Edit = std::function<bool(ProfileFile&)>;

Edit Set(const char* section, const char* key, const char* value) {
  return [=](ProfileFile& file) { return file.SetValue(section, key, value); };
}

TEST(ProfileFileTest, EditsTouchOnlyTheirOwnLines) {
  const struct {
    const char* before;
    Edit edit;
    const char* after;
  } cases[] = {
      {"[S]\na=1\nb=2\n", Set("s", "A", "9"), "[S]\na=9\nb=2\n"},
      {"[S]\n  Pos = 1 \n", Set("S", "POS", "2"), "[S]\nPos=2\n"},
      // A new key goes after the section's last entry.
      {"[S]\na=1\n\n[T]\nx=1\n", Set("S", "b", "2"), "[S]\na=1\nb=2\n\n[T]\nx=1\n"},
      {"[S]\na=1\n; about T\n[T]\n", Set("S", "b", "2"), "[S]\na=1\nb=2\n; about T\n[T]\n"},
      {"; top\n[S]\n[T]\n", Set("S", "b", "2"), "; top\n[S]\nb=2\n[T]\n"},
      // A new section goes at the end, after a blank line.
      {"[S]\na=1\n", Set("T", "x", "1"), "[S]\na=1\n\n[T]\nx=1\n"},
      {"[S]\na=1\n\n", Set("T", "x", "1"), "[S]\na=1\n\n[T]\nx=1\n"},
      {"", Set("T", "x", "1"), "[T]\nx=1\n"},
      // A last line without its line end gets one; new lines take the file's line end.
      {"[S]\na=1", Set("S", "b", "2"), "[S]\na=1\nb=2\n"},
      {"[S]\na=1", Set("T", "x", "1"), "[S]\na=1\n\n[T]\nx=1\n"},
      {"[S]\r\na=1\r\n", Set("S", "b", "2"), "[S]\r\na=1\r\nb=2\r\n"},
      {"[S]\ra=1", Set("T", "x", "1"), "[S]\ra=1\r\r[T]\rx=1\r"},
      // Deleting a key removes all its entries in the section, and only there.
      {"[S]\na=1\nA=2\nb=3\n[T]\na=4\n", [](ProfileFile& f) { return f.DeleteKey("S", "a"); },
       "[S]\nb=3\n[T]\na=4\n"},
      // Erasing a section removes every section of the name with its entries and blank
      // lines; comments and unknown lines stay.
      {"; top\n[A]\nx=1\n; about A\ngarbage\n\n[B]\ny=2\n[a]\nz=3\n",
       [](ProfileFile& f) { return f.DeleteSection("A"); },
       "; top\n; about A\ngarbage\n[B]\ny=2\n"},
  };
  for (const auto& c : cases) {
    ProfileFile file = ProfileFile::Parse(c.before);
    EXPECT_TRUE(c.edit(file)) << c.before;
    EXPECT_EQ(file.Text(), c.after) << c.before;
  }
}

TEST(ProfileFileTest, EditsThatChangeNothingSayNo) {
  ProfileFile file = ProfileFile::Parse("[S]\na=1\n");
  EXPECT_FALSE(file.SetValue("S", "a", "1"));
  EXPECT_FALSE(file.DeleteKey("S", "b"));
  EXPECT_FALSE(file.DeleteKey("T", "a"));
  EXPECT_FALSE(file.DeleteSection("T"));
  EXPECT_EQ(file.Text(), "[S]\na=1\n");
}

// The settings are saved by erasing both sections and writing them again; doing that
// again and again must give the same file, with the user's own section kept.
TEST(ProfileFileTest, SavingTheSameSettingsAgainGivesTheSameFile) {
  auto save = [](ProfileFile& file) {
    file.DeleteSection("Options");
    file.SetValue("Options", "pos", "0012,0005");
    file.SetValue("Options", "Columns", "2");
    file.DeleteSection("Items");
    file.SetValue("Items", "NumItems", "1");
    file.SetValue("Items", "caption0", "Notepad");
  };
  ProfileFile file = ProfileFile::Parse("[Mine]\nkeep=yes\n\n[Items]\nNumItems=3\ncaption2=Old\n");
  save(file);
  const std::string once = file.Text();
  save(file);
  EXPECT_EQ(file.Text(), once);
  EXPECT_EQ(once,
            "[Mine]\nkeep=yes\n\n[Options]\npos=0012,0005\nColumns=2\n\n"
            "[Items]\nNumItems=1\ncaption0=Notepad\n");
}

// A save erases the section and writes it anew: a key written again with the value that
// its old line reads as keeps the line as the user wrote it, at every save.
TEST(ProfileFileTest, ASectionWrittenAnewKeepsTheLinesThatReadTheSame) {
  const struct {
    const char* key;
    const char* before;   // the line in the file
    const char* written;  // the value written again; nullptr when the key is not
    const char* after;    // the line after the save; nullptr for none
  } cases[] = {
      {"cmdline2", "cmdline2=\"/opt/my app/run\" \"x\"", "/opt/my app/run\" \"x",
       "cmdline2=\"/opt/my app/run\" \"x\""},
      {"caption2", "Caption2 = Run it ", "Run it", "Caption2 = Run it "},
      {"workdir2", "workdir2=\"/opt/my app\"", "/opt", "workdir2=/opt"},
      {"iconfile2", "iconfile2=/opt/my app/run", nullptr, nullptr},
  };
  std::string before = "[Items]\n";
  std::string after = "[Items]\n";
  for (const auto& c : cases) {
    before += std::string(c.before) + "\n";
    if (c.after) after += std::string(c.after) + "\n";
  }
  ProfileFile file = ProfileFile::Parse(before);
  for (int save = 0; save < 2; ++save) {
    SCOPED_TRACE(save);
    file.DeleteSection("Items");
    for (const auto& c : cases) {
      if (c.written) file.SetValue("Items", c.key, c.written);
    }
    EXPECT_EQ(file.Text(), after);
  }
}

TEST(ProfileFileTest, QuotedValuesReadBackAsStoredAndHandWrittenLinesStay) {
  const struct {
    const char* value;
    const char* line;
  } cases[] = {
      {"\"/opt/my app/run\" \"x\"", "cmdline2=\"\"/opt/my app/run\" \"x\"\""},
      {"'single'", "cmdline2=\"'single'\""},
      {"\"only at the start", "cmdline2=\"only at the start"},
      {"plain \"inner\" quotes", "cmdline2=plain \"inner\" quotes"},
  };
  for (const auto& c : cases) {
    ProfileFile file = ProfileFile::Parse("[Items]\n");
    file.SetValue("Items", "cmdline2", c.value);
    EXPECT_EQ(file.Text(), std::string("[Items]\n") + c.line + "\n") << c.value;
    EXPECT_EQ(ProfileFile::Parse(file.Text()).Value("Items", "cmdline2"), c.value);
  }
  // Windows' reading strips the pair; saving what was read gives back what the user wrote.
  const std::string handWritten = "[Items]\ncmdline2=\"/opt/my app/run\" \"x\"\n";
  ProfileFile file = ProfileFile::Parse(handWritten);
  const std::string read = *file.Value("Items", "cmdline2");
  EXPECT_EQ(read, "/opt/my app/run\" \"x");
  EXPECT_FALSE(file.SetValue("Items", "cmdline2", read));
  EXPECT_EQ(file.Text(), handWritten);
}

TEST(ProfileFileTest, StoresOnlyWhatReadsBackAsWritten) {
  const struct {
    const char* section;
    const char* key;
    const char* value;
    bool storable;
  } cases[] = {
      {"Items", "cmdline0", "C:\\WINDOWS\\NOTEPAD.EXE a=b [x] ;y", true},
      {"Items", "", "", true},
      {"Items", "cmdline0", "x\n[Options]\nColumns=99", false},
      {"Items", "cmdline0", "x\ry", false},
      {"Items", "a=b", "1", false},
      {"Items", "[Options]", "1", false},
      {"Items", " ;comment", "1", false},
      {"Items]", "a", "1", false},
      {"It\nems", "a", "1", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ProfileFile::CanStore(c.section, c.key, c.value), c.storable) << c.key << c.value;
  }
}

}  // namespace
}  // namespace w16
