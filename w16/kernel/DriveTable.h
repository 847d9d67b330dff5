// The drive letters and the Unix directories they stand for.
//
// C: is the Unix root unless W16.INI says otherwise, and C:\WINDOWS is always the Windows
// directory, wherever that lies. [Drives] in W16.INI adds drives: D=/media/usb.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

class ProfileFile;

// A place on a drive: the drive letter (upper case) and the names of the directories
// from the drive's root down, without "." or "..".
struct DrivePath {
  char drive = 'C';
  std::vector<std::string> components;
};

// "C:\USR\BIN" for drive C and the components USR, BIN.
std::string DosText(const DrivePath& path);

// A Unix directory and the names still to be found below it.
struct UnixLocation {
  std::string base;
  std::vector<std::string> components;
};

class DriveTable {
 public:
  DriveTable(std::string windowsDirectory, std::map<char, std::string> roots);

  // The table as W16.INI in the Windows directory sets it up now.
  static DriveTable Current();
  // The table that the [Drives] section of these settings sets up (none: C: alone).
  static DriveTable Of(std::string windowsDirectory, const ProfileFile* settings);

  bool HasDrive(char drive) const { return roots_.count(drive) != 0; }

  // Where a drive path lies on Linux; nullopt for a drive that does not exist.
  std::optional<UnixLocation> Locate(const DrivePath& path) const;

  // The Unix path of a drive path, its names matched case-insensitively on disk; empty
  // for a drive that does not exist.
  std::string UnixPath(const DrivePath& path) const;

  // The drive path of an absolute, normalised Unix path: the drive with the longest root
  // that holds it (the lowest letter among equals), or the Windows directory when that is
  // longer; nullopt when no drive holds it.
  std::optional<DrivePath> Present(std::string_view unixPath) const;

 private:
  std::string windowsDirectory_;
  std::map<char, std::string> roots_;
};

}  // namespace w16
