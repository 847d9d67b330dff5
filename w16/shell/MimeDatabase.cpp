#include "shell/MimeDatabase.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstdlib>

#include "kernel/FileBytes.h"
#include "kernel/TextLines.h"
#include "shell/XdgDirs.h"

namespace w16 {

namespace {

constexpr std::size_t kMaxGlobsBytes = 4 * 1024 * 1024;
constexpr int kDefaultWeight = 50;
constexpr std::size_t kMaxAncestors = 16;

std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t end = line.find(separator);
    fields.push_back(line.substr(0, end));
    if (end == std::string_view::npos) return fields;
    line.remove_prefix(end + 1);
  }
}

template <typename F>
void ForEachLine(std::string_view text, F&& visit) {
  while (!text.empty()) {
    const std::string_view line = TakeLine(text);
    if (!line.empty() && line.front() != '#') visit(line);
  }
}

}  // namespace

MimeDatabase::MimeDatabase(const std::vector<std::string>& mimeDirs) {
  for (const std::string& dir : mimeDirs) {
    if (auto text = ReadFileText(dir + "/globs2", kMaxGlobsBytes)) {
      AddGlobs2(*text);
    } else if (auto old = ReadFileText(dir + "/globs", kMaxGlobsBytes)) {
      AddGlobs(*old);
    }
    if (auto text = ReadFileText(dir + "/subclasses", kMaxGlobsBytes)) AddSubclasses(*text);
  }
}

MimeDatabase MimeDatabase::FromEnvironment() {
  std::vector<std::string> dirs;
  for (const std::string& dir : XdgDataSearchPath()) dirs.push_back(dir + "/mime");
  return MimeDatabase(dirs);
}

// Lines "weight:type:pattern[:flags]".
void MimeDatabase::AddGlobs2(std::string_view text) {
  ForEachLine(text, [this](std::string_view line) {
    const auto fields = Split(line, ':');
    if (fields.size() < 3 || fields[1].empty() || fields[2].empty()) return;
    const int weight = std::atoi(std::string(fields[0]).c_str());
    const bool caseSensitive = fields.size() > 3 && fields[3].find("cs") != std::string_view::npos;
    globs_.push_back({weight, std::string(fields[1]), std::string(fields[2]), caseSensitive});
  });
}

// Lines "type:pattern".
void MimeDatabase::AddGlobs(std::string_view text) {
  ForEachLine(text, [this](std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos || colon + 1 == line.size()) return;
    globs_.push_back({kDefaultWeight, std::string(line.substr(0, colon)),
                      std::string(line.substr(colon + 1)), false});
  });
}

// Lines "type parent".
void MimeDatabase::AddSubclasses(std::string_view text) {
  ForEachLine(text, [this](std::string_view line) {
    const std::size_t blank = line.find(' ');
    if (blank == 0 || blank == std::string_view::npos || blank + 1 == line.size()) return;
    parents_.emplace_back(line.substr(0, blank), line.substr(blank + 1));
  });
}

std::vector<std::string> MimeDatabase::TypeAndAncestors(const std::string& type) const {
  std::vector<std::string> types{type};
  for (std::size_t i = 0; i < types.size() && types.size() < kMaxAncestors; ++i) {
    std::vector<std::string> parents;
    for (const auto& [child, parent] : parents_) {
      if (child == types[i]) parents.push_back(parent);
    }
    if (types[i].starts_with("text/")) parents.push_back("text/plain");
    for (const std::string& parent : parents) {
      if (std::find(types.begin(), types.end(), parent) == types.end()) types.push_back(parent);
    }
  }
  return types;
}

std::string MimeDatabase::TypeOfName(std::string_view fileName) const {
  const std::string name(fileName);
  const Glob* best = nullptr;
  for (const Glob& glob : globs_) {
    if (best != nullptr &&
        (glob.weight < best->weight ||
         (glob.weight == best->weight && glob.pattern.size() <= best->pattern.size()))) {
      continue;
    }
    const int flags = glob.caseSensitive ? 0 : FNM_CASEFOLD;
    if (fnmatch(glob.pattern.c_str(), name.c_str(), flags) == 0) best = &glob;
  }
  return best != nullptr ? best->type : std::string();
}

}  // namespace w16
