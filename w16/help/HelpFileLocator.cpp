#include "help/HelpFileLocator.h"

#include <filesystem>
#include <system_error>

#include "kernel/DosPath.h"
#include "kernel/ProgramName.h"

namespace w16 {

namespace {

bool IsRegularFile(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::filesystem::path Executable() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : executable;
}

// Where an installed program's data lives: PREFIX/share/NAME beside PREFIX/bin/NAME.
std::string InstalledDataDirectory(const std::filesystem::path& executable) {
  if (executable.empty()) return {};
  return (executable.parent_path().parent_path() / "share" / executable.filename()).string();
}

}  // namespace

std::string LocateHelpFile(std::string_view name) {
  if (name.empty()) return {};
  if (!HasDirectoryPart(name)) {
    const std::filesystem::path executable = Executable();
    for (const std::string& directory : {executable.parent_path().string(),
                                         InstalledDataDirectory(executable), WindowsDirectory()}) {
      if (directory.empty()) continue;
      const std::string path = MatchPathIgnoringCase(directory, {std::string(name)});
      if (IsRegularFile(path)) return path;
    }
  }
  const std::string path = UnixPathFromDos(name);
  return IsRegularFile(path) ? path : std::string();
}

}  // namespace w16
