#include "kernel/ThreadShare.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Every index is done exactly once, whatever the count's relation to the runs and threads,
// and the call returns only once all are done.
TEST(ShareAmongThreads, DoesEachIndexOnceAndReturnsWhenAllAreDone) {
  for (const std::size_t count : {0u, 1u, 63u, 64u, 65u, 1000u, 10007u}) {
    std::vector<std::atomic<int>> done(count);
    w16::ShareAmongThreads(count, 10, [&](std::size_t i) { done[i].fetch_add(1); });
    for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(done[i].load(), 1) << i << " of " << count;
  }
}

TEST(ShareAmongThreads, RunsMeanwhileOnTheCallingThreadOnce) {
  const std::thread::id caller = std::this_thread::get_id();
  int calls = 0;
  w16::ShareAmongThreads(
      5000, 10, [](std::size_t) {},
      [&] {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        ++calls;
      });
  EXPECT_EQ(calls, 1);
}

}  // namespace
