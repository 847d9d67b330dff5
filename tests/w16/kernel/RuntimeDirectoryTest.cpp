#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "kernel/RuntimeDirectory.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

const std::string kFallback = "/tmp/w16-" + std::to_string(geteuid());

TEST(RuntimeDirectoryTest, LivesUnderTheRuntimeDirectoryAndIsPrivate) {
  std::string error;
  const std::string path = w16::PrivateRuntimeDirectory(&error);
  EXPECT_EQ(path, std::string(std::getenv("XDG_RUNTIME_DIR")) + "/w16") << error;
  EXPECT_EQ(ModeOf(path), 0700u);
}

TEST(RuntimeDirectoryTest, OursButOpenToOthersIsClosed) {
  const std::string path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/w16";
  ASSERT_EQ(mkdir(path.c_str(), 0777), 0);
  chmod(path.c_str(), 0777);
  std::string error;
  EXPECT_EQ(w16::PrivateRuntimeDirectory(&error), path) << error;
  EXPECT_EQ(ModeOf(path), 0700u);
}

// What is at $XDG_RUNTIME_DIR/w16 (or the variable itself) that must not be used: the
// directory under /tmp named with the user id takes its place.
TEST(RuntimeDirectoryTest, UnusableRuntimeDirectoriesFallBackToTmp) {
  TempDir elsewhere;
  const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string own = runtime + "/w16";
  const struct {
    const char* what;
    std::function<void()> arrange;
    bool needsRoot = false;  // to give a directory away
  } cases[] = {
      {"no runtime directory", [] { unsetenv("XDG_RUNTIME_DIR"); }},
      {"a relative runtime directory", [] { setenv("XDG_RUNTIME_DIR", "run/user", 1); }},
      {"a symbolic link to a directory",
       [&] { fs::create_directory_symlink(elsewhere.Path(), own); }},
      {"a plain file", [&] { std::fclose(std::fopen(own.c_str(), "w")); }},
      {"another user's directory",
       [&] {
         ASSERT_EQ(mkdir(own.c_str(), 0700), 0);
         ASSERT_EQ(chown(own.c_str(), 65534, 65534), 0);
       },
       true},
  };
  for (const auto& test : cases) {
    if (test.needsRoot && geteuid() != 0) continue;
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    fs::remove_all(own);
    test.arrange();
    std::string error;
    EXPECT_EQ(w16::PrivateRuntimeDirectory(&error), kFallback) << test.what << ": " << error;
    EXPECT_EQ(ModeOf(kFallback), 0700u) << test.what;
  }
  EXPECT_TRUE(fs::is_empty(elsewhere.Path())) << "nothing was made through the link";
}

}  // namespace
