// The installed desktop entries of the applications directories, by desktop file id.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/DesktopEntry.h"
#include "shell/DirectoryStamps.h"

namespace w16 {

class Applications {
 public:
  // Directories to scan, most important first; an id found in an earlier one hides the
  // same id in later ones. Entries are read when first needed, then kept.
  explicit Applications(const std::vector<std::string>& directories);

  // A snapshot of $XDG_DATA_HOME/applications and applications/ in each of
  // $XDG_DATA_DIRS, kept while no directory it listed changed and the language of messages
  // stays the same (the entries' names are read in it): the directories are scanned
  // once, and an application installed or removed since is seen at the next call. An
  // entry changed in place (not written anew) is seen once a directory changes.
  static std::shared_ptr<const Applications> Current();

  // $XDG_DATA_HOME/applications, then applications/ in each of $XDG_DATA_DIRS.
  static std::vector<std::string> Directories();

  // The entry of a desktop file id ("org.example.Editor.desktop"; an entry in a
  // subdirectory kde/foo.desktop has the id kde-foo.desktop); nothing for an unknown id or
  // an unreadable file.
  const DesktopEntry* EntryOfId(std::string_view id) const;

  // The visible entries with an icon whose Exec program is the executable, best first: those
  // naming the same file by path before those naming it by base name alone.
  std::vector<const DesktopEntry*> EntriesRunning(const std::string& executable) const;

  // The installed entries, each id once, in a fixed order: by directory, then by id.
  std::size_t Count() const { return entries_.size(); }
  // The entry at that place of the order, read at its first use; nullptr for an unreadable
  // file.
  const DesktopEntry* EntryAt(std::size_t index) const { return Read(entries_[index]); }
  const std::string& PathAt(std::size_t index) const { return entries_[index].path; }
  // Reads the entries from index first up to index end, those not read yet, the files shared
  // among a few threads: what EntryAt reads one at a time. No other thread may use the
  // applications meanwhile.
  void ReadRange(std::size_t first, std::size_t end) const;

 private:
  struct Installed {
    std::string id;
    std::string path;
    mutable bool read = false;
    mutable std::unique_ptr<const DesktopEntry> entry;  // small to list and sort by the 100,000
  };

  static bool ById(const Installed& a, const Installed& b);
  const DesktopEntry* Read(const Installed& installed) const;
  void ListDirectory(const std::string& dir, const std::string& idPrefix, int depth,
                     std::vector<Installed>& found);

  std::vector<Installed> entries_;  // ids unique
  DirectoryStamps stamps_;          // of the directories listed
};

}  // namespace w16
