// The running indicator: a button shows its running face while its program runs.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <w16/hooks.h>
#include "program/bar/BarFixture.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"

namespace bar_test {
namespace {

class RunningIndicatorTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    setenv("W16_REPORT_FILE", (dir_ / "report").c_str(), 1);
    setenv("W16_WAIT_FOR_FILE", (dir_ / "stop").c_str(), 1);
    w16::SetProgramStartedHook([this](pid_t pid, UINT) { pid_ = pid; });
    // A copy of its own, so that no other test's helper counts as this program running.
    std::filesystem::copy_file(std::string(TEST_HELPER_DIR) + "/report_args", helper_);
  }
  void TearDown() override {
    std::ofstream(dir_ / "stop") << "";
    unsetenv("W16_WAIT_FOR_FILE");  // programs that later tests start end at once
    unsetenv("W16_REPORT_FILE");
    w16::SetProgramStartedHook({});
    BarTest::TearDown();
  }

  bool Running(int i) { return Bar().Buttons[i]->IsRunning(); }

  // Ticks until the condition holds; the platform looks at the processes anew only every
  // few hundred milliseconds of real time.
  bool TickUntil(const std::function<bool()>& condition) {
    return WaitUntil([&] {
      Tick();
      return condition();
    });
  }

  TempDir dir_;
  const std::string helper_ = dir_ / "report_args";
  pid_t pid_ = 0;
};

TEST_F(RunningIndicatorTest, ShowsTheRunningFaceWhileTheProgramRuns) {
  StartBar("[Options]\npos=0100,0100\n[Items]\nNumItems=3\n" +
           RecordKeys(0, "Helper", helper_ + " with arguments") + RecordKeys(1, "Same", helper_) +
           RecordKeys(2, "Other", "W16-NOT-RUNNING"));
  Tick(2);
  EXPECT_FALSE(Running(0));
  Click(CenterOf(ButtonHwnd(0)));
  ASSERT_NE(pid_, 0);
  ReadChildReport(dir_ / "report");  // it runs
  EXPECT_TRUE(TickUntil([&] { return Running(0); }));
  EXPECT_TRUE(Running(1)) << "two buttons of the same program";
  EXPECT_FALSE(Running(2));
  EXPECT_EQ(Bar().Buttons[0]->Face, Bar().BtnUpRunBitmap);

  // A layout shows the normal faces until the next tick.
  Bar().Layout();
  EXPECT_FALSE(Running(0));
  EXPECT_TRUE(TickUntil([&] { return Running(0); }));

  std::ofstream(dir_ / "stop") << "";
  ASSERT_TRUE(WaitUntil([&] { return ProcessState(pid_) == 0 || ProcessState(pid_) == 'Z'; }));
  EXPECT_TRUE(TickUntil([&] { return !Running(0) && !Running(1); }));
  EXPECT_EQ(Bar().Buttons[0]->Face, Bar().BtnUpBitmap);
}

TEST_F(RunningIndicatorTest, WithShowRunOffNoTickComes) {
  StartBar("[Options]\nShowRun=0\n[Items]\nNumItems=1\n" + RecordKeys(0, "Helper", helper_));
  Click(CenterOf(ButtonHwnd(0)));
  ReadChildReport(dir_ / "report");
  for (int i = 0; i < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    Tick();
  }
  EXPECT_FALSE(Running(0));
}

}  // namespace
}  // namespace bar_test
