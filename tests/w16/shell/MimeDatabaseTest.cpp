/*
 * Checks how MimeDatabase finds a type from a file name and the parents of a type. The tests write
 * glob and subclass files into directories given in order of precedence, then compare TypeOfName
 * or TypeAndAncestors with exact answers. No file content is involved.
 */
#include "shell/MimeDatabase.h"

#include <gtest/gtest.h>

#include "IconFixtures.h"
#include "support/TempDir.h"

namespace {

// archive.tar.gz matches both *.gz and *.tar.gz at weight 50, and the longer pattern wins.
TEST(MimeDatabase, HighestWeightThenLongestPatternWins) {
  TempDir dir;
  // The cs flag makes a pattern case-sensitive, which is how main.c and main.C get different
  // types. Patterns without it ignore case, so Makefile matches makefile.
  shell_test::WriteText(dir / "user/globs2",
                        "# weight:type:glob\n"
                        "50:text/plain:*.txt\n"
                        "50:text/x-readme:readme*\n"
                        "60:text/x-makefile:makefile\n"
                        "50:application/x-compressed-tar:*.tar.gz\n"
                        "50:application/gzip:*.gz\n"
                        "50:text/x-csrc:*.c:cs\n"
                        "50:text/x-c++src:*.C:cs\n");
  // The older globs form has no weight. Its *.txt ties with the user's, and the earlier
  // directory's text/plain is expected.
  shell_test::WriteText(dir / "system/globs", "image/png:*.png\ntext/x-other:*.txt\n");
  const w16::MimeDatabase db({dir / "user", dir / "system"});
  const struct {
    const char* name;
    const char* type;
  } cases[] = {
      {"notes.txt", "text/plain"},
      {"NOTES.TXT", "text/plain"},
      {"Makefile", "text/x-makefile"},
      {"archive.tar.gz", "application/x-compressed-tar"},
      {"file.gz", "application/gzip"},
      {"main.c", "text/x-csrc"},
      {"main.C", "text/x-c++src"},
      {"picture.PNG", "image/png"},
      {"noextension", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(db.TypeOfName(c.name), c.type) << c.name;
}

TEST(MimeDatabase, MissingOrGarbledFilesGiveNoType) {
  TempDir dir;
  // The broken lines must be skipped without stopping the reading. The entry with an empty weight
  // still counts, so a.txt gets text/plain.
  shell_test::WriteText(dir / "bad/globs2", "::\n50\n50:\n:text/plain:*.txt\nx:y\n\n");
  const w16::MimeDatabase db({dir / "bad", dir / "missing"});
  EXPECT_EQ(db.TypeOfName("a.txt"), "text/plain");
  EXPECT_EQ(db.TypeOfName("a.png"), "");
}

// Parents are followed across files: x-c++src leads to x-csrc in the user file, and that to
// text/plain in the system file.
TEST(MimeDatabase, AncestorsComeNearestFirstAndEveryTextTypeIsPlainText) {
  TempDir dir;
  shell_test::WriteText(dir / "user/subclasses",
                        "text/x-c++src text/x-csrc\napplication/x-loop application/x-loop\n");
  // x-a and x-b name each other as parent, and x-loop above names itself. The walk must stop at a
  // type it has already listed.
  shell_test::WriteText(dir / "system/subclasses",
                        "text/x-csrc text/plain\napplication/x-a application/x-b\n"
                        "application/x-b application/x-a\n");
  const w16::MimeDatabase db({dir / "user", dir / "system"});
  EXPECT_EQ(db.TypeAndAncestors("text/x-c++src"),
            (std::vector<std::string>{"text/x-c++src", "text/x-csrc", "text/plain"}));
  // No file mentions this type; text/plain is added because of the text/ prefix.
  EXPECT_EQ(db.TypeAndAncestors("text/x-other"),
            (std::vector<std::string>{"text/x-other", "text/plain"}));
  EXPECT_EQ(db.TypeAndAncestors("text/plain"), std::vector<std::string>{"text/plain"});
  EXPECT_EQ(db.TypeAndAncestors("application/x-a"),
            (std::vector<std::string>{"application/x-a", "application/x-b"}));
  EXPECT_EQ(db.TypeAndAncestors("application/x-loop"),
            std::vector<std::string>{"application/x-loop"});
}

}  // namespace
