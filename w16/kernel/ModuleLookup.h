// Answers "does a program of this name run?" for GetModuleHandle.
//
// One snapshot of the process table serves every lookup within 300 ms, so the running
// indicator's once-a-second check of all its buttons costs one scan of /proc, not one per
// button; a name asked again within that time is answered from what was found.
#pragma once

#include "kernel/ProcessSnapshot.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace w16 {

class ModuleLookup {
 public:
  static constexpr std::chrono::milliseconds kSnapshotLife{300};

  static ModuleLookup& Instance();

  // The pid of a live process of this program, or 0. The name is a bare program name or
  // a DOS or Unix path of the program file (see task.h).
  pid_t Find(std::string_view name);

  // Drops the snapshot, so the next lookup sees the process table as it is now.
  void Forget() {
    snapshot_.reset();
    answers_.clear();
  }

 private:
  const ProcessSnapshot& Snapshot();
  static pid_t Search(const ProcessSnapshot& snapshot, std::string_view name);

  std::optional<ProcessSnapshot> snapshot_;
  std::chrono::steady_clock::time_point taken_;
  std::unordered_map<std::string, pid_t> answers_;
};

}  // namespace w16
