#include "kernel/ModuleLookup.h"

#include "kernel/DesktopEntryCommand.h"
#include "kernel/DosPath.h"
#include "kernel/ProgramFile.h"
#include "kernel/ProgramName.h"
#include "kernel/ProgramSearch.h"

#include <climits>
#include <cstdlib>
#include <string>

namespace w16 {

namespace {

std::string CanonicalPath(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

}  // namespace

ModuleLookup& ModuleLookup::Instance() {
  static ModuleLookup lookup;
  return lookup;
}

const ProcessSnapshot& ModuleLookup::Snapshot() {
  const auto now = std::chrono::steady_clock::now();
  if (!snapshot_ || now - taken_ >= kSnapshotLife) {
    Forget();
    snapshot_ = ProcessSnapshot::Take();
    taken_ = now;
  }
  return *snapshot_;
}

pid_t ModuleLookup::Find(std::string_view name) {
  if (name.empty()) return 0;
  const ProcessSnapshot& snapshot = Snapshot();  // a new one forgets the old answers
  std::string key(name);
  if (auto known = answers_.find(key); known != answers_.end()) return known->second;
  const pid_t pid = Search(snapshot, name);
  answers_.emplace(std::move(key), pid);
  return pid;
}

pid_t ModuleLookup::Search(const ProcessSnapshot& snapshot, std::string_view name) {
  // A desktop entry's module is the program its Exec starts.
  if (IsDesktopEntryName(std::string(name))) {
    const auto entry = FindProgram(name);
    if (!entry) return 0;
    const DesktopEntryCommand command = DesktopEntryCommand::Of(*entry);
    return command.error == 0 ? snapshot.FindByExecutable(CanonicalPath(command.program)) : 0;
  }
  if (!HasDirectoryPart(name)) {
    return snapshot.FindByName(LowerCase(WithoutProgramExtension(name)));
  }
  for (std::string_view spelling : {name, WithoutProgramExtension(name)}) {
    const std::string canonical = CanonicalPath(UnixPathFromDos(spelling));
    if (canonical.empty()) continue;
    if (const pid_t pid = snapshot.FindByExecutable(canonical)) return pid;
  }
  return 0;
}

}  // namespace w16
