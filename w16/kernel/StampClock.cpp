#include "kernel/StampClock.h"

#include <time.h>

#include <algorithm>

namespace w16 {

namespace {

long long MarginNs() {
  static const long long margin = [] {
    timespec resolution{};
    clock_getres(CLOCK_REALTIME_COARSE, &resolution);
    return 2 * std::max(resolution.tv_sec * 1'000'000'000LL + resolution.tv_nsec, 1'000'000LL);
  }();
  return margin;
}

}  // namespace

long long RealTimeNs() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

bool StampSettled(long long stampNs, long long takenNs) {
  return takenNs - stampNs >= MarginNs();
}

}  // namespace w16
