/*
 * Checks which icon files IconTheme lists for a name, and in what order. The tests create small
 * files in a user and a system hicolor tree and a pixmaps directory, then ask Candidates for the
 * paths. The files hold no picture, so names and directories alone decide the result.
 */
#include "shell/IconTheme.h"

#include <gtest/gtest.h>

#include "IconFixtures.h"
#include "support/TempDir.h"

namespace {

class IconThemeTest : public testing::Test {
 protected:
  // Touches a file under the temporary directory and returns its path.
  std::string Add(const std::string& relative) {
    shell_test::WriteText(dir_ / relative, "x");
    return dir_ / relative;
  }
  // The user tree is given before the system one, and the pixmaps directory is a separate list.
  // Tests add their files before calling this.
  w16::IconTheme Theme() const {
    return w16::IconTheme({dir_ / "user", dir_ / "system"}, {dir_ / "pixmaps"});
  }

  TempDir dir_;
};

TEST_F(IconThemeTest, OrdersSizesThirtyTwoThenScalableThenLargerThenSmaller) {
  const std::string s16 = Add("system/hicolor/16x16/apps/editor.png");
  const std::string s48 = Add("system/hicolor/48x48/apps/editor.png");
  const std::string s256 = Add("system/hicolor/256x256/apps/editor.png");
  const std::string s22 = Add("system/hicolor/22x22/apps/editor.xpm");
  const std::string s32 = Add("system/hicolor/32x32/apps/editor.png");
  const std::string scalable = Add("system/hicolor/scalable/apps/editor.svg");
  // The double-scale directory must add nothing to the candidates.
  Add("system/hicolor/32x32@2/apps/editor.png");
  const std::string pixmap = Add("pixmaps/editor.xpm");
  // 48 comes before 256 because it is nearer to 32, and 22 before 16 for the same reason; the
  // unsized pixmap is last.
  EXPECT_EQ(Theme().Candidates("editor"),
            (std::vector<std::string>{s32, scalable, s48, s256, s22, s16, pixmap}));
}

TEST_F(IconThemeTest, EarlierBaseDirectoryWinsAtTheSameSize) {
  const std::string system = Add("system/hicolor/32x32/apps/editor.png");
  const std::string user = Add("user/hicolor/32x32/apps/editor.png");
  const std::string context = Add("system/hicolor/32x32/mimetypes/editor.png");
  const auto found = Theme().Candidates("editor");
  // The file under mimetypes counts as well, but just the first place is fixed here.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], user);
}

TEST_F(IconThemeTest, NameWithImageExtensionIsLookedUpWithoutIt) {
  const std::string s32 = Add("user/hicolor/32x32/apps/editor.png");
  EXPECT_EQ(Theme().Candidates("editor.png"), std::vector<std::string>{s32});
}

TEST_F(IconThemeTest, NamesThatArePathsOrMissingFindNothing) {
  Add("user/hicolor/32x32/apps/editor.png");
  Add("pixmaps/secret.png");
  // secret.png exists, so "../pixmaps/secret" would be found if the name were simply joined to a
  // directory; "apps/editor" would match likewise inside 32x32.
  for (const char* name : {"", "missing", "../pixmaps/secret", "apps/editor", ".", ".."}) {
    EXPECT_TRUE(Theme().Candidates(name).empty()) << name;
  }
}

}  // namespace
