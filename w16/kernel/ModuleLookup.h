// Answers "does a program of this name run?" for GetModuleHandle.
//
// The process table is brought up to date at most every 300 ms, so the running indicator's
// once-a-second check of all its buttons costs one update of the table (nothing much when
// no process was started), not a scan per button; a name asked again within that time is
// answered from what was found. An answer outlives the update while the table has read no
// process since: a name not running stays so, and a process found is only checked to be
// still running. What a name means (its files' canonical paths, a desktop entry's program)
// is worked out once and kept for kResolutionLife, so a tick looks at no file but /proc.
#pragma once

#include "kernel/ProcessTable.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace w16 {

class ModuleLookup {
 public:
  static constexpr std::chrono::milliseconds kSnapshotLife{300};
  static constexpr std::chrono::seconds kResolutionLife{10};

  static ModuleLookup& Instance();

  // The pid of a live process of this program, or 0. The name is a bare program name or
  // a DOS or Unix path of the program file (see task.h).
  pid_t Find(std::string_view name);

  // Reads ahead, count processes at a time, what the lookups would otherwise read over
  // several ticks; false once nothing is left (see ProcessTable::ReadAhead).
  bool ReadAhead(size_t count) { return table_.ReadAhead(count); }

  // Called after an update that left processes to read, so that the loop reads them
  // ahead when it is idle instead of over the next ticks.
  void WhenProcessesAreLeft(std::function<void()> call) { whenProcessesAreLeft_ = std::move(call); }

  // Makes the next lookup see the process table as it is now.
  void Forget() { current_ = false; }

 private:
  struct Answer {
    pid_t pid = 0;
    uint64_t generation = 0;  // of the table when it was found
    uint64_t update = 0;      // the update it was last given in
  };

  // What a name is looked for as: a program name key, or the canonical paths of the
  // program files it may mean.
  struct Resolution {
    std::string key;
    std::vector<std::string> paths;
  };

  ProcessTable& Table();
  const Resolution& Resolve(std::string_view name);
  static Resolution ResolveNow(std::string_view name);

  ProcessTable table_;
  bool current_ = false;
  uint64_t updates_ = 0;
  std::chrono::steady_clock::time_point taken_;
  std::unordered_map<std::string, Answer> answers_;
  std::function<void()> whenProcessesAreLeft_;
  std::unordered_map<std::string, Resolution> resolutions_;
  std::chrono::steady_clock::time_point resolved_;
};

}  // namespace w16
