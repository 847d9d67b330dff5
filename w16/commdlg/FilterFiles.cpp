#include "commdlg/FilterFiles.h"

#include <strings.h>
#include <algorithm>
#include <cstring>

#include "commdlg/ProgramFilter.h"
#include "controls/DirectoryListing.h"
#include "kernel/DosPath.h"
#include "kernel/ProgramFile.h"

namespace w16 {

namespace {

bool MatchesAny(const std::vector<std::string>& masks, std::string_view name) {
  return std::any_of(masks.begin(), masks.end(),
                     [name](const std::string& mask) { return MatchesDosPattern(mask, name); });
}

bool ListedBefore(const std::string& a, const std::string& b) {
  const int order = strcasecmp(a.c_str(), b.c_str());
  return order != 0 ? order < 0 : std::strcmp(a.c_str(), b.c_str()) < 0;
}

}  // namespace

std::vector<std::string> FilterFiles(const std::string& dosDirectory,
                                     const std::vector<std::string>& masks) {
  const std::string unixDirectory = UnixPathFromDos(dosDirectory);
  const bool programs = MeansProgramFiles(masks);
  // Programs may have any name: the filter takes every name, and a name no mask matches
  // is kept only when its file is a program.
  std::vector<std::string> names = ListFiles(
      unixDirectory, [&](std::string_view name) { return programs || MatchesAny(masks, name); });
  if (programs) {
    std::erase_if(names, [&](const std::string& name) {
      return !MatchesAny(masks, name) && !IsProgramFile(JoinUnixPath(unixDirectory, name));
    });
  }
  std::sort(names.begin(), names.end(), ListedBefore);
  return names;
}

}  // namespace w16
