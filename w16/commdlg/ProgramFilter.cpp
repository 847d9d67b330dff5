#include "commdlg/ProgramFilter.h"

#include <strings.h>

#include "controls/DirectoryListing.h"
#include "kernel/DosPath.h"
#include "kernel/ProgramFile.h"

namespace w16 {

bool MeansProgramFiles(const std::vector<std::string>& masks) {
  if (masks.empty()) return false;
  for (const std::string& mask : masks) {
    bool known = false;
    for (const char* program : {"*.exe", "*.com", "*.bat", "*.pif"}) {
      known = known || strcasecmp(mask.c_str(), program) == 0;
    }
    if (!known) return false;
  }
  return true;
}

std::vector<std::string> ProgramFilesIn(const std::string& dosDirectory) {
  const std::string unixDirectory = UnixPathFromDos(dosDirectory);
  std::vector<std::string> programs;
  const bool endsInSeparator = !dosDirectory.empty() && dosDirectory.back() == '\\';
  const std::string spec = dosDirectory + (endsInSeparator ? "*" : "\\*");
  for (std::string& name : ListDirectory(spec, DDL_READWRITE)) {
    if (IsProgramFile(JoinUnixPath(unixDirectory, name))) programs.push_back(std::move(name));
  }
  return programs;
}

}  // namespace w16
