#include "kernel/ThreadShare.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace w16 {

namespace {

constexpr std::size_t kMostThreads = 16;
constexpr std::size_t kRun = 64;  // indexes a thread takes at a time

std::size_t ThreadsFor(std::size_t count, std::size_t perThread) {
  const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<std::size_t>(count / std::max<std::size_t>(perThread, 1), 1,
                                 std::min(cores, kMostThreads));
}

}  // namespace

void ShareAmongThreads(std::size_t count, std::size_t perThread,
                       const std::function<void(std::size_t)>& each,
                       const std::function<void()>& meanwhile) {
  const std::size_t threads = ThreadsFor(count, perThread);
  const std::size_t run = std::clamp<std::size_t>(count / (threads * 4), 1, kRun);
  std::atomic<std::size_t> next = 0;
  const auto work = [&] {
    for (std::size_t from; (from = next.fetch_add(run)) < count;) {
      for (std::size_t i = from; i < std::min(count, from + run); ++i) each(i);
    }
  };
  std::vector<std::thread> helpers;
  try {
    while (helpers.size() + 1 < threads) {
      helpers.emplace_back([&work] {
        unshare(CLONE_FILES);
        work();
      });
    }
  } catch (const std::system_error&) {  // no more threads to be had: fewer do the work
  }
  if (meanwhile) meanwhile();
  work();
  for (std::thread& helper : helpers) helper.join();
}

}  // namespace w16
