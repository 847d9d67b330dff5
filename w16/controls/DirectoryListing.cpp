#include "controls/DirectoryListing.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kernel/AsciiCase.h"
#include "kernel/DosPath.h"
#include "kernel/DriveTable.h"

namespace w16 {

namespace {

bool MatchFrom(std::string_view pattern, std::string_view name) {
  std::size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    // A star in the pattern is always a wildcard, even over a star in the name (Linux
    // names may hold one).
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() &&
               (pattern[p] == '?' || AsciiLower(pattern[p]) == AsciiLower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

struct Spec {
  std::string directory;  // DOS path of the directory, empty for the current one
  std::string pattern;
};

Spec SplitSpec(std::string_view spec) {
  const std::size_t cut = spec.find_last_of("\\/:");
  if (cut == std::string_view::npos) return Spec{"", std::string(spec.empty() ? "*.*" : spec)};
  std::string directory(spec.substr(0, cut + 1));
  std::string pattern(spec.substr(cut + 1));
  if (pattern.empty()) pattern = "*.*";
  // "C:\" and "C:" keep their separator; "C:\DIR\" loses its last one.
  if (directory.size() > 1 && directory.back() == '\\' && directory[directory.size() - 2] != ':')
    directory.pop_back();
  return Spec{directory, pattern};
}

void AddDrives(std::vector<std::string>& out) {
  const DriveTable drives = DriveTable::Current();
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    if (drives.HasDrive(letter)) out.push_back(std::string("[-") + AsciiLower(letter) + "-]");
  }
}

enum class Kind { kFile, kDirectory, kOther };

Kind KindOf(const std::string& directory, const dirent* entry) {
  if (entry->d_type == DT_REG) return Kind::kFile;
  if (entry->d_type == DT_DIR) return Kind::kDirectory;
  if (entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) return Kind::kOther;
  struct stat info {};
  if (stat((directory + "/" + entry->d_name).c_str(), &info) != 0) return Kind::kOther;
  if (S_ISDIR(info.st_mode)) return Kind::kDirectory;
  return S_ISREG(info.st_mode) ? Kind::kFile : Kind::kOther;
}

bool ReadOnly(const std::string& directory, const char* name) {
  return access((directory + "/" + name).c_str(), W_OK) != 0;
}

// The root of a drive has no parent to list.
bool IsDriveRoot(const std::string& directory) {
  const std::string dos = DosPathFromUnix(directory);
  return directory == "/" || (dos.size() <= 3 && dos.size() >= 2 && dos[1] == ':');
}

}  // namespace

bool MatchesDosPattern(std::string_view pattern, std::string_view name) {
  if (MatchFrom(pattern, name)) return true;
  // "NAME.*" also takes a name without any extension, as DOS matched "NAME".
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return MatchFrom(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

DirectoryContents ListContents(const std::string& unixDirectory,
                               const std::function<bool(std::string_view name)>& wanted,
                               bool withDirectories) {
  DirectoryContents out;
  DIR* dir = unixDirectory.empty() ? nullptr : opendir(unixDirectory.c_str());
  if (!dir) return out;
  while (const dirent* entry = readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name.front() == '.') continue;
    const bool wantedFile = wanted(name);
    if (!wantedFile && !withDirectories) continue;
    const Kind kind = KindOf(unixDirectory, entry);
    if (kind == Kind::kFile && wantedFile) out.files.emplace_back(name);
    if (kind == Kind::kDirectory && withDirectories) out.directories.emplace_back(name);
  }
  closedir(dir);
  return out;
}

std::vector<std::string> ListDirectory(std::string_view specText, UINT attributes) {
  const Spec spec = SplitSpec(specText);
  const bool exclusive = attributes & DDL_EXCLUSIVE;
  const bool wantFiles =
      !exclusive || (attributes & (DDL_READONLY | DDL_HIDDEN | DDL_SYSTEM | DDL_ARCHIVE));
  const bool onlyReadOnly = exclusive && (attributes & DDL_READONLY);
  const bool wantDirectories = attributes & DDL_DIRECTORY;
  const bool showHidden = attributes & DDL_HIDDEN;
  std::vector<std::string> out;
  const std::string directory =
      spec.directory.empty() ? CurrentUnixDirectory() : UnixPathFromDos(spec.directory);
  if (DIR* dir = directory.empty() ? nullptr : opendir(directory.c_str())) {
    if (wantDirectories && !IsDriveRoot(directory)) out.push_back("[..]");
    while (const dirent* entry = readdir(dir)) {
      const std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      if (name.front() == '.' && !showHidden) continue;
      if (!MatchesDosPattern(spec.pattern, name)) continue;
      const Kind kind = KindOf(directory, entry);
      if (kind == Kind::kDirectory && wantDirectories) {
        out.push_back("[" + std::string(name) + "]");
      } else if (kind == Kind::kFile && wantFiles &&
                 (!onlyReadOnly || ReadOnly(directory, entry->d_name))) {
        out.emplace_back(name);
      }
    }
    closedir(dir);
  }
  if (attributes & DDL_DRIVES) AddDrives(out);
  return out;
}

}  // namespace w16
