// Answers "does a program of this name run?" for GetModuleHandle.
//
// One snapshot of the process table serves every lookup within 300 ms, so the running
// indicator's once-a-second check of all its buttons costs one scan of /proc, not one per
// button.
#pragma once

#include "kernel/ProcessSnapshot.h"

#include <chrono>
#include <optional>
#include <string_view>

namespace w16 {

class ModuleLookup {
 public:
  static constexpr std::chrono::milliseconds kSnapshotLife{300};

  static ModuleLookup& Instance();

  // The pid of a live process of this program, or 0. The name is a bare program name or
  // a DOS or Unix path of the program file (see task.h).
  pid_t Find(std::string_view name);

  // Drops the snapshot, so the next lookup sees the process table as it is now.
  void Forget() { snapshot_.reset(); }

 private:
  const ProcessSnapshot& Snapshot();

  std::optional<ProcessSnapshot> snapshot_;
  std::chrono::steady_clock::time_point taken_;
};

}  // namespace w16
