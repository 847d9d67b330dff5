#include "shell/ModuleIconCache.h"

#include <sys/stat.h>

namespace w16 {

namespace {

struct ModuleStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{};

  bool operator==(const ModuleStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
  }
};

std::optional<ModuleStamp> StampOf(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::nullopt;
  return ModuleStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

struct LastModule {
  std::string path;
  ModuleStamp stamp;
  std::shared_ptr<const FileIcons> icons;
};

LastModule& Last() {
  static LastModule last;
  return last;
}

std::size_t& ReadCount() {
  static std::size_t reads = 0;
  return reads;
}

}  // namespace

std::shared_ptr<const FileIcons> ModuleIconCache::IconsOf(const std::string& unixPath) {
  const auto stamp = StampOf(unixPath);
  LastModule& last = Last();
  if (stamp && last.icons && last.path == unixPath && last.stamp == *stamp) return last.icons;
  ++ReadCount();
  auto icons = std::make_shared<const FileIcons>(unixPath);
  if (stamp && icons->IsModule()) {
    last = LastModule{unixPath, *stamp, icons};
  } else if (last.path == unixPath) {
    last = LastModule{};
  }
  return icons;
}

std::size_t ModuleIconCache::Reads() {
  return ReadCount();
}

}  // namespace w16
