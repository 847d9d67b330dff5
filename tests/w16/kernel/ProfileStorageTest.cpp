#include "kernel/ProfileStorage.h"

#include "kernel/ProfileFile.h"
#include "support/TempDir.h"
#include "w16/kernel/HelperProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include "support/FileText.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

namespace w16 {
namespace {

namespace fs = std::filesystem;

mode_t ModeOf(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Reads the writer's flush reports until `count` more have come; false when it ended.
bool WaitForFlushes(int reports, int count) {
  for (char dot; count > 0; --count) {
    if (read(reports, &dot, 1) != 1) return false;
  }
  return true;
}

// A profile writer that has replaced the file at least once, and the pipe on which it
// reports each further replacement.
struct Writer {
  pid_t pid;
  int reports;
};

Writer StartWriter(const std::string& file) {
  int pipeEnds[2];
  EXPECT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
  const pid_t pid = StartHelper("profile_writer", {file, "loop"}, pipeEnds[1]);
  close(pipeEnds[1]);
  EXPECT_TRUE(WaitForFlushes(pipeEnds[0], 1));
  return {pid, pipeEnds[0]};
}

void KillWriter(const Writer& writer) {
  kill(writer.pid, SIGKILL);
  EXPECT_EQ(WaitForHelper(writer.pid), -1);
  close(writer.reports);
}

// A writer killed at any moment leaves the complete old file or the complete new one:
// every one of the 100 keys of [Data] belongs to the generation that "last" names, and
// the section the writer never touches is still there. Each writer is killed at a random
// moment within its next two replacements (however long they take on this machine); a
// temporary file left beside the profile shows a kill in the middle of one.
TEST(ProfileStorageTest, KillingAWriterAtAnyMomentLeavesACompleteFile) {
  TempDir dir;
  const std::string file = dir / "KILLED.INI";
  std::ofstream(file) << "[Keep]\nstays=yes\n\n[Data]\nlast=0\n";

  const Writer first = StartWriter(file);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitForFlushes(first.reports, 4));
  const auto period = (std::chrono::steady_clock::now() - start) / 4;
  KillWriter(first);

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long long> delay(0, 2 * period.count());
  int killedWhileWriting = 0;
  // At least 200 rounds, and more (up to 2000) while no kill has yet landed in the middle
  // of a replacement: on a loaded machine the writes may be rare targets.
  for (int round = 0; round < 200 || (killedWhileWriting == 0 && round < 2000); ++round) {
    const Writer writer = StartWriter(file);
    std::this_thread::sleep_for(std::chrono::steady_clock::duration(delay(random)));
    KillWriter(writer);

    const ProfileFile profile = ProfileFile::Parse(ReadText(file));
    ASSERT_EQ(profile.Value("Keep", "stays"), "yes") << "round " << round;
    const std::optional<std::string> last = profile.Value("Data", "last");
    ASSERT_TRUE(last) << "round " << round;
    const std::vector<std::string> keys = profile.Keys("Data");
    ASSERT_EQ(keys.size(), 101u) << "round " << round;
    for (const std::string& key : keys) {
      const std::string value = *profile.Value("Data", key);
      ASSERT_TRUE(key == "last" || value.substr(0, last->size() + 1) == *last + ":")
          << "round " << round << ": " << key << "=" << value << " in generation " << *last;
    }
    for (const auto& entry : fs::directory_iterator(dir.Path())) {
      if (entry.path().filename().string().rfind(".KILLED.INI.tmp-", 0) == 0) {
        ++killedWhileWriting;
        fs::remove(entry.path());
      }
    }
  }
  RecordProperty("KilledWhileWriting", killedWhileWriting);
  EXPECT_GT(killedWhileWriting, 0);
}

TEST(ProfileStorageTest, ReplacingKeepsPermissionsAndFollowsLinks) {
  TempDir dir;
  const std::string file = dir / "REAL.INI";
  std::ofstream(file) << "old";
  chmod(file.c_str(), 0640);
  fs::create_symlink(file, dir / "LINK.INI");
  ASSERT_TRUE(ReplaceFile(dir / "LINK.INI", "new"));
  EXPECT_TRUE(fs::is_symlink(dir / "LINK.INI"));
  EXPECT_EQ(ReadText(file), "new");
  EXPECT_EQ(ModeOf(file), 0640u);
}

TEST(ProfileStorageTest, NewFilesFollowTheCreationMask) {
  TempDir dir;
  const mode_t old = umask(027);
  const bool replaced = ReplaceFile(dir / "NEW.INI", "text").has_value();
  umask(old);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(ModeOf(dir / "NEW.INI"), 0640u);
}

// A temporary file that no writer holds locked was left by one that died, whatever
// process now has the number it was named with; one still held is another writer's work.
TEST(ProfileStorageTest, TemporariesNobodyHoldsAreRemoved) {
  TempDir dir;
  const std::string abandoned = dir / ".X.INI.tmp-Ab12Cd";
  const std::string oldStyle = dir / (".X.INI.tmp-" + std::to_string(getppid()) + "-abcdef");
  const std::string held = dir / ".X.INI.tmp-Ef34Gh";
  const std::string other = dir / ".Y.INI.tmp-Ij56Kl";
  for (const std::string& path : {abandoned, oldStyle, held, other}) std::ofstream(path) << "half";
  const int holder = open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);

  ASSERT_TRUE(ReplaceFile(dir / "X.INI", "text"));
  EXPECT_FALSE(fs::exists(abandoned));
  EXPECT_FALSE(fs::exists(oldStyle));
  EXPECT_TRUE(fs::exists(held));
  EXPECT_TRUE(fs::exists(other));
  EXPECT_EQ(ReadText(dir / "X.INI"), "text");
  close(holder);
}

TEST(ProfileStorageTest, FailuresSayWhy) {
  TempDir dir;
  std::string problem;
  EXPECT_FALSE(ReplaceFile(dir / "missing/X.INI", "text", &problem));
  EXPECT_NE(problem.find("No such file or directory"), std::string::npos) << problem;
  fs::create_directory(dir / "X.INI");
  EXPECT_FALSE(CanReplace(dir / "X.INI", &problem));
  EXPECT_EQ(problem, "it is not a regular file");
  EXPECT_EQ(LoadProfile(dir / "X.INI").problem, "it is not a regular file");
}

TEST(ProfileStorageTest, LoadTellsTextFromWhatIsNoProfile) {
  TempDir dir;
  std::ofstream(dir / "TEXT.INI") << "[S]\nk=v";
  std::ofstream(dir / "NUL.INI") << std::string("[S]\0", 4);
  fs::create_directory(dir / "DIR.INI");
  const struct {
    std::string path;
    StoredProfile::Status status;
  } cases[] = {{dir / "TEXT.INI", StoredProfile::kLoaded},
               {dir / "NONE.INI", StoredProfile::kMissing},
               {dir / "NUL.INI", StoredProfile::kUnusable},
               {dir / "DIR.INI", StoredProfile::kUnusable},
               {"/dev/zero", StoredProfile::kUnusable}};
  for (const auto& c : cases) EXPECT_EQ(LoadProfile(c.path).status, c.status) << c.path;
  EXPECT_EQ(LoadProfile(dir / "TEXT.INI").text, "[S]\nk=v");
}

}  // namespace
}  // namespace w16
