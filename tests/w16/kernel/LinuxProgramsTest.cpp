// Real Linux programs as the platform meets them: paths with blanks, quoted programs,
// desktop entries, scripts and executable documents, through the program check, the
// command line's program, WinExec and GetModuleHandle.
#include <w16/kernel/task.h>

#include "kernel/DosPath.h"
#include "kernel/ModuleLookup.h"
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

constexpr UINT kShow = 5;
const std::string kHelper = std::string(TEST_HELPER_DIR) + "/report_args";

// A tree of programs and documents, some under directories with blanks; the helper that
// reports its arguments stands in for a real program.
class LinuxProgramsTest : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root_.Path() / "My Apps" / "deep dir");
    fs::create_directories(root_.Path() / "work");
    Write("My Apps/tool.sh", "#!/bin/sh\nexec " + kHelper + " from-script \"$@\"\n", 0755);
    Write("My Apps/deep dir/run", "#!/bin/sh\nexec " + kHelper + " deep \"$@\"\n", 0755);
    Write("My", "a document named like the first word\n", 0644);
    Write("notes.txt", "executable bit, but a document\n", 0755);
    Write("bin-elf",
          std::string("\x7f"
                      "ELF",
                      4) +
              "rest",
          0644);
    Write("prog.BAT", "echo\n", 0644);
    // The entry starts a copy of the helper of its own, so that no helper another test
    // runs at the same time counts as the entry's program running.
    fs::copy_file(kHelper, root_.Path() / "entry_program");
    Write("entry.desktop",
          "[Desktop Entry]\nType=Application\nName=Entry\nExec=" +
              (root_.Path() / "entry_program").string() +
              " %U \"two words\" 50%%\nPath=" + (root_.Path() / "work").string() + "\n",
          0644);
    setenv("W16_REPORT_FILE", Report().c_str(), 1);
    unsetenv("W16_WAIT_FOR_FILE");
  }

  void TearDown() override {
    std::ofstream(root_ / "quit").flush();
    unsetenv("W16_REPORT_FILE");
    unsetenv("W16_WAIT_FOR_FILE");
  }

  void Write(const std::string& relative, const std::string& text, int mode) {
    std::ofstream(root_.Path() / relative) << text;
    fs::permissions(root_.Path() / relative, fs::perms(mode));
  }

  std::string At(const std::string& relative) const { return (root_.Path() / relative).string(); }
  std::string Report() const { return root_ / "report"; }

  ChildReport Run(const std::string& commandLine) {
    fs::remove(Report());
    const UINT result = WinExec(commandLine.c_str(), kShow);
    EXPECT_GT(result, 31u) << commandLine;
    return result > 31 ? ReadChildReport(Report()) : ChildReport{};
  }

  TempDir root_;
};

TEST_F(LinuxProgramsTest, ProgramFilesAreElfScriptsDesktopEntriesAndDosPrograms) {
  const struct {
    std::string path;
    bool program;
  } cases[] = {
      {At("My Apps/tool.sh"), true}, {At("bin-elf"), true},    {At("prog.BAT"), true},
      {At("entry.desktop"), true},   {At("notes.txt"), false}, {At("My"), false},
      {At("My Apps"), false},        {At("missing"), false},   {kHelper, true},
  };
  for (const auto& c : cases) EXPECT_EQ(IsProgramFile(c.path.c_str()) != 0, c.program) << c.path;
}

