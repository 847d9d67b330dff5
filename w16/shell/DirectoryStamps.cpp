#include "shell/DirectoryStamps.h"

#include <sys/stat.h>

#include <algorithm>

#include "kernel/StampClock.h"

namespace w16 {

DirectoryStamps::Stamp DirectoryStamps::StampOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return Stamp{path};
  return Stamp{path, true, st.st_dev, st.st_ino,
               st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

void DirectoryStamps::Note(const std::string& directory) {
  Stamp stamp = StampOf(directory);
  if (stamp.exists && !StampSettled(stamp.modifiedNs, RealTimeNs())) trusted_ = false;
  stamps_.push_back(std::move(stamp));
}

bool DirectoryStamps::Unchanged() const {
  if (!trusted_) return false;
  return std::all_of(stamps_.begin(), stamps_.end(),
                     [](const Stamp& stamp) { return StampOf(stamp.path) == stamp; });
}

}  // namespace w16
