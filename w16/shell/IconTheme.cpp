#include "shell/IconTheme.h"

#include <algorithm>
#include <tuple>

#include "shell/IconThemeIndex.h"
#include "shell/XdgDirs.h"

namespace w16 {

namespace {

constexpr const char* kExtensions[] = {".png", ".svg", ".xpm"};
constexpr const char* kFallbackTheme = "hicolor";
// Inheritance deeper than this is a loop in disguise.
constexpr int kMaxDepth = 16;

// The name without an image extension that some entries wrongly include.
std::string BareName(std::string_view name) {
  for (const char* extension : kExtensions) {
    if (name.ends_with(extension)) return std::string(name.substr(0, name.size() - 4));
  }
  return std::string(name);
}

struct Found {
  bool matches;
  int distance;
  std::size_t directory;
  std::size_t base;
  std::size_t extension;
  std::string path;

  auto Rank() const { return std::make_tuple(!matches, distance, directory, base, extension); }
};

}  // namespace

IconTheme::IconTheme(std::vector<std::string> baseDirs, std::vector<std::string> pixmapDirs,
                     std::string theme)
    : baseDirs_(std::move(baseDirs)),
      pixmapDirs_(std::move(pixmapDirs)),
      theme_(std::move(theme)) {}

IconTheme IconTheme::FromEnvironment(const std::string& theme) {
  std::vector<std::string> bases{XdgHome() + "/.icons", XdgDataHome() + "/icons"};
  for (const std::string& dir : XdgDataDirs()) bases.push_back(dir + "/icons");
  return IconTheme(std::move(bases), {"/usr/share/pixmaps"}, theme);
}

void IconTheme::AddChain(const std::string& theme, std::vector<std::string>* chain) const {
  if (std::find(chain->begin(), chain->end(), theme) != chain->end()) return;
  if (int(chain->size()) >= kMaxDepth) return;
  const ThemeIndex& index = IconThemeIndex::Of(baseDirs_, theme);
  if (!index.found) return;
  chain->push_back(theme);
  for (const std::string& parent : index.inherits) AddChain(parent, chain);
}

std::vector<std::string> IconTheme::Chain() const {
  std::vector<std::string> chain;
  if (theme_.find('/') == std::string::npos && theme_ != "." && theme_ != "..")
    AddChain(theme_, &chain);
  // hicolor comes last even when a theme names it among its parents.
  std::erase(chain, std::string(kFallbackTheme));
  if (IconThemeIndex::Of(baseDirs_, kFallbackTheme).found) chain.push_back(kFallbackTheme);
  return chain;
}

void IconTheme::AddThemeFiles(const std::string& theme, const std::string& bare, int size,
                              int scale, std::vector<std::string>* files) const {
  const ThemeIndex& index = IconThemeIndex::Of(baseDirs_, theme);
  std::vector<Found> found;
  for (std::size_t d = 0; d < index.directories.size(); ++d) {
    const ThemeDirectory& dir = index.directories[d];
    for (std::size_t b = 0; b < baseDirs_.size(); ++b) {
      const std::string folder = baseDirs_[b] + "/" + theme + "/" + dir.name;
      const std::set<std::string>& names = IconThemeIndex::FilesIn(folder);
      if (names.empty()) continue;
      for (std::size_t e = 0; e < std::size(kExtensions); ++e) {
        const std::string file = bare + kExtensions[e];
        if (names.count(file))
          found.push_back(
              {dir.Matches(size, scale), dir.Distance(size, scale), d, b, e, folder + "/" + file});
      }
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.Rank() < b.Rank(); });
  for (Found& f : found) files->push_back(std::move(f.path));
}

std::vector<std::string> IconTheme::Candidates(std::string_view name, int size, int scale) const {
  std::vector<std::string> files;
  if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") {
    return files;
  }
  const std::string bare = BareName(name);
  for (const std::string& theme : Chain()) AddThemeFiles(theme, bare, size, scale, &files);
  for (const std::string& dir : pixmapDirs_) {
    const std::set<std::string>& names = IconThemeIndex::FilesIn(dir);
    for (const char* extension : kExtensions)
      if (names.count(bare + extension)) files.push_back(dir + "/" + bare + extension);
  }
  return files;
}

}  // namespace w16
