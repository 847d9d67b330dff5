#include "kernel/ProcessIndex.h"

namespace w16 {

std::string ProcessIndex::Key(Kind kind, std::string_view value) {
  std::string key(1, char(kind));
  key += value;
  return key;
}

void ProcessIndex::Add(Kind kind, std::string_view value, pid_t pid) {
  if (!value.empty()) entries_[Key(kind, value)].insert(pid);
}

void ProcessIndex::Remove(Kind kind, std::string_view value, pid_t pid) {
  if (value.empty()) return;
  const auto pids = entries_.find(Key(kind, value));
  if (pids == entries_.end()) return;
  pids->second.erase(pid);
  if (pids->second.empty()) entries_.erase(pids);
}

std::vector<pid_t> ProcessIndex::Find(Kind kind, std::string_view value) const {
  if (value.empty()) return {};
  const auto pids = entries_.find(Key(kind, value));
  if (pids == entries_.end()) return {};
  return std::vector<pid_t>(pids->second.begin(), pids->second.end());
}

}  // namespace w16
