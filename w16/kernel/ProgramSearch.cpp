#include "kernel/ProgramSearch.h"

#include "kernel/DosPath.h"
#include "kernel/ExecError.h"
#include "kernel/ProgramFile.h"
#include "kernel/ProgramName.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

namespace w16 {

namespace {

enum class FileKind { kMissing, kNotExecutable, kNotProgram, kProgram };

// A desktop entry is read, not executed, so it needs no execute permission. An executable
// file that is no program file (no ELF image, no #! line) is a document.
FileKind KindOf(const std::string& path) {
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return FileKind::kMissing;
  const bool executable = access(path.c_str(), X_OK) == 0;
  if (!IsProgramFile(path)) return executable ? FileKind::kNotProgram : FileKind::kNotExecutable;
  return executable || IsDesktopEntryName(path) ? FileKind::kProgram : FileKind::kNotExecutable;
}

// Keeps the error of the first file found that is no program.
void NoteRefused(FileKind kind, UINT* sawFile) {
  if (*sawFile != 0) return;
  if (kind == FileKind::kNotExecutable) *sawFile = kExecAccessDenied;
  if (kind == FileKind::kNotProgram) *sawFile = kExecInvalidProgram;
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The word as given, then without its DOS program extension when it has one.
std::vector<std::string> Spellings(std::string_view word) {
  std::vector<std::string> spellings{std::string(word)};
  const std::string_view bare = WithoutProgramExtension(word);
  if (bare.size() != word.size()) spellings.emplace_back(bare);
  return spellings;
}

// The Windows directory, then each absolute directory of $PATH. A relative entry of $PATH
// would mean the current directory, which is never searched.
std::vector<std::string> SearchDirectories() {
  std::vector<std::string> directories{WindowsDirectory()};
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string_view entry = rest.substr(0, colon);
    if (!entry.empty() && entry.front() == '/') directories.emplace_back(entry);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
  }
  return directories;
}

}  // namespace

ProgramSearch::Result ProgramSearch::Find(std::string_view word) {
  return HasDirectoryPart(word) ? FindPath(word) : FindBareName(word);
}

ProgramSearch::Result ProgramSearch::FindPath(std::string_view word) {
  UINT sawFile = 0;
  for (const std::string& spelling : Spellings(word)) {
    const std::string path = UnixPathFromDos(spelling);
    const FileKind kind = KindOf(path);
    if (kind == FileKind::kProgram) return {path, 0};
    NoteRefused(kind, &sawFile);
  }
  if (sawFile != 0) return {{}, sawFile};
  // An unknown drive or a missing directory is a path not found.
  const std::string path = UnixPathFromDos(word);
  const std::string directory = std::filesystem::path(path).parent_path().string();
  return {{}, !path.empty() && IsDirectory(directory) ? kExecFileNotFound : kExecPathNotFound};
}

ProgramSearch::Result ProgramSearch::FindBareName(std::string_view name) {
  if (name == "." || name == "..") return {{}, kExecFileNotFound};
  // Every directory is asked for the name as written before any is listed for it in
  // another case: listing a directory as large as /usr/bin costs far more than a lookup.
  const std::vector<std::string> directories = SearchDirectories();
  UINT sawFile = 0;
  for (const bool ignoringCase : {false, true}) {
    for (const std::string& directory : directories) {
      for (const std::string& spelling : Spellings(name)) {
        const std::string path = ignoringCase ? MatchPathIgnoringCase(directory, {spelling})
                                              : JoinUnixPath(directory, spelling);
        const FileKind kind = KindOf(path);
        if (kind == FileKind::kProgram) return {path, 0};
        NoteRefused(kind, &sawFile);
      }
    }
  }
  return {{}, sawFile != 0 ? sawFile : kExecFileNotFound};
}

std::optional<std::string> FindProgram(std::string_view word) {
  if (word.empty()) return std::nullopt;
  ProgramSearch::Result found = ProgramSearch::Find(word);
  if (found.path.empty()) return std::nullopt;
  return std::move(found.path);
}

}  // namespace w16
