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

ProcessTable& ModuleLookup::Table() {
  const auto now = std::chrono::steady_clock::now();
  if (!current_ || now - taken_ >= kSnapshotLife) {
    table_.Update();
    ++updates_;
    current_ = true;
    taken_ = now;
    if (table_.HasUnread() && whenProcessesAreLeft_) whenProcessesAreLeft_();
  }
  return table_;
}

pid_t ModuleLookup::Find(std::string_view name) {
  if (name.empty()) return 0;
  ProcessTable& table = Table();
  std::string key(name);
  if (const auto known = answers_.find(key);
      known != answers_.end() && known->second.update == updates_)
    return known->second.pid;
  const Resolution& resolution = Resolve(name);  // may forget the answers
  Answer& answer = answers_[std::move(key)];
  answer.update = updates_;
  if (answer.generation == table.Generation() && (answer.pid == 0 || table.StillRuns(answer.pid)))
    return answer.pid;
  pid_t pid = resolution.key.empty() ? 0 : table.FindByName(resolution.key);
  for (const std::string& path : resolution.paths) {
    if (pid != 0) break;
    pid = table.FindByExecutable(path);
  }
  answer.pid = pid;
  answer.generation = table.Generation();
  return pid;
}

const ModuleLookup::Resolution& ModuleLookup::Resolve(std::string_view name) {
  const auto now = std::chrono::steady_clock::now();
  if (now - resolved_ >= kResolutionLife) {
    resolutions_.clear();
    answers_.clear();  // found for what the names meant then
    resolved_ = now;
  }
  std::string key(name);
  if (auto known = resolutions_.find(key); known != resolutions_.end()) return known->second;
  return resolutions_.emplace(std::move(key), ResolveNow(name)).first->second;
}

ModuleLookup::Resolution ModuleLookup::ResolveNow(std::string_view name) {
  Resolution resolution;
  // A desktop entry's module is the program its Exec starts.
  if (IsDesktopEntryName(std::string(name))) {
    if (const auto entry = FindProgram(name)) {
      const DesktopEntryCommand command = DesktopEntryCommand::Of(*entry);
      const std::string canonical = command.error == 0 ? CanonicalPath(command.program) : "";
      if (!canonical.empty()) resolution.paths.push_back(canonical);
    }
    return resolution;
  }
  if (!HasDirectoryPart(name)) {
    resolution.key = LowerCase(WithoutProgramExtension(name));
    return resolution;
  }
  for (std::string_view spelling : {name, WithoutProgramExtension(name)}) {
    const std::string canonical = CanonicalPath(UnixPathFromDos(spelling));
    if (!canonical.empty()) resolution.paths.push_back(canonical);
  }
  return resolution;
}

}  // namespace w16
