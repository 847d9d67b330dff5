#include "shell/Applications.h"

#include <gtest/gtest.h>

#include "IconFixtures.h"
#include "support/TempDir.h"

namespace {

class ApplicationsTest : public testing::Test {
 protected:
  void Entry(const std::string& relative, const std::string& exec, const std::string& icon,
             const std::string& extra = "") {
    shell_test::WriteText(dir_ / relative, "[Desktop Entry]\nType=Application\nExec=" + exec +
                                               "\nIcon=" + icon + "\n" + extra);
  }
  w16::Applications Apps() const { return w16::Applications({dir_ / "user", dir_ / "system"}); }

  TempDir dir_;
};

TEST_F(ApplicationsTest, IdsIncludeSubdirectoriesAndEarlierDirectoriesWin) {
  Entry("user/editor.desktop", "editor", "a");
  Entry("system/editor.desktop", "editor", "b");
  Entry("system/kde/viewer.desktop", "viewer", "c");
  const auto apps = Apps();
  ASSERT_NE(apps.EntryOfId("editor.desktop"), nullptr);
  EXPECT_EQ(apps.EntryOfId("editor.desktop")->icon, "a");
  ASSERT_NE(apps.EntryOfId("kde-viewer.desktop"), nullptr);
  EXPECT_EQ(apps.EntryOfId("kde-viewer.desktop")->icon, "c");
  EXPECT_EQ(apps.EntryOfId("viewer.desktop"), nullptr);
}

TEST_F(ApplicationsTest, FindsTheEntryThatRunsAnExecutable) {
  const std::string program = dir_ / "bin/editor";
  shell_test::WriteText(program, "#!/bin/sh\n");
  Entry("system/a-by-name.desktop", "editor %F", "by-name");
  Entry("system/b-by-path.desktop", "\"" + program + "\" %F", "by-path");
  Entry("system/c-hidden.desktop", program, "hidden", "Hidden=true\n");
  Entry("user/d-no-icon.desktop", program, "");
  const auto apps = Apps();
  const auto iconsOf = [&](const std::string& executable) {
    std::vector<std::string> icons;
    for (const w16::DesktopEntry* entry : apps.EntriesRunning(executable))
      icons.push_back(entry->icon);
    return icons;
  };
  EXPECT_EQ(iconsOf(program), (std::vector<std::string>{"by-path", "by-name"}));
  EXPECT_EQ(iconsOf("/elsewhere/editor"), (std::vector<std::string>{"by-name", "by-path"}));
  EXPECT_TRUE(iconsOf("/usr/bin/unrelated").empty());
}

}  // namespace
