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

Applications::Applications(const std::vector<std::string>& directories) {
  std::set<std::string> seen;
  for (const std::string& dir : directories) {
    std::vector<Installed> found;
    std::error_code error;
    stamps_.Note(dir);
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, error);
    for (fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
      if (it.depth() >= kMaxDepth) {
        it.disable_recursion_pending();
      } else if (it->is_directory(error)) {
        stamps_.Note(it->path().string());
      }
      const fs::path& path = it->path();
      if (path.extension() != ".desktop" || !it->is_regular_file(error)) continue;
      std::string id = path.lexically_relative(dir).string();
      std::replace(id.begin(), id.end(), '/', '-');
      found.push_back({std::move(id), path.string(), false, std::nullopt});
    }
    std::sort(found.begin(), found.end(),
              [](const Installed& a, const Installed& b) { return a.id < b.id; });
    for (Installed& entry : found) {
      if (seen.insert(entry.id).second) entries_.push_back(std::move(entry));
    }
  }
}

std::vector<std::string> Applications::Directories() {
  std::vector<std::string> dirs;
  for (const std::string& dir : XdgDataSearchPath()) dirs.push_back(dir + "/applications");
  return dirs;
}

std::shared_ptr<const Applications> Applications::Current() {
  static std::shared_ptr<const Applications> snapshot;
  static std::vector<std::string> snapshotDirs;
  static std::string snapshotLocale;  // the entries' names are read in its language
  std::vector<std::string> dirs = Directories();
  std::string locale = MessagesLocale();
  if (!snapshot || dirs != snapshotDirs || locale != snapshotLocale ||
      !snapshot->stamps_.Unchanged()) {
    snapshot = std::make_shared<const Applications>(dirs);
    snapshotDirs = std::move(dirs);
    snapshotLocale = std::move(locale);
  }
  return snapshot;
}

const DesktopEntry* Applications::Read(const Installed& installed) const {
  if (!installed.read) {
    installed.entry = ReadDesktopEntry(installed.path);
    installed.read = true;
  }
  return installed.entry ? &*installed.entry : nullptr;
}

const DesktopEntry* Applications::EntryOfId(std::string_view id) const {
  for (const Installed& installed : entries_) {
    if (installed.id == id) return Read(installed);
  }
  return nullptr;
}

const DesktopEntry* Applications::EntryRunning(const std::string& executable) const {
  const DesktopEntry* byBaseName = nullptr;
  for (const Installed& installed : entries_) {
    const DesktopEntry* entry = Read(installed);
    if (entry == nullptr || entry->hidden || entry->icon.empty()) continue;
    const std::string program = ExecProgram(entry->exec);
    if (program.empty()) continue;
    if (program.front() == '/' && SameFile(program, executable)) return entry;
    if (byBaseName == nullptr && BaseName(program) == BaseName(executable)) byBaseName = entry;
  }
  return byBaseName;
}

}  // namespace w16
