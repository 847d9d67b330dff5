#include <gtest/gtest.h>

#include <vector>

#include "display/x11/MinimizeOnStart.h"

using w16::MinimizeOnStart;

namespace {

// Looks at the given times; the pids asked about, in order. Pid 7's window shows from shownAt.
std::vector<pid_t> LookAt(MinimizeOnStart& minimize, const std::vector<unsigned>& times,
                          unsigned shownAt = 0) {
  std::vector<pid_t> asked;
  for (unsigned now : times)
    minimize.Look(now, [&](pid_t pid) {
      asked.push_back(pid);
      return pid == 7 && now >= shownAt;
    });
  return asked;
}

TEST(MinimizeOnStart, WithNothingPendingWaitsAreLeftAloneAndNothingIsLookedFor) {
  MinimizeOnStart minimize;
  EXPECT_EQ(minimize.CapWait(0, -1), -1);
  EXPECT_EQ(minimize.CapWait(0, 5000), 5000);
  EXPECT_TRUE(LookAt(minimize, {100, 200, 10000}).empty());
}

TEST(MinimizeOnStart, LooksAFewTimesASecondUntilTheWindowShows) {
  MinimizeOnStart minimize;
  minimize.Add(7, 1000);
  EXPECT_EQ(minimize.CapWait(1000, -1), 100) << "an endless wait becomes a short one";
  EXPECT_EQ(minimize.CapWait(1040, 30), 30);
  EXPECT_EQ(minimize.CapWait(1040, -1), 60);
  EXPECT_TRUE(LookAt(minimize, {1050}, 1300).empty()) << "not due yet";
  EXPECT_EQ(LookAt(minimize, {1100, 1150, 1200}, 1300), (std::vector<pid_t>{7, 7}));
  EXPECT_TRUE(minimize.Pending());
  EXPECT_EQ(LookAt(minimize, {1300}, 1300), (std::vector<pid_t>{7}));
  EXPECT_FALSE(minimize.Pending()) << "found and iconified";
  EXPECT_EQ(minimize.CapWait(1400, -1), -1);
}

TEST(MinimizeOnStart, AProgramThatShowsNoWindowIsGivenUpAfterAFewSeconds) {
  MinimizeOnStart minimize;
  minimize.Add(8, 0);
  std::vector<unsigned> times;
  for (unsigned now = 100; now <= MinimizeOnStart::kGiveUpMs + 1000; now += 100)
    times.push_back(now);
  EXPECT_EQ(LookAt(minimize, times).size(), MinimizeOnStart::kGiveUpMs / 100);
  EXPECT_FALSE(minimize.Pending());
}

}  // namespace
