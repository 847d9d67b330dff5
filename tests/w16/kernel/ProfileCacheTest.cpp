#include "kernel/ProfileCache.h"

#include <w16/kernel/profile.h>

#include "kernel/DosPath.h"
#include "support/TempDir.h"
#include "w16/kernel/DriveFixture.h"
#include "w16/kernel/HelperProcess.h"

#include <gtest/gtest.h>

#include "support/FileText.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace w16 {
namespace {

namespace fs = std::filesystem;

std::string Get(const char* section, const char* key, const std::string& file) {
  char buffer[129];
  GetPrivateProfileString(section, key, "(default)", buffer, sizeof buffer, file.c_str());
  return buffer;
}

TEST(ProfileCacheTest, WritesStayInMemoryUntilFlushed) {
  const std::string onDisk = WindowsDirectory() + "/CACHED.INI";
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", "CACHED.INI"));
  EXPECT_FALSE(fs::exists(onDisk));
  EXPECT_EQ(Get("s", "K", "CACHED.INI"), "v");
  ASSERT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, "CACHED.INI"));
  EXPECT_EQ(ReadText(onDisk), "[S]\nk=v\n");
}

TEST(ProfileCacheTest, FlushWritesEveryChangedFile) {
  TempDir dir;
  ASSERT_TRUE(WritePrivateProfileString("S", "a", "1", (dir / "A.INI").c_str()));
  ASSERT_TRUE(WritePrivateProfileString("S", "b", "2", (dir / "B.INI").c_str()));
  FlushProfileCache();
  EXPECT_EQ(ReadText(dir / "A.INI"), "[S]\na=1\n");
  EXPECT_EQ(ReadText(dir / "B.INI"), "[S]\nb=2\n");
}

// The message loop starts each message afresh: in a program's run, what others changed on
// disk shows from the next message on.
void NextMessage() {
  ProfileCache::Instance().NextMessage();
}

// The cache as a program's run has it.
class TrustWithinMessages {
 public:
  TrustWithinMessages() { ProfileCache::Instance().TrustWithinMessages(true); }
  ~TrustWithinMessages() { ProfileCache::Instance().TrustWithinMessages(false); }
};

TEST(ProfileCacheTest, ReadsSeeChangesMadeByOthersOnDisk) {
  const TrustWithinMessages asInARun;
  TempDir dir;
  const std::string file = dir / "SHARED.INI";
  WriteText(file, "[S]\nk=1\n");
  EXPECT_EQ(Get("S", "k", file), "1");
  // Rewritten at once, to the same size: the file's times may not have moved.
  WriteText(file, "[S]\nk=2\n");
  NextMessage();
  EXPECT_EQ(Get("S", "k", file), "2");
  fs::remove(file);
  NextMessage();
  EXPECT_EQ(Get("S", "k", file), "(default)");
  WriteText(file, "[S]\nk=3\n");
  NextMessage();
  EXPECT_EQ(Get("S", "k", file), "3");
}

// A program that reads its settings key by key within one message, as the bar does at
// start, has the file read and checked once; the next message checks it once again.
TEST(ProfileCacheTest, OneMessageReadsAndChecksTheFileOnce) {
  const TrustWithinMessages asInARun;
  TempDir dir;
  const std::string file = dir / "SETTINGS.INI";
  WriteText(file, "[Options]\npos=0100,0200\n[Items]\nNumItems=2\ncaption0=a\ncaption1=b\n");
  NextMessage();
  const ProfileCache::Statistics before = ProfileCache::Instance().Counts();
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(Get("Options", "pos", file), "0100,0200");
    EXPECT_EQ(GetPrivateProfileInt("Items", "NumItems", 0, file.c_str()), 2u);
    EXPECT_EQ(Get("Items", "caption9", file), "(default)");
  }
  const ProfileCache::Statistics within = ProfileCache::Instance().Counts();
  EXPECT_EQ(within.reads - before.reads, 1u);
  EXPECT_EQ(within.checks - before.checks, 0u) << "a file read is not checked again";

  NextMessage();
  EXPECT_EQ(Get("Items", "caption1", file), "b");
  EXPECT_EQ(Get("Items", "caption0", file), "a");
  const ProfileCache::Statistics after = ProfileCache::Instance().Counts();
  EXPECT_LE(after.reads - within.reads + after.checks - within.checks, 1u);
}

TEST(ProfileCacheTest, AFlushKeepsWhatOthersWroteMeanwhile) {
  TempDir dir;
  const std::string file = dir / "SHARED.INI";
  WriteText(file, "[Theirs]\na=1\n\n[Mine]\nk=old\n");
  ASSERT_TRUE(WritePrivateProfileString("Mine", "k", "new", file.c_str()));
  ASSERT_TRUE(WritePrivateProfileString("Mine", "j", "added", file.c_str()));
  WriteText(file, "[Theirs]\na=2\nb=3\n\n[Mine]\nk=old\n");
  EXPECT_EQ(Get("Mine", "k", file), "new");
  ASSERT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str()));
  EXPECT_EQ(ReadText(file), "[Theirs]\na=2\nb=3\n\n[Mine]\nk=new\nj=added\n");

  // What is there now is no profile: it stays, and the flush fails.
  ASSERT_TRUE(WritePrivateProfileString("Mine", "k", "newer", file.c_str()));
  const std::string binary(
      "\x7f"
      "ELF\0\0",
      6);
  WriteText(file, binary);
  EXPECT_FALSE(WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str()));
  EXPECT_EQ(ReadText(file), binary);
}

TEST(ProfileCacheTest, AFailedFlushKeepsTheChangesUntilOneSucceeds) {
  TempDir dir;
  fs::create_directory(dir / "sub");
  const std::string file = dir / "sub/X.INI";
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", file.c_str()));
  fs::remove_all(dir / "sub");
  EXPECT_FALSE(WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str()));
  EXPECT_EQ(Get("S", "k", file), "v");
  char problem[300];
  EXPECT_GT(GetProfileError(problem, sizeof problem), 0);
  EXPECT_EQ(std::string(problem), file + ": " + (dir / "sub") + ": No such file or directory");

  // The idle flush leaves a failed file alone until it changes again.
  fs::create_directory(dir / "sub");
  FlushProfileCache();
  EXPECT_FALSE(fs::exists(file));
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, file.c_str()));
  EXPECT_EQ(ReadText(file), "[S]\nk=v\n");

  fs::remove_all(dir / "sub");
  ASSERT_TRUE(WritePrivateProfileString("S", "k", "w", (dir / "X.INI").c_str()));
  FlushProfileCache();
  EXPECT_EQ(ReadText(dir / "X.INI"), "[S]\nk=w\n");
}

TEST(ProfileCacheTest, NormalExitWritesWhatIsPending) {
  TempDir dir;
  const std::string file = dir / "EXIT.INI";
  WriteText(file, "[Keep]\nstays=yes\n");
  EXPECT_EQ(WaitForHelper(StartHelper("profile_writer", {file, "exit"})), 0);
  EXPECT_EQ(ReadText(file), "[Keep]\nstays=yes\n\n[Data]\nlast=exit\n");
}

}  // namespace
}  // namespace w16
