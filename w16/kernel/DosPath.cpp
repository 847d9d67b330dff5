#include "kernel/DosPath.h"

#include "kernel/DirectoryNames.h"
#include "kernel/DriveTable.h"
#include "kernel/WorkingDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>

namespace w16 {

std::string JoinUnixPath(const std::string& directory, std::string_view name) {
  std::string path = directory;
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
  return path;
}

namespace {

// The components of an absolute Unix path.
std::vector<std::string> Components(std::string_view path) {
  std::vector<std::string> components;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) components.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return components;
}

std::string HomeDirectory() {
  const char* home = getenv("HOME");
  if (home != nullptr && home[0] == '/') return home;
  const passwd* user = getpwuid(getuid());
  return user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "/";
}

// Creates the directory and any missing parents, each private to the user.
void CreatePrivateDirectories(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    mkdir(path.substr(0, slash).c_str(), 0700);
  }
  mkdir(path.c_str(), 0700);
}

}  // namespace

std::string CurrentUnixDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string("/");
}

std::string NormalizeUnixPath(std::string_view path) {
  std::vector<std::string_view> components;
  size_t start = 0;
  while (start < path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view name = path.substr(start, end - start);
    if (name == "..") {
      if (!components.empty()) components.pop_back();
    } else if (!name.empty() && name != ".") {
      components.push_back(name);
    }
    start = end + 1;
  }
  std::string normal;
  for (std::string_view name : components) (normal += '/') += name;
  return normal.empty() ? "/" : normal;
}

std::string WindowsDirectory() {
  const char* config = getenv("XDG_CONFIG_HOME");
  const std::string base = config != nullptr && config[0] == '/'
                               ? std::string(config)
                               : JoinUnixPath(HomeDirectory(), ".config");
  const std::string directory = NormalizeUnixPath(JoinUnixPath(base, "pelmora"));
  struct stat info;
  if (stat(directory.c_str(), &info) != 0) CreatePrivateDirectories(directory);
  return directory;
}

std::string MatchPathIgnoringCase(std::string base, const std::vector<std::string>& components) {
  for (size_t i = 0; i < components.size(); ++i) {
    const std::string exact = JoinUnixPath(base, components[i]);
    struct stat info;
    if (lstat(exact.c_str(), &info) == 0) {
      base = exact;
      continue;
    }
    const std::optional<std::string> match =
        DirectoryNames::Instance().FindIgnoringCase(base, components[i]);
    if (!match) {
      for (; i < components.size(); ++i) base = JoinUnixPath(base, components[i]);
      break;
    }
    base = JoinUnixPath(base, *match);
  }
  return base;
}

std::string UnixPathFromDos(std::string_view path) {
  if (path.empty()) return {};
  if (path[0] == '/') {
    struct stat info;
    const std::string asWritten(path);
    if (lstat(asWritten.c_str(), &info) == 0) return asWritten;
    return MatchPathIgnoringCase("/", Components(path));
  }
  return DriveTable::Current().UnixPath(WorkingDirectory::Instance().Absolute(path));
}

namespace {

// Whether the path is absolute and has no empty, "." or ".." names: already in the form
// PhysicalUnixPath gives, which most paths are.
bool IsPlainAbsolute(std::string_view path) {
  if (path.empty() || path[0] != '/') return false;
  if (path.size() == 1) return true;
  for (size_t start = 1;;) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view name = path.substr(start, end - start);
    if (name.empty() || name == "." || name == "..") return false;
    if (end == path.size()) return true;
    start = end + 1;
  }
}

// The absolute path with "." and repeated slashes removed and each ".." taken as the file
// system takes it: from the folder that the names before it lead to, symbolic links
// followed (link/.. is the link's target's parent, not the folder that holds the link).
// Nothing when a ".." follows a name that does not exist: the path names nothing then.
std::optional<std::string> PhysicalUnixPath(std::string_view path) {
  if (IsPlainAbsolute(path)) return std::string(path);
  std::string physical;
  for (const std::string& name : Components(path)) {
    if (name == ".") continue;
    if (name != "..") {
      (physical += '/') += name;
      continue;
    }
    char resolved[PATH_MAX];
    if (realpath(physical.empty() ? "/" : physical.c_str(), resolved) == nullptr)
      return std::nullopt;
    physical = resolved;
    physical.erase(physical.find_last_of('/'));
  }
  return physical.empty() ? "/" : physical;
}

}  // namespace

std::string DosPathFromUnix(std::string_view unixPath) {
  return DosPathFromUnix(unixPath, DriveTable::Current());
}

std::string DosPathFromUnix(std::string_view unixPath, const DriveTable& drives) {
  const std::string given = !unixPath.empty() && unixPath[0] == '/'
                                ? std::string(unixPath)
                                : JoinUnixPath(CurrentUnixDirectory(), unixPath);
  const std::optional<std::string> physical = PhysicalUnixPath(given);
  if (!physical) return given;
  const std::string& absolute = *physical;
  // A backslash in a name would split it in two on the way back.
  if (absolute.find('\\') != std::string::npos) return absolute;
  const std::optional<DrivePath> path = drives.Present(absolute);
  return path ? DosText(*path) : absolute;
}

}  // namespace w16
