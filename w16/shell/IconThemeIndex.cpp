#include "shell/IconThemeIndex.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <system_error>

#include "kernel/FileBytes.h"
#include "kernel/KeyFile.h"

namespace w16 {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxIndexBytes = 1024 * 1024;
constexpr const char* kIconThemeGroup = "Icon Theme";

std::vector<std::string> CommaList(std::string_view text) {
  std::vector<std::string> items;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
    if (!item.empty()) items.emplace_back(item);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return items;
}

int Number(std::string_view text) {
  const std::string digits(text);
  char* end = nullptr;
  const long value = std::strtol(digits.c_str(), &end, 10);
  return end != digits.c_str() && *end == '\0' && value > 0 && value < 100000 ? int(value) : 0;
}

ThemeDirectory::Type TypeOf(std::string_view text) {
  if (text == "Fixed") return ThemeDirectory::Type::kFixed;
  if (text == "Scalable") return ThemeDirectory::Type::kScalable;
  return ThemeDirectory::Type::kThreshold;
}

// "48x48" gives 48 and "scalable" a scalable directory; a folder named otherwise is none.
bool GuessDirectory(const std::string& sizeFolder, ThemeDirectory* dir) {
  if (sizeFolder == "scalable") {
    dir->size = 48;
    dir->type = ThemeDirectory::Type::kScalable;
    dir->minSize = 1;
    dir->maxSize = 512;
    return true;
  }
  const std::size_t x = sizeFolder.find('x');
  if (x == std::string::npos || sizeFolder.substr(0, x) != sizeFolder.substr(x + 1)) return false;
  dir->size = Number(sizeFolder.substr(0, x));
  dir->type = ThemeDirectory::Type::kFixed;
  dir->minSize = dir->maxSize = dir->size;
  return dir->size > 0;
}

std::vector<std::string> SubfolderNames(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
    if (it->is_directory(error)) names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

ThemeIndex GuessedIndex(const std::vector<std::string>& baseDirs, const std::string& theme) {
  ThemeIndex index;
  std::set<std::string> seen;
  for (const std::string& base : baseDirs) {
    const fs::path root = fs::path(base) / theme;
    for (const std::string& sizeFolder : SubfolderNames(root)) {
      ThemeDirectory guess;
      if (!GuessDirectory(sizeFolder, &guess)) continue;
      for (const std::string& context : SubfolderNames(root / sizeFolder)) {
        guess.name = sizeFolder + "/" + context;
        if (seen.insert(guess.name).second) index.directories.push_back(guess);
      }
    }
  }
  index.found = !index.directories.empty();
  return index;
}

struct Cache {
  std::map<std::pair<std::vector<std::string>, std::string>, ThemeIndex> indexes;
  std::map<std::string, std::set<std::string>> listings;
};

Cache& TheCache() {
  static auto* cache = new Cache;
  return *cache;
}

}  // namespace

bool ThemeDirectory::Matches(int iconSize, int iconScale) const {
  if (scale != iconScale) return false;
  switch (type) {
    case Type::kFixed:
      return size == iconSize;
    case Type::kScalable:
      return minSize <= iconSize && iconSize <= maxSize;
    case Type::kThreshold:
      return size - threshold <= iconSize && iconSize <= size + threshold;
  }
  return false;
}

int ThemeDirectory::Distance(int iconSize, int iconScale) const {
  const int wanted = iconSize * iconScale;
  int low = size * scale, high = size * scale;
  if (type == Type::kScalable) {
    low = minSize * scale;
    high = maxSize * scale;
  } else if (type == Type::kThreshold) {
    low = (size - threshold) * scale;
    high = (size + threshold) * scale;
  }
  if (wanted < low) return low - wanted;
  if (wanted > high) return wanted - high;
  return 0;
}

ThemeIndex ParseIndexTheme(std::string_view text) {
  ThemeIndex index;
  index.found = true;
  std::vector<std::string> names;
  std::map<std::string, ThemeDirectory, std::less<>> groups;
  ForEachKeyFileEntry(text,
                      [&](std::string_view group, std::string_view key, std::string_view value) {
                        if (group == kIconThemeGroup) {
                          if (key == "Inherits") index.inherits = CommaList(value);
                          if (key == "Directories" || key == "ScaledDirectories")
                            for (std::string& name : CommaList(value))
                              names.push_back(std::move(name));
                          return true;
                        }
                        ThemeDirectory& dir = groups[std::string(group)];
                        if (key == "Size") dir.size = Number(value);
                        if (key == "Scale") dir.scale = Number(value);
                        if (key == "Type") dir.type = TypeOf(value);
                        if (key == "MinSize") dir.minSize = Number(value);
                        if (key == "MaxSize") dir.maxSize = Number(value);
                        if (key == "Threshold") dir.threshold = Number(value);
                        return true;
                      });
  std::set<std::string> seen;
  for (const std::string& name : names) {
    auto it = groups.find(name);
    if (it == groups.end() || it->second.size <= 0 || !seen.insert(name).second) continue;
    ThemeDirectory dir = it->second;
    dir.name = name;
    if (dir.scale <= 0) dir.scale = 1;
    if (dir.minSize <= 0) dir.minSize = dir.size;
    if (dir.maxSize <= 0) dir.maxSize = dir.size;
    index.directories.push_back(std::move(dir));
  }
  return index;
}

const ThemeIndex& IconThemeIndex::Of(const std::vector<std::string>& baseDirs,
                                     const std::string& theme) {
  auto& indexes = TheCache().indexes;
  const auto key = std::make_pair(baseDirs, theme);
  if (auto it = indexes.find(key); it != indexes.end()) return it->second;
  ThemeIndex index;
  bool read = false;
  for (const std::string& base : baseDirs) {
    if (auto text = ReadFileText(base + "/" + theme + "/index.theme", kMaxIndexBytes)) {
      index = ParseIndexTheme(*text);
      read = true;
      break;
    }
  }
  if (!read) index = GuessedIndex(baseDirs, theme);
  return indexes.emplace(key, std::move(index)).first->second;
}

const std::set<std::string>& IconThemeIndex::FilesIn(const std::string& dir) {
  auto& listings = TheCache().listings;
  if (auto it = listings.find(dir); it != listings.end()) return it->second;
  std::set<std::string> files;
  std::error_code error;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
    files.insert(it->path().filename().string());
  return listings.emplace(dir, std::move(files)).first->second;
}

void IconThemeIndex::Reload() {
  TheCache() = Cache{};
}

}  // namespace w16
