#include "shell/IconTheme.h"

#include <gtest/gtest.h>

#include "IconFixtures.h"
#include "shell/IconThemeIndex.h"
#include "shell/IconThemeName.h"
#include "support/TempDir.h"

namespace {

class IconThemeTest : public testing::Test {
 protected:
  void SetUp() override { w16::IconThemeIndex::Reload(); }
  void TearDown() override { w16::IconThemeIndex::Reload(); }

  // Writes a file under the temporary directory and returns its path.
  std::string Add(const std::string& relative, const std::string& text = "x") {
    shell_test::WriteText(dir_ / relative, text);
    return dir_ / relative;
  }
  w16::IconTheme Theme(const std::string& name = "hicolor") const {
    return w16::IconTheme({dir_ / "user", dir_ / "system"}, {dir_ / "pixmaps"}, name);
  }

  TempDir dir_;
};

// A small tree of themes: Leafy inherits hicolor and Middle (in that order), Middle
// inherits Base, Base names Leafy again (a loop); hicolor's index is the system's, and the
// user's hicolor folder has no index of its own.
class ThemeTreeTest : public IconThemeTest {
 protected:
  void SetUp() override {
    IconThemeTest::SetUp();
    Add("system/Leafy/index.theme",
        "[Icon Theme]\nName=Leafy\nInherits=hicolor,Middle\n"
        "Directories=16x16/apps,48x48/apps,scalable/apps\nScaledDirectories=32x32@2/apps\n"
        "[16x16/apps]\nSize=16\nType=Fixed\n"
        "[48x48/apps]\nSize=48\nType=Threshold\nThreshold=16\n"
        "[32x32@2/apps]\nSize=32\nScale=2\nType=Fixed\n"
        "[scalable/apps]\nSize=64\nType=Scalable\nMinSize=8\nMaxSize=24\n");
    Add("system/Middle/index.theme",
        "[Icon Theme]\nInherits=Base\nDirectories=24x24/apps\n"
        "[24x24/apps]\nSize=24\nThreshold=8\n");
    Add("system/Base/index.theme",
        "[Icon "
        "Theme]\nInherits=Leafy\nDirectories=64x64/apps\n[64x64/apps]\nSize=64\nType=Fixed\n");
    Add("system/hicolor/index.theme",
        "[Icon Theme]\nDirectories=32x32/apps,48x48/apps,scalable/apps\n"
        "[32x32/apps]\nSize=32\nType=Fixed\n[48x48/apps]\nSize=48\nType=Fixed\n"
        "[scalable/apps]\nSize=128\nType=Scalable\nMinSize=16\nMaxSize=512\n");
  }
};

TEST_F(ThemeTreeTest, FindsTheBestFileAlongTheChain) {
  struct Case {
    const char* theme;
    const char* name;
    int scale;
    std::vector<std::string> files;  // the tree's icon files of that name
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // A directory made for the size wins over a nearer fixed one: 48 with a threshold of 16
      // serves 32.
      {"Leafy",
       "calc",
       1,
       {"Leafy/16x16/apps", "Leafy/48x48/apps"},
       {"Leafy/48x48/apps", "Leafy/16x16/apps"}},
      // Without one, the nearest size: 24 from a scalable directory that stops there, then 16.
      {"Leafy",
       "draw",
       1,
       {"Leafy/16x16/apps", "Leafy/scalable/apps"},
       {"Leafy/scalable/apps", "Leafy/16x16/apps"}},
      // At scale 2 the directory of scale 2 is made for it; at scale 1 it is 32 pixels off.
      {"Leafy",
       "term",
       2,
       {"Leafy/48x48/apps", "Leafy/32x32@2/apps"},
       {"Leafy/32x32@2/apps", "Leafy/48x48/apps"}},
      {"Leafy",
       "term",
       1,
       {"Leafy/48x48/apps", "Leafy/32x32@2/apps"},
       {"Leafy/48x48/apps", "Leafy/32x32@2/apps"}},
      // The theme's own icon comes before its parents', whatever their sizes.
      {"Leafy",
       "mail",
       1,
       {"Leafy/16x16/apps", "hicolor/32x32/apps"},
       {"Leafy/16x16/apps", "hicolor/32x32/apps"}},
      // Parents depth first, hicolor last though Leafy names it first.
      {"Leafy",
       "edit",
       1,
       {"hicolor/32x32/apps", "Base/64x64/apps", "Middle/24x24/apps"},
       {"Middle/24x24/apps", "Base/64x64/apps", "hicolor/32x32/apps"}},
      // A theme that is not installed: hicolor alone.
      {"Missing", "edit", 1, {"hicolor/32x32/apps", "Base/64x64/apps"}, {"hicolor/32x32/apps"}},
      // hicolor's sizes by its index; at scale 2 the 48 is nearer 64 than the 32.
      {"hicolor",
       "view",
       2,
       {"hicolor/32x32/apps", "hicolor/48x48/apps"},
       {"hicolor/48x48/apps", "hicolor/32x32/apps"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.theme) + " " + c.name + " at scale " + std::to_string(c.scale));
    w16::IconThemeIndex::Reload();  // the folders this case fills were listed before
    for (const std::string& folder : c.files) Add("system/" + folder + "/" + c.name + ".png");
    std::vector<std::string> expected;
    for (const std::string& folder : c.expected)
      expected.push_back(dir_ / ("system/" + folder + "/" + c.name + ".png"));
    EXPECT_EQ(Theme(c.theme).Candidates(c.name, 32, c.scale), expected);
  }
}

TEST_F(ThemeTreeTest, TheChainVisitsEachThemeOnceWithHicolorLast) {
  EXPECT_EQ(Theme("Leafy").Chain(),
            (std::vector<std::string>{"Leafy", "Middle", "Base", "hicolor"}));
  EXPECT_EQ(Theme("Base").Chain(),
            (std::vector<std::string>{"Base", "Leafy", "Middle", "hicolor"}));
  EXPECT_EQ(Theme("Missing").Chain(), std::vector<std::string>{"hicolor"});
  EXPECT_EQ(Theme("../system/Leafy").Chain(), std::vector<std::string>{"hicolor"});
}

TEST_F(ThemeTreeTest, UserFoldersFollowTheIndexOfTheSystemsTheme) {
  const std::string mine = Add("user/hicolor/48x48/apps/mine.svg");
  const std::string system = Add("system/hicolor/32x32/apps/mine.png");
  const std::string pixmap = Add("pixmaps/mine.xpm");
  EXPECT_EQ(Theme("Leafy").Candidates("mine"), (std::vector<std::string>{system, mine, pixmap}));
}

TEST_F(ThemeTreeTest, ALookupListsNoFolderAgainUntilTheThemesReload) {
  const std::string first = Add("system/Leafy/16x16/apps/calc.png");
  EXPECT_EQ(Theme("Leafy").Candidates("calc"), std::vector<std::string>{first});
  const std::string added = Add("system/Leafy/48x48/apps/calc.png");
  EXPECT_EQ(Theme("Leafy").Candidates("calc"), std::vector<std::string>{first});
  w16::IconThemeIndex::Reload();
  EXPECT_EQ(Theme("Leafy").Candidates("calc"), (std::vector<std::string>{added, first}));
}

TEST_F(IconThemeTest, AThemeWithoutAnIndexIsReadFromItsSizeFolders) {
  const std::string s16 = Add("system/hicolor/16x16/apps/editor.png");
  const std::string s48 = Add("system/hicolor/48x48/apps/editor.png");
  const std::string s256 = Add("system/hicolor/256x256/apps/editor.png");
  const std::string s22 = Add("system/hicolor/22x22/apps/editor.xpm");
  const std::string s32 = Add("system/hicolor/32x32/apps/editor.png");
  const std::string scalable = Add("system/hicolor/scalable/apps/editor.svg");
  Add("system/hicolor/32x32@2/apps/editor.png");
  const std::string pixmap = Add("pixmaps/editor.xpm");
  EXPECT_EQ(Theme().Candidates("editor"),
            (std::vector<std::string>{s32, scalable, s22, s16, s48, s256, pixmap}));
}

TEST_F(IconThemeTest, EarlierBaseDirectoryWinsAtTheSameSize) {
  Add("system/hicolor/32x32/apps/editor.png");
  const std::string user = Add("user/hicolor/32x32/apps/editor.png");
  Add("system/hicolor/32x32/mimetypes/editor.png");
  const auto found = Theme().Candidates("editor");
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

TEST_F(IconThemeTest, TheThemeNameComesFromTheDesktopThenGtkThenHicolor) {
  struct Case {
    const char* announced;
    const char* gtk3;  // settings.ini texts; nullptr for none
    const char* gtk4;
    const char* expected;
  };
  const Case cases[] = {
      {"Papirus", "[Settings]\ngtk-icon-theme-name=Adwaita\n", nullptr, "Papirus"},
      {"", "[Settings]\ngtk-theme-name=Foo\ngtk-icon-theme-name = Adwaita\n", nullptr, "Adwaita"},
      {"", "[Settings]\ngtk-icon-theme-name=\"High Contrast\"\n", nullptr, "High Contrast"},
      {"", "[Settings]\ngtk-theme-name=Foo\n", "[Settings]\ngtk-icon-theme-name=Papirus\n",
       "Papirus"},
      {"", "[Other]\ngtk-icon-theme-name=Wrong\n", nullptr, "hicolor"},
      {"", nullptr, nullptr, "hicolor"},
  };
  for (const Case& c : cases) {
    TempDir config;
    if (c.gtk3) shell_test::WriteText(config / "gtk-3.0/settings.ini", c.gtk3);
    if (c.gtk4) shell_test::WriteText(config / "gtk-4.0/settings.ini", c.gtk4);
    EXPECT_EQ(w16::ChooseIconThemeName(c.announced, config.Path().string()), c.expected)
        << c.announced << " " << (c.gtk3 ? c.gtk3 : "");
  }
}

}  // namespace
