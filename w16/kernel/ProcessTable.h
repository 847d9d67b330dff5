// The live processes of the system, as /proc shows them, kept up to date by ticks.
//
// What a process is (its name, executable, argv[0] and the script its interpreter runs) does
// not change while it runs, so it is kept per pid and read once. An update costs next to
// nothing when no process was started: the kernel's last handed-out pid (in loadavg) tells
// whether any was, and only then is /proc listed, from where the last listing left off, for
// the pids handed out since. A new process is read before the lookups see it, at most
// kReadsPerUpdate of them per update so that thousands of new processes never stall the
// loop: the rest wait for ReadAhead or the next updates. Zombies and kernel threads are left
// out; a process found by a lookup is checked again (still the same process, not a zombie)
// before it is answered. Now and then a whole listing forgets the processes that ended.
//
// A process younger than a second may not have reached its exec yet (it would show its
// parent's names), so it is read again once it is older. Most processes a busy machine
// starts end within that second, so an update reads of a young one only what is cheap (its
// stat line and executable link) and leaves its command line (argv[0], an interpreter's
// script), the costliest file, for when it is older: a program found by those names alone
// shows a tick later.
#pragma once

#include "kernel/ProcDirectory.h"
#include "kernel/ProcessIndex.h"

#include <sys/types.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace w16 {

class ProcessTable {
 public:
  // Processes read in one update: a few milliseconds.
  static constexpr size_t kReadsPerUpdate = 128;

  // What the table has cost, for tests and benchmarks.
  struct Statistics {
    size_t listings = 0;       // of the directory, whole or from a position
    size_t wholeListings = 0;  // of those, whole
    size_t processesRead = 0;  // a process's stat line, executable and command line
  };

  // The root is /proc but for tests, which give a directory of their own made alike.
  explicit ProcessTable(const std::string& root = "/proc");
  ~ProcessTable();
  ProcessTable(const ProcessTable&) = delete;
  ProcessTable& operator=(const ProcessTable&) = delete;

  // Lists the processes started since the last update and reads the new ones, as many as
  // kReadsPerUpdate allows.
  void Update();

  // Reads up to count of the processes listed and not read yet; false once none is left.
  // The first call lists the table when no update has.
  bool ReadAhead(size_t count);

  // A process whose program name is the key, or 0. The key is lower case without a DOS
  // program extension; it is compared with the process's name (comm), its executable's
  // base name, its argv[0] base name and the base name of the script it runs, each read
  // the same way.
  pid_t FindByName(std::string_view key);

  // A process running the executable, or the script, of this canonical path, or 0.
  pid_t FindByExecutable(std::string_view path);

  // Moves on whenever the lookups may answer differently: when a process is read. An
  // answer found at the same generation holds but for the process found having ended.
  uint64_t Generation() const { return generation_; }

  // Whether the process still runs (the same process, not a zombie); looked at once per
  // update. A process that does not is forgotten.
  bool StillRuns(pid_t pid);

  // Whether processes are listed and not read yet.
  bool HasUnread() const { return !unread_.empty(); }

  size_t Count() const { return processes_.size(); }
  const Statistics& Stats() const { return statistics_; }

 private:
  struct Process {
    bool read = false;                 // listed and waiting to be read until then
    unsigned long long startTime = 0;  // clock ticks after boot: tells a reused pid apart
    bool counts = true;                // not a zombie nor a kernel thread, kept to be skipped
    std::string name;                  // comm, lower case, without a DOS program extension
    bool nameMayBeCut = false;         // comm is as long as the kernel keeps
    std::string executable;
    std::string executableName;  // the executable's base name, read as the key is
    std::string argv0Name;
    std::string scriptName;    // an interpreter's script (argv[1] when an absolute path)...
    std::string scriptPath;    // ...and its canonical path
    uint64_t confirmedIn = 0;  // the update that last found it running
  };

  std::optional<pid_t> LastPid();
  void ListNew();
  void ListWhole(std::optional<pid_t> last);
  bool ListSince(pid_t last);  // false when it cannot, and a whole listing must do
  bool HandedOutSince(pid_t pid, pid_t last) const;
  void Listed(pid_t pid, bool handedOutSince);
  // youngWhole: a process younger than a second is read whole, not only its stat line and
  // executable.
  void ReadListed(size_t& budget, bool youngWhole);
  void ReadAgainOlder(size_t& budget);
  bool Read(pid_t pid, Process& process, bool youngWhole);  // false when it is gone
  void ReadExecutable(pid_t pid, Process& process) const;
  void ReadCommandLine(pid_t pid, Process& process) const;  // argv[0] and the script
  std::string ReadFile(pid_t pid, const char* name) const;
  void Index(pid_t pid, const Process& process, bool add);
  void Drop(std::unordered_map<pid_t, Process>::iterator process);
  pid_t FindIn(ProcessIndex::Kind kind, std::string_view value);

  ProcDirectory directory_;
  int loadavg_ = -1;
  std::unordered_map<pid_t, Process> processes_;
  ProcessIndex index_;        // the read processes that count, by their names and paths
  std::deque<pid_t> unread_;  // listed, to read in this order
  std::vector<pid_t> young_;  // read before they were a second old
  bool listed_ = false;       // once the first listing is made
  pid_t lastPid_ = 0;         // the kernel's last pid at the last listing
  ProcDirectory::Entry cursor_ = ProcDirectory::kBeginning;  // where the next listing starts
  size_t listingsSinceWhole_ = 0;
  uint64_t generation_ = 0;
  uint64_t updates_ = 0;
  Statistics statistics_;
};

}  // namespace w16