TEST_F(LinuxProgramsTest, CommandLineProgramIsQuotedOrTheShortestRunOfWordsNamingAProgram) {
  const struct {
    std::string commandLine;
    std::string program;
  } cases[] = {
      {"xterm -e top", "xterm"},
      {"\"" + At("My Apps/tool.sh") + "\" -v", At("My Apps/tool.sh")},
      {At("My Apps/tool.sh") + " -v", At("My Apps/tool.sh")},
      {At("My Apps/deep dir/run") + " a b", At("My Apps/deep dir/run")},
      {"  \"" + At("My Apps/deep dir/run") + "\"", At("My Apps/deep dir/run")},
      {"\"never closed", "never closed"},
      // No run of words names a program: the first word, as written.
      {At("nothing here") + " at all", At("nothing")},
      // The DOS form of the same path.
      {w16::DosPathFromUnix(At("My Apps/tool.sh")) + " x",
       w16::DosPathFromUnix(At("My Apps/tool.sh"))},
  };
  for (const auto& c : cases) {
    char program[512];
    EXPECT_EQ(GetCommandLineProgram(c.commandLine.c_str(), program, sizeof program),
              c.program.size());
    EXPECT_EQ(std::string(program), c.program) << c.commandLine;
  }
  char cut[4];
  EXPECT_EQ(GetCommandLineProgram("xterm", cut, sizeof cut), 5u);
  EXPECT_STREQ(cut, "xte");
}

TEST_F(LinuxProgramsTest, ProgramsUnderDirectoriesWithBlanksStartQuotedOrNot) {
  EXPECT_EQ(Run(At("My Apps/tool.sh") + " one two").Arguments(),
            (std::vector<std::string>{"from-script", "one", "two"}));
  EXPECT_EQ(Run("\"" + At("My Apps/deep dir/run") + "\" \"a b\"").Arguments(),
            (std::vector<std::string>{"deep", "a b"}));
  EXPECT_EQ(Run(w16::DosPathFromUnix(At("My Apps/tool.sh"))).Arguments(),
            (std::vector<std::string>{"from-script"}));
}

TEST_F(LinuxProgramsTest, DesktopEntryStartsItsExecInItsPath) {
  const ChildReport report = Run(At("entry.desktop"));
  EXPECT_EQ(report.Arguments(), (std::vector<std::string>{"two words", "50%"}));
  EXPECT_EQ(report.Value("cwd"), At("work"));
}

TEST_F(LinuxProgramsTest, DocumentsAreNotStartedWhateverTheirExecuteBit) {
  EXPECT_EQ(WinExec(At("notes.txt").c_str(), kShow), 11u);
  EXPECT_EQ(WinExec(At("My").c_str(), kShow), 5u);
}

TEST_F(LinuxProgramsTest, ScriptsAndDesktopEntriesShowAsRunningModules) {
  setenv("W16_WAIT_FOR_FILE", (root_ / "quit").c_str(), 1);
  ASSERT_GT(WinExec(At("entry.desktop").c_str(), kShow), 31u);
  EXPECT_TRUE(WaitUntil([&] {
    w16::ModuleLookup::Instance().Forget();
    return GetModuleHandle(At("entry.desktop").c_str()) != 0;
  }));
  std::ofstream(root_ / "quit").flush();
  EXPECT_TRUE(WaitUntil([&] {
    w16::ModuleLookup::Instance().Forget();
    return GetModuleHandle(At("entry.desktop").c_str()) == 0;
  }));

  // A script that stays: its interpreter runs it, so the script's path is its module.
  const std::string quit = root_ / "quit script";
  Write("My Apps/long-named-script-tool.sh",
        "#!/bin/sh\nwhile [ ! -e \"" + quit + "\" ]; do sleep 0.05; done\n", 0755);
  ASSERT_GT(WinExec(At("My Apps/long-named-script-tool.sh").c_str(), kShow), 31u);
  EXPECT_TRUE(WaitUntil([&] {
    w16::ModuleLookup::Instance().Forget();
    return GetModuleHandle(At("My Apps/long-named-script-tool.sh").c_str()) != 0 &&
           GetModuleHandle("long-named-script-tool.sh") != 0;
  }));
  // The script must see its quit file before the fixture removes the directory.
  std::ofstream(quit).flush();
  EXPECT_TRUE(WaitUntil([&] {
    w16::ModuleLookup::Instance().Forget();
    return GetModuleHandle("long-named-script-tool.sh") == 0;
  }));
}

}  // namespace
