#include "commdlg/FilterFiles.h"

#include <strings.h>
#include <algorithm>
#include <cstring>

#include "commdlg/ProgramFilter.h"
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

DirectoryContents FilterFiles(const std::string& dosDirectory,
                              const std::vector<std::string>& masks, bool withDirectories) {
  const std::string unixDirectory = UnixPathFromDos(dosDirectory);
  const bool programs = MeansProgramFiles(masks);
  // Programs may have any name: the filter takes every name, and a name no mask matches
  // is kept only when its file is a program.
  DirectoryContents contents = ListContents(
      unixDirectory, [&](std::string_view name) { return programs || MatchesAny(masks, name); },
      withDirectories);
  std::vector<std::string>& names = contents.files;
  if (programs) {
    const auto unnamed = std::partition(names.begin(), names.end(), [&](const std::string& name) {
      return MatchesAny(masks, name);
    });
    std::vector<std::string> others(std::make_move_iterator(unnamed),
                                    std::make_move_iterator(names.end()));
    names.erase(unnamed, names.end());
    for (std::string& name : ProgramFilesAmong(unixDirectory, others))
      names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end(), ListedBefore);
  return contents;
}

}  // namespace w16
