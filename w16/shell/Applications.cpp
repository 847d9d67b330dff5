#include "shell/Applications.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "shell/XdgDirs.h"

namespace w16 {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxDepth = 3;

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

std::string BaseName(const std::string& path) {
  return fs::path(path).filename().string();
}

}  // namespace

Applications::Applications(std::vector<std::string> directories) {
  std::set<std::string> seen;
  for (const std::string& dir : directories) {
    std::vector<std::pair<std::string, std::string>> found;
    std::error_code error;
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, error);
    for (fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
      if (it.depth() >= kMaxDepth) it.disable_recursion_pending();
      const fs::path& path = it->path();
      if (path.extension() != ".desktop" || !it->is_regular_file(error)) continue;
      std::string id = path.lexically_relative(dir).string();
      std::replace(id.begin(), id.end(), '/', '-');
      found.emplace_back(std::move(id), path.string());
    }
    std::sort(found.begin(), found.end());
    for (auto& entry : found) {
      if (seen.insert(entry.first).second) entries_.push_back(std::move(entry));
    }
  }
}

Applications Applications::FromEnvironment() {
  std::vector<std::string> dirs;
  for (const std::string& dir : XdgDataSearchPath()) dirs.push_back(dir + "/applications");
  return Applications(std::move(dirs));
}

std::optional<std::string> Applications::PathOfId(std::string_view id) const {
  for (const auto& [entryId, path] : entries_) {
    if (entryId == id) return path;
  }
  return std::nullopt;
}

std::optional<DesktopEntry> Applications::EntryRunning(const std::string& executable) const {
  std::optional<DesktopEntry> byBaseName;
  for (const auto& [id, path] : entries_) {
    auto entry = ReadDesktopEntry(path);
    if (!entry || entry->hidden || entry->icon.empty()) continue;
    const std::string program = ExecProgram(entry->exec);
    if (program.empty()) continue;
    if (program.front() == '/' && SameFile(program, executable)) return entry;
    if (!byBaseName && BaseName(program) == BaseName(executable)) byBaseName = std::move(entry);
  }
  return byBaseName;
}

}  // namespace w16
