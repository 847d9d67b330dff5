#include "shell/IconTheme.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "kernel/FileBytes.h"
#include "shell/ArgbImage.h"
#include "shell/XdgDirs.h"

namespace w16 {

namespace fs = std::filesystem;

namespace {

constexpr const char* kExtensions[] = {".png", ".xpm", ".svg"};

// The rank of the scalable directory: drawn at 32 pixels exactly, it comes after a 32-pixel
// bitmap and before every other size.
constexpr int kScalable = -1;

struct Candidate {
  int size;
  std::size_t baseIndex;
  std::string path;
};

// The pixel size of a size directory named "32x32", kScalable for "scalable"; 0 for
// anything else ("32x32@2", ...).
int DirectorySize(const std::string& name) {
  if (name == "scalable") return kScalable;
  const std::size_t x = name.find('x');
  if (x == 0 || x == std::string::npos || name.substr(0, x) != name.substr(x + 1)) return 0;
  if (name.find_first_not_of("0123456789x") != std::string::npos) return 0;
  return std::atoi(name.c_str());
}

std::vector<fs::path> Subdirectories(const fs::path& dir) {
  std::vector<fs::path> dirs;
  std::error_code error;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (it->is_directory(error)) dirs.push_back(it->path());
  }
  std::sort(dirs.begin(), dirs.end());
  return dirs;
}

// 32 first, then scalable, then larger sizes upwards, then smaller sizes downwards.
auto SizeRank(int size) {
  if (size == kScalable) return std::make_tuple(true, false, 0);
  return std::make_tuple(size != kIconSize, size < kIconSize, std::abs(size - kIconSize));
}

// The name without an image extension that some entries wrongly include.
std::string BareName(std::string_view name) {
  for (const char* extension : {".png", ".xpm", ".svg"}) {
    if (name.ends_with(extension)) return std::string(name.substr(0, name.size() - 4));
  }
  return std::string(name);
}

}  // namespace

IconTheme::IconTheme(std::vector<std::string> baseDirs, std::vector<std::string> pixmapDirs)
    : baseDirs_(std::move(baseDirs)), pixmapDirs_(std::move(pixmapDirs)) {}

IconTheme IconTheme::FromEnvironment() {
  std::vector<std::string> bases{XdgDataHome() + "/icons", XdgHome() + "/.icons"};
  for (const std::string& dir : XdgDataDirs()) bases.push_back(dir + "/icons");
  return IconTheme(std::move(bases), {"/usr/share/pixmaps"});
}

std::vector<std::string> IconTheme::Candidates(std::string_view name) const {
  std::vector<std::string> files;
  if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") {
    return files;
  }
  const std::string bare = BareName(name);
  std::vector<Candidate> found;
  for (std::size_t base = 0; base < baseDirs_.size(); ++base) {
    for (const fs::path& sizeDir : Subdirectories(fs::path(baseDirs_[base]) / "hicolor")) {
      const int size = DirectorySize(sizeDir.filename().string());
      if (size == 0) continue;
      for (const fs::path& context : Subdirectories(sizeDir)) {
        for (const char* extension : kExtensions) {
          const std::string file = (context / (bare + extension)).string();
          if (IsRegularFile(file)) found.push_back({size, base, file});
        }
      }
    }
  }
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    return std::make_tuple(SizeRank(a.size), a.baseIndex) <
           std::make_tuple(SizeRank(b.size), b.baseIndex);
  });
  for (const Candidate& candidate : found) files.push_back(candidate.path);
  for (const std::string& dir : pixmapDirs_) {
    for (const char* extension : kExtensions) {
      const std::string file = dir + "/" + bare + extension;
      if (IsRegularFile(file)) files.push_back(file);
    }
  }
  return files;
}

}  // namespace w16
