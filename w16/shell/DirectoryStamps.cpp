#include "shell/DirectoryStamps.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>

namespace w16 {

namespace {

long long NowNs() {
  timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

// File times come from the kernel's coarse clock; two of its ticks are the margin.
long long StampMarginNs() {
  static const long long margin = [] {
    timespec resolution{};
    clock_getres(CLOCK_REALTIME_COARSE, &resolution);
    return 2 * std::max(resolution.tv_sec * 1'000'000'000LL + resolution.tv_nsec, 1'000'000LL);
  }();
  return margin;
}

}  // namespace

DirectoryStamps::Stamp DirectoryStamps::StampOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return Stamp{path};
  return Stamp{path, true, st.st_dev, st.st_ino,
               st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

void DirectoryStamps::Note(const std::string& directory) {
  Stamp stamp = StampOf(directory);
  if (stamp.exists && NowNs() - stamp.modifiedNs < StampMarginNs()) trusted_ = false;
  stamps_.push_back(std::move(stamp));
}

bool DirectoryStamps::Unchanged() const {
  if (!trusted_) return false;
  return std::all_of(stamps_.begin(), stamps_.end(),
                     [](const Stamp& stamp) { return StampOf(stamp.path) == stamp; });
}

}  // namespace w16
