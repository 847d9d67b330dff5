#include "shell/Applications.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "kernel/ReleaseElsewhere.h"
#include "kernel/ThreadShare.h"
#include "shell/XdgDirs.h"
#include "user/LoopCalls.h"

namespace w16 {

namespace fs = std::filesystem;

namespace {

// Entries stand in an applications directory or in its subdirectories up to this deep.
constexpr int kMaxDepth = 3;
constexpr std::string_view kSuffix = ".desktop";

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return fs::equivalent(a, b, error) && !error;
}

std::string BaseName(const std::string& path) {
  return fs::path(path).filename().string();
}

struct FileKind {
  bool directory = false;
  bool regular = false;
  bool link = false;
};

// What a listed name is, links followed; from the listing itself where it says.
FileKind KindOf(const dirent& item, const std::string& path) {
  if (item.d_type == DT_DIR) return {true, false, false};
  if (item.d_type == DT_REG) return {false, true, false};
  struct stat info;
  if (lstat(path.c_str(), &info) != 0) return {};
  const bool link = S_ISLNK(info.st_mode);
  if (link && stat(path.c_str(), &info) != 0) return {false, false, true};
  return {S_ISDIR(info.st_mode), S_ISREG(info.st_mode), link};
}

}  // namespace

bool Applications::ById(const Installed& a, const Installed& b) {
  return a.id < b.id;
}

Applications::Applications(const std::vector<std::string>& directories) {
  std::vector<std::vector<Installed>> listed(directories.size());
  std::size_t total = 0;
  for (std::size_t i = 0; i < directories.size(); ++i) {
    ListDirectory(directories[i], "", 0, listed[i]);
    std::sort(listed[i].begin(), listed[i].end(), [](const Installed& a, const Installed& b) {
      const int order = a.id.compare(b.id);
      return order != 0 ? order < 0 : a.path < b.path;
    });
    total += listed[i].size();
  }
  // An id stands once: the first of a directory (a subdirectory's name may make the id of a
  // file beside it), and only when no earlier directory has it.
  std::vector<std::vector<bool>> kept(listed.size());
  for (std::size_t i = 0; i < listed.size(); ++i) {
    const std::vector<Installed>& found = listed[i];
    kept[i].resize(found.size());
    for (std::size_t k = 0; k < found.size(); ++k) {
      const bool repeated = k > 0 && found[k - 1].id == found[k].id;
      kept[i][k] = !repeated && std::none_of(listed.begin(), listed.begin() + std::ptrdiff_t(i),
                                             [&](const std::vector<Installed>& earlier) {
                                               return std::binary_search(
                                                   earlier.begin(), earlier.end(), found[k], ById);
                                             });
    }
  }
  entries_.reserve(total);
  for (std::size_t i = 0; i < listed.size(); ++i) {
    for (std::size_t k = 0; k < listed[i].size(); ++k) {
      if (kept[i][k]) entries_.push_back(std::move(listed[i][k]));
    }
  }
}

// The entries of one directory and of its subdirectories down to kMaxDepth, with their ids:
// the names below the applications directory joined by '-'. The kind of a file comes from
// the listing; only links and files of unknown kind are looked at.
void Applications::ListDirectory(const std::string& dir, const std::string& idPrefix, int depth,
                                 std::vector<Installed>& found) {
  stamps_.Note(dir);
  DIR* listing = opendir(dir.c_str());
  if (listing == nullptr) return;
  std::vector<std::string> subdirectories;
  while (const dirent* item = readdir(listing)) {
    const std::string_view name = item->d_name;
    if (name == "." || name == "..") continue;
    std::string path = dir + '/' + item->d_name;
    const FileKind kind = KindOf(*item, path);
    if (kind.directory && depth < kMaxDepth) {
      // A link to a directory is noted, not followed: its target may hold this one.
      if (kind.link) {
        stamps_.Note(path);
      } else {
        subdirectories.emplace_back(name);
      }
    }
    if (kind.regular && name.size() > kSuffix.size() && name.ends_with(kSuffix))
      found.push_back({idPrefix + item->d_name, std::move(path), false, nullptr});
  }
  closedir(listing);
  for (const std::string& name : subdirectories)
    ListDirectory(dir + '/' + name, idPrefix + name + '-', depth + 1, found);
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
    // Freeing the snapshot replaced takes half as long as listing 100,000 entries anew: it is
    // freed apart, once the loop is idle, so that it neither holds up the loop nor slows the
    // listing.
    if (snapshot)
      CallWhenIdle(
          [replaced = std::move(snapshot)]() mutable { ReleaseElsewhere(std::move(replaced)); });
    snapshot = std::make_shared<const Applications>(dirs);
    snapshotDirs = std::move(dirs);
    snapshotLocale = std::move(locale);
  }
  return snapshot;
}

const DesktopEntry* Applications::Read(const Installed& installed) const {
  if (!installed.read) {
    if (std::optional<DesktopEntry> entry = ReadDesktopEntry(installed.path))
      installed.entry = std::make_unique<const DesktopEntry>(std::move(*entry));
    installed.read = true;
  }
  return installed.entry.get();
}

void Applications::ReadRange(std::size_t first, std::size_t end) const {
  // Only what is not read yet is shared out: a range read before starts no thread.
  std::vector<const Installed*> unread;
  for (std::size_t i = first; i < end; ++i) {
    if (!entries_[i].read) unread.push_back(&entries_[i]);
  }
  // A thread's start costs about what a few files do; each thread writes only the entries
  // it reads.
  ShareAmongThreads(unread.size(), 50, [&](std::size_t i) { Read(*unread[i]); });
}

const DesktopEntry* Applications::EntryOfId(std::string_view id) const {
  for (const Installed& installed : entries_) {
    if (installed.id == id) return Read(installed);
  }
  return nullptr;
}

std::vector<const DesktopEntry*> Applications::EntriesRunning(const std::string& executable) const {
  ReadRange(0, entries_.size());
  std::vector<const DesktopEntry*> byPath, byBaseName;
  for (const Installed& installed : entries_) {
    const DesktopEntry* entry = Read(installed);
    if (entry == nullptr || entry->hidden || entry->icon.empty()) continue;
    const std::string program = ExecProgram(entry->exec);
    if (program.empty()) continue;
    if (program.front() == '/' && SameFile(program, executable))
      byPath.push_back(entry);
    else if (BaseName(program) == BaseName(executable))
      byBaseName.push_back(entry);
  }
  byPath.insert(byPath.end(), byBaseName.begin(), byBaseName.end());
  return byPath;
}

}  // namespace w16
