// The process entries of a /proc directory, listed whole or from where an earlier listing
// left off.
//
// The real /proc hands out its process entries in pid order, and the position after an
// entry keeps meaning "the processes after this pid" for as long as the directory stays
// open: a tick can list the few processes started since the last one without the kernel
// making entries for the thousands before them. Such a listing reads in small pieces, so
// that it stops soon after the pids it wants. A directory that is not the real /proc (a
// copy made for tests) lists in no such order, and only whole.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace w16 {

class ProcDirectory {
 public:
  struct Entry {
    pid_t pid;
    off_t next;  // the position from which a listing goes on after this entry
  };

  explicit ProcDirectory(const std::string& root);
  ~ProcDirectory();
  ProcDirectory(const ProcDirectory&) = delete;
  ProcDirectory& operator=(const ProcDirectory&) = delete;

  // The directory, for opening a process's files relative to it; -1 when it cannot be
  // opened.
  int Fd() const { return fd_; }

  // Whether listings from a position come in pid order: true for the real /proc until a
  // listing shows otherwise.
  bool InPidOrder() const { return inPidOrder_; }

  // Every process entry; false when the directory cannot be read.
  bool ListWhole(std::vector<Entry>& entries);

  // Where a listing from the beginning starts.
  static constexpr Entry kBeginning{0, 0};

  // The entries after the one given (taken from an earlier listing), in pid order, up to
  // the first pid above last, which is left out. False when the directory cannot be read
  // or the entries came out of order, which ends listings from a position for good.
  bool ListAfter(const Entry& after, pid_t last, std::vector<Entry>& entries);

 private:
  // Reads entries from the position with a buffer of this size until done says to stop
  // or the directory ends.
  template <typename Done>
  bool Read(off_t position, size_t bufferSize, Done done);

  int fd_ = -1;
  bool inPidOrder_ = false;
};

}  // namespace w16
