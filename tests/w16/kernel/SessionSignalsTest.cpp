// SIGTERM and SIGHUP reach ordinary code through the watching thread, also when they came
// before the thread was started; the handlers that were there before come back after.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "kernel/SessionSignals.h"

namespace {

bool WaitFor(const std::atomic<int>& count, int expected) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (count.load() < expected) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::atomic<int> previousHandlerCalls{0};
void PreviousHandler(int) {
  ++previousHandlerCalls;
}

TEST(SessionSignalsTest, ASignalBeforeStartWaitsForTheThreadAndEachLaterOneIsSeen) {
  struct sigaction previous {};
  previous.sa_handler = PreviousHandler;
  sigemptyset(&previous.sa_mask);
  sigaction(SIGTERM, &previous, nullptr);
  {
    std::atomic<int> ends{0};
    w16::SessionSignals signals([&ends] { ++ends; });
    raise(SIGTERM);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ends.load(), 0) << "nothing runs before the thread starts";
    signals.Start();
    EXPECT_TRUE(WaitFor(ends, 1));
    raise(SIGHUP);
    EXPECT_TRUE(WaitFor(ends, 2));
  }
  raise(SIGTERM);
  EXPECT_EQ(previousHandlerCalls.load(), 1) << "the handler from before is back";
  signal(SIGTERM, SIG_DFL);
}

TEST(SessionSignalsTest, NeverStartedItStillPutsBackTheHandlers) {
  struct sigaction previous {};
  previous.sa_handler = PreviousHandler;
  sigemptyset(&previous.sa_mask);
  sigaction(SIGHUP, &previous, nullptr);
  const int before = previousHandlerCalls.load();
  {
    w16::SessionSignals signals([] {});
  }
  raise(SIGHUP);
  EXPECT_EQ(previousHandlerCalls.load(), before + 1);
  signal(SIGHUP, SIG_DFL);
}

}  // namespace
