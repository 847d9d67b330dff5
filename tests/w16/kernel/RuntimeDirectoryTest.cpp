#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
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

std::string HostName() {
  char name[256] = {};
  gethostname(name, sizeof name - 1);
  return name;
}

// A cache directory of the test's own in place of the user's, for the fallback.
class OwnCacheDirectory {
 public:
  OwnCacheDirectory() { setenv("XDG_CACHE_HOME", (cache_.Path() / "cache").c_str(), 1); }
  ~OwnCacheDirectory() { unsetenv("XDG_CACHE_HOME"); }
  std::string Fallback() const {
    return (cache_.Path() / "cache" / ("w16-" + HostName())).string();
  }
  const fs::path& Home() const { return cache_.Path(); }

 private:
  TempDir cache_;
};

// Runs the work in a child process as another user; its exit status, or -1.
int RunAs(uid_t uid, const std::function<int()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    if (setgid(uid) != 0 || setuid(uid) != 0) _exit(99);
    _exit(work());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(RuntimeDirectoryTest, LivesUnderTheRuntimeDirectoryAndIsPrivate) {
  std::string error;
  const std::string path = w16::PrivateRuntimeDirectory(&error);
  EXPECT_EQ(path, std::string(std::getenv("XDG_RUNTIME_DIR")) + "/w16") << error;
  EXPECT_EQ(ModeOf(path), 0700u);
}

TEST(RuntimeDirectoryTest, OursButOpenToOthersIsClosed) {
  const std::string path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/w16";
  fs::remove_all(path);  // an earlier test in this process may have made it
  ASSERT_EQ(mkdir(path.c_str(), 0777), 0);
  chmod(path.c_str(), 0777);
  std::string error;
  EXPECT_EQ(w16::PrivateRuntimeDirectory(&error), path) << error;
  EXPECT_EQ(ModeOf(path), 0700u);
}

// What is at $XDG_RUNTIME_DIR/w16 (or the variable itself) that must not be used: a
// directory in the user's cache directory, made as needed, takes its place.
TEST(RuntimeDirectoryTest, UnusableRuntimeDirectoriesFallBackToTheCacheDirectory) {
  const OwnCacheDirectory cache;
  const std::string kFallback = cache.Fallback();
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
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

// Without a runtime directory, another user on the machine cannot take the folder first:
// a name under /tmp is not used at all, and the folder in the user's own cache directory
// that someone else made is refused.
TEST(RuntimeDirectoryTest, AnotherUserCannotTakeTheFolder) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as two users";
  constexpr uid_t kUser = 61234, kOther = 61235;
  const OwnCacheDirectory cache;
  const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
  unsetenv("XDG_RUNTIME_DIR");
  ASSERT_EQ(chmod(cache.Home().c_str(), 0777), 0);
  const std::string squatted = "/tmp/w16-" + std::to_string(kUser);
  fs::remove_all(squatted);

  // The other user makes the old /tmp name and the user's cache folder, open to all.
  ASSERT_EQ(RunAs(kOther,
                  [&] {
                    return mkdir(squatted.c_str(), 0777) == 0 &&
                                   chmod(squatted.c_str(), 0777) == 0 &&
                                   mkdir((cache.Home() / "cache").c_str(), 0777) == 0 &&
                                   chmod((cache.Home() / "cache").c_str(), 0777) == 0 &&
                                   mkdir(cache.Fallback().c_str(), 0777) == 0
                               ? 0
                               : 1;
                  }),
            0);
  EXPECT_EQ(RunAs(kUser,
                  [&] {
                    std::string error;
                    return w16::PrivateRuntimeDirectory(&error).empty() &&
                                   error.find("another user") != std::string::npos
                               ? 0
                               : 1;
                  }),
            0)
      << "the folder someone else made is refused";

  fs::remove_all(cache.Fallback());
  EXPECT_EQ(RunAs(kUser,
                  [&] {
                    std::string error;
                    return w16::PrivateRuntimeDirectory(&error) == cache.Fallback() ? 0 : 1;
                  }),
            0)
      << "the user's own folder in the cache directory";
  struct stat info {};
  ASSERT_EQ(lstat(cache.Fallback().c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, kUser);
  EXPECT_EQ(info.st_mode & 07777, 0700u);
  fs::remove_all(squatted);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

}  // namespace
