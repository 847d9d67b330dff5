// The processes a table has read, by each of the names and paths a lookup asks for, so that
// a lookup costs a few hash probes and not a pass over thousands of processes.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace w16 {

class ProcessIndex {
 public:
  // What a value is of the process: its name keys, then its canonical paths.
  enum class Kind : char {
    kName = 'n',            // comm, when the kernel keeps it whole
    kExecutableName = 'e',  // the executable's base name
    kArgv0Name = 'a',       // argv[0]'s base name
    kScriptName = 's',      // the base name of the script an interpreter runs
    kExecutable = 'E',      // the executable's path
    kScriptPath = 'S',      // the script's canonical path
  };

  void Add(Kind kind, std::string_view value, pid_t pid);
  void Remove(Kind kind, std::string_view value, pid_t pid);
  void Clear() { entries_.clear(); }

  // The processes of this value, in no particular order.
  std::vector<pid_t> Find(Kind kind, std::string_view value) const;

 private:
  static std::string Key(Kind kind, std::string_view value);

  // A set per value: many processes may share a name, and each comes and goes alone.
  std::unordered_map<std::string, std::unordered_set<pid_t>> entries_;
};

}  // namespace w16
