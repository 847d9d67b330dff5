#include "shell/ProgramSearch.h"

#include <strings.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "kernel/DosPath.h"
#include "shell/FileBytes.h"

namespace w16 {

namespace fs = std::filesystem;

namespace {

// The name without a DOS program extension; the name itself when it has none.
std::string WithoutProgramExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos) {
    const std::string extension(name.substr(dot));
    for (const char* known : {".exe", ".com", ".bat"}) {
      if (strcasecmp(extension.c_str(), known) == 0) return std::string(name.substr(0, dot));
    }
  }
  return std::string(name);
}

// An executable in dir named name, exactly or else case-insensitively (first in byte order).
std::optional<std::string> FindInDirectory(const std::string& dir, const std::string& name) {
  const std::string exact = dir + "/" + name;
  if (IsExecutableFile(exact)) return exact;
  std::optional<std::string> match;
  std::error_code error;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    const std::string entry = it->path().filename().string();
    if (strcasecmp(entry.c_str(), name.c_str()) != 0) continue;
    const std::string path = it->path().string();
    if (IsExecutableFile(path) && (!match || path < *match)) match = path;
  }
  return match;
}

std::vector<std::string> PathDirectories() {
  std::vector<std::string> dirs;
  const char* path = std::getenv("PATH");
  std::string_view list = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!list.empty()) {
    const std::size_t colon = list.find(':');
    const std::string_view dir = list.substr(0, colon);
    if (!dir.empty() && dir.front() == '/') dirs.emplace_back(dir);
    list.remove_prefix(colon == std::string_view::npos ? list.size() : colon + 1);
  }
  return dirs;
}

}  // namespace

std::optional<std::string> FindProgram(std::string_view program) {
  if (program.empty()) return std::nullopt;
  const std::string stripped = WithoutProgramExtension(program);
  if (program.find_first_of("/\\:") != std::string_view::npos) {
    for (const std::string& name : {std::string(program), stripped}) {
      const std::string path = UnixPathFromDos(name);
      if (IsExecutableFile(path)) return path;
    }
    return std::nullopt;
  }
  std::vector<std::string> dirs = PathDirectories();
  dirs.insert(dirs.begin(), WindowsDirectory());
  for (const std::string& dir : dirs) {
    for (const std::string& name : {std::string(program), stripped}) {
      if (auto found = FindInDirectory(dir, name)) return found;
    }
  }
  return std::nullopt;
}

std::optional<std::string> FindExecProgram(const std::string& program) {
  if (program.empty()) return std::nullopt;
  if (program.find('/') != std::string::npos) {
    if (program.front() == '/' && IsExecutableFile(program)) return program;
    return std::nullopt;
  }
  for (const std::string& dir : PathDirectories()) {
    if (IsExecutableFile(dir + "/" + program)) return dir + "/" + program;
  }
  return std::nullopt;
}

}  // namespace w16
