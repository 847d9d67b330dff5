// The live processes of the system, as /proc shows them, kept up to date by ticks.
//
// What a process is (its name, executable, argv[0] and the script its interpreter runs) does
// not change while it runs, so it is kept per pid and start time: an update lists /proc and
// reads the stat line only of processes new since the last update, and a process's
// executable and command line are read only when a lookup first needs them. Zombies and
// kernel threads are left out; a process found by a lookup is checked again (still the
// same process, not a zombie) before it is answered. A process younger than a second may
// not have reached its exec yet (it would show its parent's names), so it is read again at
// each update until it is older.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace w16 {

class ProcessTable {
 public:
  // Drops the processes gone since the last update and reads those that are new.
  void Update();

  // A process whose program name is the key, or 0. The key is lower case without a DOS
  // program extension; it is compared with the process's name (comm), its executable's
  // base name, its argv[0] base name and the base name of the script it runs, each read
  // the same way.
  pid_t FindByName(std::string_view key);

  // A process running the executable, or the script, of this canonical path, or 0.
  pid_t FindByExecutable(std::string_view path);

  size_t Count() const { return processes_.size(); }

  // Reads ahead what the first lookups would otherwise read in one go, at most count
  // processes at a time: the stat lines of the processes not known yet, their executables
  // and command lines. False once nothing is left. The list to read is taken at the first
  // call; processes started later are read by updates, as ever.
  bool ReadAhead(size_t count);

 private:
  struct Process {
    unsigned long long startTime = 0;  // clock ticks after boot: tells a reused pid apart
    bool settled = false;              // old enough to have made its exec
    bool counts = true;                // not a zombie nor a kernel thread, kept to be skipped
    std::string name;                  // comm, lower case, without a DOS program extension
    bool nameMayBeCut = false;         // comm is as long as the kernel keeps
    std::optional<std::string> executable;
    std::string executableName;            // the executable's base name, read as the key is
    std::optional<std::string> argv0Name;  // read with the script from the command line
    std::string scriptName;  // an interpreter's script (argv[1] when an absolute path)...
    std::string scriptPath;  // ...and its canonical path
  };

  static std::optional<Process> Read(pid_t pid, unsigned long long now);  // none when gone
  static const std::string& Executable(pid_t pid, Process& process);
  static const std::string& Argv0Name(pid_t pid, Process& process);

  // The pid when it still runs the process found; otherwise it is forgotten and 0.
  pid_t Confirmed(pid_t pid);

  template <typename Matches>
  pid_t FindFirst(Matches matches);

  std::unordered_map<pid_t, Process> processes_;
  bool readAheadListed_ = false;
  std::vector<pid_t> readAhead_;  // still to read ahead
};

}  // namespace w16
