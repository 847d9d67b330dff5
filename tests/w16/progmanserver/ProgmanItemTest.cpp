// A copied item runs what its entry runs: the same program file and the same arguments,
// whatever files exist in its working directory and wherever its Exec's links lead.
#include "progmanserver/ProgmanItem.h"

#include <w16/kernel/crt.h>
#include <w16/kernel/task.h>
#include <w16/unixpaths.h>

#include "kernel/DesktopEntry.h"
#include "kernel/DriveTable.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kHelper = std::string(TEST_HELPER_DIR) + "/report_args";

class ProgmanItemTest : public testing::Test {
 protected:
  void SetUp() override {
    start_ = fs::current_path();
    setenv("W16_REPORT_FILE", Report().c_str(), 1);
    unsetenv("W16_WAIT_FOR_FILE");
  }
  void TearDown() override {
    unsetenv("W16_REPORT_FILE");
    _chdir(w16::DosPathFromUnix(start_.string()).c_str());
  }

  std::string At(const std::string& relative) const { return root_ / relative; }
  std::string Report() const { return root_ / "report"; }

  void Write(const std::string& relative, const std::string& text, fs::perms mode) {
    fs::create_directories(fs::path(At(relative)).parent_path());
    std::ofstream(At(relative)) << text;
    fs::permissions(At(relative), mode);
  }

  // The item of an entry with these keys, started as the bar starts a button: in its
  // working directory, with its command line.
  std::vector<std::string> RunItemOf(const std::string& keys) {
    const std::string file = At("app.desktop");
    Write("app.desktop", "[Desktop Entry]\nType=Application\nName=App\n" + keys,
          fs::perms::owner_read | fs::perms::owner_write);
    const std::optional<w16::DesktopEntry> entry = w16::ReadDesktopEntry(file);
    EXPECT_TRUE(entry);
    if (!entry) return {};
    const std::optional<w16::ProgmanItem> item =
        w16::ProgmanItem::Of(file, *entry, w16::DriveTable::Current());
    EXPECT_TRUE(item);
    if (!item) return {};
    if (!item->directory.empty()) _chdir(item->directory.c_str());
    fs::remove(Report());
    const UINT result = WinExec(item->commandLine.c_str(), 5);
    EXPECT_GT(result, 31u) << item->commandLine;
    return result > 31 ? ReadChildReport(Report()).Arguments() : std::vector<std::string>{};
  }

  TempDir root_;
  fs::path start_;
};

// Anyone who may write the working directory can make a file named like the argument
// text, in any case: the item still passes the entry's words.
TEST_F(ProgmanItemTest, FilesNamedLikeTheArgumentsDoNotJoinThem) {
  fs::create_directories(At("shared"));
  for (const char* name : {"one two", "ONE TWO", "one two three"})
    Write(std::string("shared/") + name, "", fs::perms::owner_all);
  const std::vector<std::string> words{"one", "two"};
  EXPECT_EQ(RunItemOf("Exec=" + kHelper + " one two\nPath=" + At("shared") + "\n"), words);
  EXPECT_EQ(RunItemOf("Exec=" + kHelper + " ONE two\nPath=" + At("shared") + "\n"),
            (std::vector<std::string>{"ONE", "two"}));
}

// Exec=.../link/../bin/tool runs the tool beside the link's target, as the entry does.
TEST_F(ProgmanItemTest, AnExecThroughASymbolicLinkRunsTheProgramTheLinkLeadsTo) {
  const std::string script = "#!/bin/sh\nexec " + kHelper + " ";
  Write("real/bin/tool", script + "beside-the-target \"$@\"\n", fs::perms::owner_all);
  Write("real/sub/keep", "", fs::perms::owner_all);
  Write("other/bin/tool", script + "beside-the-link \"$@\"\n", fs::perms::owner_all);
  fs::create_directory_symlink(At("real/sub"), At("other/link"));
  EXPECT_EQ(RunItemOf("Exec=" + At("other/link/../bin/tool") + "\n"),
            std::vector<std::string>{"beside-the-target"});
  EXPECT_EQ(RunItemOf("Exec=" + At("other/link/../bin/tool") + " %f -x\n"),
            (std::vector<std::string>{"beside-the-target", "-x"}));
}

}  // namespace
