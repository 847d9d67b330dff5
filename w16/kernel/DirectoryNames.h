// The names in directories, kept between lookups of a name in another case: a directory as
// large as /usr/bin is listed once, and again only after it changed.
#pragma once

#include <sys/types.h>

#include <ctime>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace w16 {

class DirectoryNames {
 public:
  static DirectoryNames& Instance();

  // The one name in the directory equal to `name` but for case; none when no name or
  // several are, for a guess could pick another file than the one meant.
  std::optional<std::string> FindIgnoringCase(const std::string& directory, std::string_view name);

 private:
  struct Listing {
    dev_t device;
    ino_t inode;
    timespec modified;
    bool settled;       // listed well after its last change, so its time stamp can be trusted
    std::string names;  // each name followed by a NUL
  };

  const Listing* Current(const std::string& directory);

  std::mutex mutex_;
  std::list<Listing> listings_;  // the most recently used first
};

}  // namespace w16
