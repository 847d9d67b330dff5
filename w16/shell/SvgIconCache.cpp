#include "shell/SvgIconCache.h"

#include <sys/stat.h>

#include <map>
#include <tuple>

#include "kernel/FileBytes.h"
#include "shell/SvgRenderer.h"

namespace w16 {

namespace {

// The largest SVG document drawn, and how many drawn icons are kept.
constexpr std::size_t kMostDocumentBytes = 4 * 1024 * 1024;
constexpr std::size_t kMostKept = 256;

struct FileState {
  dev_t device;
  ino_t inode;
  off_t size;
  long long changedSeconds;
  long changedNanoseconds;
  int iconSize;

  bool operator<(const FileState& other) const {
    return std::tie(device, inode, size, changedSeconds, changedNanoseconds, iconSize) <
           std::tie(other.device, other.inode, other.size, other.changedSeconds,
                    other.changedNanoseconds, other.iconSize);
  }
};

std::map<FileState, std::optional<ArgbImage>>& Drawn() {
  static std::map<FileState, std::optional<ArgbImage>> drawn;
  return drawn;
}

}  // namespace

std::optional<ArgbImage> SvgIconCache::Icon(const std::string& path, int size) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const FileState state{info.st_dev,         info.st_ino,          info.st_size,
                        info.st_mtim.tv_sec, info.st_mtim.tv_nsec, size};
  auto& drawn = Drawn();
  if (const auto found = drawn.find(state); found != drawn.end()) return found->second;
  const auto bytes = ReadFileBytes(path, kMostDocumentBytes);
  std::optional<ArgbImage> icon;
  if (bytes && LooksLikeSvg(*bytes)) icon = SvgRenderer::Render(*bytes, size, size);
  if (drawn.size() >= kMostKept) drawn.clear();
  drawn.emplace(state, icon);
  return icon;
}

}  // namespace w16
