#include "shell/Applications.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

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
  ASSERT_NE(apps.EntryRunning(program), nullptr);
  EXPECT_EQ(apps.EntryRunning(program)->icon, "by-path");
  ASSERT_NE(apps.EntryRunning("/elsewhere/editor"), nullptr);
  EXPECT_EQ(apps.EntryRunning("/elsewhere/editor")->icon, "by-name");
  EXPECT_EQ(apps.EntryRunning("/usr/bin/unrelated"), nullptr);
}

// The directories' times put an hour back, as for a menu installed long ago: a stamp that
// fresh may not show a change made within the same clock tick, and is not relied on.
void AgeDirectories(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(root, past);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_directory()) fs::last_write_time(entry.path(), past);
  }
}

class ApplicationsSnapshotTest : public ApplicationsTest {
 protected:
  void SetUp() override {
    for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
      const char* value = std::getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    setenv("XDG_DATA_HOME", (dir_ / "home").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir_ / "share").c_str(), 1);
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// The desktop's entries are scanned once and kept while their directories stay as they
// were; an entry installed or removed, in a subdirectory too, shows at the next call.
TEST_F(ApplicationsSnapshotTest, KeptWhileTheDirectoriesStayTheSame) {
  Entry("home/applications/editor.desktop", "editor", "a");
  Entry("share/applications/kde/viewer.desktop", "viewer", "b");
  AgeDirectories(dir_.Path());
  const auto first = w16::Applications::Current();
  EXPECT_EQ(w16::Applications::Current(), first) << "nothing changed: no new scan";
  ASSERT_NE(first->EntryOfId("kde-viewer.desktop"), nullptr);

  Entry("share/applications/kde/player.desktop", "player", "c");
  const auto second = w16::Applications::Current();
  EXPECT_NE(second, first);
  EXPECT_NE(second->EntryOfId("kde-player.desktop"), nullptr);

  std::filesystem::remove(dir_ / "home/applications/editor.desktop");
  EXPECT_EQ(w16::Applications::Current()->EntryOfId("editor.desktop"), nullptr);

  // A directory that did not exist is watched for its creation.
  std::filesystem::remove_all(dir_ / "home/applications");
  AgeDirectories(dir_.Path());
  const auto without = w16::Applications::Current();
  EXPECT_EQ(w16::Applications::Current(), without);
  Entry("home/applications/late.desktop", "late", "d");
  EXPECT_NE(w16::Applications::Current()->EntryOfId("late.desktop"), nullptr);
}

}  // namespace
