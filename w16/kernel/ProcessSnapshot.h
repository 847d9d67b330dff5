// The live processes of the system at one moment, as /proc shows them.
//
// Taking a snapshot reads one small file per process (its stat line: name and state);
// zombies and kernel threads are left out. A process's executable path, argv[0] and the
// script its interpreter runs are read only when a lookup first needs them, and then kept
// for later lookups.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace w16 {

class ProcessSnapshot {
 public:
  static ProcessSnapshot Take();

  // A process whose program name is the key, or 0. The key is lower case without a DOS
  // program extension; it is compared with the process's name (comm), its executable's
  // base name, its argv[0] base name and the base name of the script it runs, each read the
  // same way.
  pid_t FindByName(std::string_view key) const;

  // A process running the executable, or the script, of this canonical path, or 0.
  pid_t FindByExecutable(std::string_view path) const;

  size_t Count() const { return processes_.size(); }

 private:
  struct Process {
    pid_t pid;
    std::string name;   // comm, lower case, without a DOS program extension
    bool nameMayBeCut;  // comm is as long as the kernel keeps, so perhaps cut short
    mutable std::optional<std::string> executable;
    mutable std::optional<std::string> argv0Name;
    mutable std::string script;  // an interpreter's script: argv[1] when an absolute path
  };

  static const std::string& Executable(const Process& process);
  static const std::string& Argv0Name(const Process& process);
  static const std::string& Script(const Process& process);

  std::vector<Process> processes_;
};

}  // namespace w16
