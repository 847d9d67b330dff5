#include "kernel/DriveTable.h"

#include "kernel/AsciiCase.h"
#include "kernel/DosPath.h"
#include "kernel/ProfileCache.h"
#include "kernel/ProfileFile.h"

#include <algorithm>
#include <utility>

namespace w16 {
namespace {

constexpr std::string_view kWindowsName = "WINDOWS";

// Whether root holds path (or is it).
bool Holds(std::string_view root, std::string_view path) {
  if (root == "/") return !path.empty() && path[0] == '/';
  return path.substr(0, root.size()) == root &&
         (path.size() == root.size() || path[root.size()] == '/');
}

// The components of path after its first `from` characters.
std::vector<std::string> ComponentsFrom(std::string_view path, size_t from) {
  std::vector<std::string> components;
  size_t start = from;
  while (start < path.size()) {
    while (start < path.size() && path[start] == '/') ++start;
    const size_t end = std::min(path.find('/', start), path.size());
    if (end > start) components.emplace_back(path.substr(start, end - start));
    start = end;
  }
  return components;
}

char DriveLetter(std::string_view key) {
  if (key.size() != 1) return 0;
  const char c = AsciiUpper(key[0]);
  return c >= 'A' && c <= 'Z' ? c : 0;
}

}  // namespace

std::string DosText(const DrivePath& path) {
  std::string text{path.drive, ':', '\\'};
  for (size_t i = 0; i < path.components.size(); ++i) {
    if (i > 0) text += '\\';
    text += path.components[i];
  }
  return text;
}

DriveTable::DriveTable(std::string windowsDirectory, std::map<char, std::string> roots)
    : windowsDirectory_(std::move(windowsDirectory)), roots_(std::move(roots)) {}

DriveTable DriveTable::Current() {
  std::string windowsDirectory = WindowsDirectory();
  const std::string settings = MatchPathIgnoringCase(windowsDirectory, {"W16.INI"});
  return Of(std::move(windowsDirectory), ProfileCache::Instance().Read(settings));
}

DriveTable DriveTable::Of(std::string windowsDirectory, const ProfileFile* settings) {
  std::map<char, std::string> roots{{'C', "/"}};
  if (settings != nullptr) {
    for (const std::string& key : settings->Keys("Drives")) {
      const char drive = DriveLetter(key);
      const std::optional<std::string> root = settings->Value("Drives", key);
      if (drive == 0 || !root || root->empty() || (*root)[0] != '/') continue;
      roots[drive] = NormalizeUnixPath(*root);
    }
  }
  return DriveTable(std::move(windowsDirectory), std::move(roots));
}

std::optional<UnixLocation> DriveTable::Locate(const DrivePath& path) const {
  const std::vector<std::string>& components = path.components;
  if (path.drive == 'C' && !components.empty() && EqualIgnoringCase(components[0], kWindowsName))
    return UnixLocation{windowsDirectory_, {components.begin() + 1, components.end()}};
  auto root = roots_.find(path.drive);
  if (root == roots_.end()) return std::nullopt;
  return UnixLocation{root->second, components};
}

std::string DriveTable::UnixPath(const DrivePath& path) const {
  const std::optional<UnixLocation> location = Locate(path);
  return location ? MatchPathIgnoringCase(location->base, location->components) : std::string();
}

std::optional<DrivePath> DriveTable::Present(std::string_view unixPath) const {
  // The deepest root that holds the path wins; the Windows directory counts as a root of C.
  const std::string* bestRoot = nullptr;
  char bestDrive = 0;
  for (const auto& [drive, root] : roots_) {
    if (Holds(root, unixPath) && (!bestRoot || root.size() > bestRoot->size())) {
      bestRoot = &root;
      bestDrive = drive;
    }
  }
  const bool inWindows = Holds(windowsDirectory_, unixPath) &&
                         (!bestRoot || windowsDirectory_.size() > bestRoot->size());
  if (inWindows) {
    DrivePath path{'C', ComponentsFrom(unixPath, windowsDirectory_.size())};
    path.components.insert(path.components.begin(), std::string(kWindowsName));
    return path;
  }
  if (!bestRoot) return std::nullopt;
  return DrivePath{bestDrive, ComponentsFrom(unixPath, bestRoot->size())};
}

}  // namespace w16
