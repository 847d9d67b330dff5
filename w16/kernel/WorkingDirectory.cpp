#include "kernel/WorkingDirectory.h"

#include "kernel/AsciiCase.h"
#include "kernel/DosPath.h"

#include <sys/stat.h>
#include <unistd.h>

namespace w16 {
namespace {

bool IsSeparator(char c) {
  return c == '\\' || c == '/';
}

bool IsDirectory(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

WorkingDirectory& WorkingDirectory::Instance() {
  static WorkingDirectory instance;
  return instance;
}

DrivePath WorkingDirectory::Current() const {
  const std::optional<DrivePath> current =
      DriveTable::Current().Present(NormalizeUnixPath(CurrentUnixDirectory()));
  return current ? *current : DrivePath{'C', {}};
}

DrivePath WorkingDirectory::DirectoryOf(char drive) const {
  const DrivePath current = Current();
  if (drive == current.drive) return current;
  auto found = remembered_.find(drive);
  return DrivePath{drive, found == remembered_.end() ? std::vector<std::string>{} : found->second};
}

DrivePath WorkingDirectory::Absolute(std::string_view dosPath) const {
  char drive = 0;
  if (dosPath.size() >= 2 && dosPath[1] == ':') {
    const char letter = AsciiUpper(dosPath[0]);
    if (letter >= 'A' && letter <= 'Z') {
      drive = letter;
      dosPath.remove_prefix(2);
    }
  }
  DrivePath path;
  if (!dosPath.empty() && IsSeparator(dosPath[0])) {
    path.drive = drive ? drive : Current().drive;
  } else {
    path = drive ? DirectoryOf(drive) : Current();
  }
  size_t start = 0;
  while (start < dosPath.size()) {
    size_t end = start;
    while (end < dosPath.size() && !IsSeparator(dosPath[end])) ++end;
    const std::string_view name = dosPath.substr(start, end - start);
    if (name == "..") {
      if (!path.components.empty()) path.components.pop_back();
    } else if (!name.empty() && name != ".") {
      path.components.emplace_back(name);
    }
    start = end + 1;
  }
  return path;
}

bool WorkingDirectory::ChangeDrive(char drive) {
  const DrivePath current = Current();
  if (drive == current.drive) return true;
  const DriveTable drives = DriveTable::Current();
  if (!drives.HasDrive(drive)) return false;
  if (chdir(drives.UnixPath(DirectoryOf(drive)).c_str()) != 0 &&
      chdir(drives.UnixPath(DrivePath{drive, {}}).c_str()) != 0) {
    return false;
  }
  remembered_[current.drive] = current.components;
  remembered_.erase(drive);
  return true;
}

bool WorkingDirectory::ChangeDirectory(std::string_view path) {
  if (path.empty()) return false;
  const DriveTable drives = DriveTable::Current();
  std::optional<DrivePath> wanted;
  std::string directory;
  if (path[0] == '/') {
    directory = path;
    wanted = drives.Present(NormalizeUnixPath(path));
  } else {
    wanted = Absolute(path);
    directory = drives.UnixPath(*wanted);
  }
  if (directory.empty() || !IsDirectory(directory)) return false;
  if (!wanted || wanted->drive == Current().drive) return chdir(directory.c_str()) == 0;
  remembered_[wanted->drive] = wanted->components;
  return true;
}

}  // namespace w16
