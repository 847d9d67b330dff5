// The time stamps of the directories a scan listed, to tell later whether a listing would
// still give the same names: a file added, removed or renamed in a directory changes its
// time stamp. A file changed in place does not.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace w16 {

class DirectoryStamps {
 public:
  // Notes the directory as it is now; call before listing it. A directory that does not
  // exist is noted as missing, so that its creation shows.
  void Note(const std::string& directory);

  // True when every noted directory still has its stamp. A directory that changed within
  // the file system clock's last ticks before it was noted may change again without its
  // stamp showing it: then the answer is false.
  bool Unchanged() const;

 private:
  struct Stamp {
    std::string path;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    long long modifiedNs = 0;
    bool operator==(const Stamp&) const = default;
  };
  static Stamp StampOf(const std::string& path);

  std::vector<Stamp> stamps_;
  bool trusted_ = true;
};

}  // namespace w16
