#include "commdlg/FilterFiles.h"

#include <strings.h>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>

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
  if (!programs) {
    std::sort(names.begin(), names.end(), ListedBefore);
    return contents;
  }
  const auto unnamed = std::partition(
      names.begin(), names.end(), [&](const std::string& name) { return MatchesAny(masks, name); });
  std::vector<std::string> others(std::make_move_iterator(unnamed),
                                  std::make_move_iterator(names.end()));
  names.erase(unnamed, names.end());
  // Both lists are sorted while other threads look at the files of the names no mask takes.
  std::vector<std::size_t> order(others.size());
  std::iota(order.begin(), order.end(), 0);
  const std::vector<char> program = AreProgramFiles(unixDirectory, others, [&] {
    std::sort(names.begin(), names.end(), ListedBefore);
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return ListedBefore(others[a], others[b]); });
  });
  std::vector<std::string> found;
  for (const std::size_t i : order) {
    if (program[i]) found.push_back(std::move(others[i]));
  }
  std::vector<std::string> taken = std::move(names);
  names.clear();
  names.reserve(taken.size() + found.size());
  std::merge(std::make_move_iterator(taken.begin()), std::make_move_iterator(taken.end()),
             std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()),
             std::back_inserter(names), ListedBefore);
  return contents;
}

}  // namespace w16
