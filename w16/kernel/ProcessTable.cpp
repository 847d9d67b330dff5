#include "kernel/ProcessTable.h"

#include "kernel/ProcFiles.h"
#include "kernel/ProgramName.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace w16 {

namespace {

constexpr unsigned long kKernelThreadFlag = 0x00200000;  // PF_KTHREAD
constexpr size_t kLongestComm = 15;

// The first 4 KiB of a /proc file, which hand out what fits in one read: a stat line
// whole, and at least argv[0] of a command line.
std::string ReadProcFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char buffer[4096];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  close(fd);
  return got > 0 ? std::string(buffer, size_t(got)) : std::string();
}

std::string ProcFile(pid_t pid, const char* name) {
  return "/proc/" + std::to_string(pid) + "/" + name;
}

std::string NameKey(std::string_view name) {
  return LowerCase(WithoutProgramExtension(BaseName(name)));
}

bool IsPid(const char* name) {
  if (*name == '\0') return false;
  for (; *name; ++name) {
    if (*name < '0' || *name > '9') return false;
  }
  return true;
}

// Clock ticks since boot, the unit of a process's start time.
unsigned long long TicksSinceBoot() {
  const double seconds = std::atof(ReadProcFile("/proc/uptime").c_str());
  return static_cast<unsigned long long>(seconds * double(sysconf(_SC_CLK_TCK)));
}

bool IsLive(const ProcStat& stat) {
  return stat.state != 'Z' && stat.state != 'X' && !(stat.flags & kKernelThreadFlag);
}

}  // namespace

std::optional<ProcessTable::Process> ProcessTable::Read(pid_t pid, unsigned long long now) {
  const std::optional<ProcStat> stat = ParseProcStat(ReadProcFile(ProcFile(pid, "stat")));
  if (!stat) return std::nullopt;
  Process process;
  process.counts = IsLive(*stat);
  process.startTime = stat->startTime;
  process.settled = now >= stat->startTime + (unsigned long long)sysconf(_SC_CLK_TCK);
  process.name = NameKey(stat->comm);
  process.nameMayBeCut = stat->comm.size() >= kLongestComm;
  return process;
}

void ProcessTable::Update() {
  DIR* proc = opendir("/proc");
  if (proc == nullptr) {
    processes_.clear();
    return;
  }
  const unsigned long long now = TicksSinceBoot();
  std::unordered_set<pid_t> listed;
  listed.reserve(processes_.size() + 64);
  while (const dirent* entry = readdir(proc)) {
    if (!IsPid(entry->d_name)) continue;
    const pid_t pid = pid_t(std::atol(entry->d_name));
    listed.insert(pid);
    const auto known = processes_.find(pid);
    if (known != processes_.end() && known->second.settled) continue;
    if (known != processes_.end()) processes_.erase(known);
    if (std::optional<Process> process = Read(pid, now))
      processes_.emplace(pid, std::move(*process));
  }
  closedir(proc);
  std::erase_if(processes_, [&](const auto& entry) { return !listed.contains(entry.first); });
}

bool ProcessTable::ReadAhead(size_t count) {
  if (!readAheadListed_) {
    readAheadListed_ = true;
    if (DIR* proc = opendir("/proc")) {
      while (const dirent* entry = readdir(proc)) {
        if (IsPid(entry->d_name)) readAhead_.push_back(pid_t(std::atol(entry->d_name)));
      }
      closedir(proc);
    }
  }
  const unsigned long long now = TicksSinceBoot();
  for (; count > 0 && !readAhead_.empty(); --count) {
    const pid_t pid = readAhead_.back();
    readAhead_.pop_back();
    auto known = processes_.find(pid);
    if (known == processes_.end()) {
      std::optional<Process> process = Read(pid, now);
      if (!process) continue;
      known = processes_.emplace(pid, std::move(*process)).first;
    }
    Process& process = known->second;
    // A process that may not have made its exec yet is read again by the next update.
    if (!process.counts || !process.settled) continue;
    Executable(pid, process);
    Argv0Name(pid, process);
  }
  return !readAhead_.empty();
}

pid_t ProcessTable::Confirmed(pid_t pid) {
  const std::optional<ProcStat> stat = ParseProcStat(ReadProcFile(ProcFile(pid, "stat")));
  const auto known = processes_.find(pid);
  if (stat && IsLive(*stat) && known != processes_.end() &&
      known->second.startTime == stat->startTime) {
    return pid;
  }
  // Gone, a zombie, or another process under a reused pid: read afresh next update.
  if (known != processes_.end()) processes_.erase(known);
  return 0;
}

template <typename Matches>
pid_t ProcessTable::FindFirst(Matches matches) {
  for (;;) {
    pid_t found = 0;
    for (auto& [pid, process] : processes_) {
      if (process.counts && matches(pid, process)) {
        found = pid;
        break;
      }
    }
    if (found == 0 || Confirmed(found) != 0) return found;
  }
}

pid_t ProcessTable::FindByName(std::string_view key) {
  if (key.empty()) return 0;
  // comm is the executable's name cut to 15 characters unless the program renamed itself
  // or is a script: only a name that comm does not give whole needs more, and the
  // executable link is cheaper to read than the command line.
  if (pid_t pid = FindFirst(
          [&](pid_t, Process& process) { return process.name == key && !process.nameMayBeCut; })) {
    return pid;
  }
  if (pid_t pid = FindFirst([&](pid_t id, Process& process) {
        Executable(id, process);
        return process.executableName == key;
      })) {
    return pid;
  }
  if (pid_t pid =
          FindFirst([&](pid_t id, Process& process) { return Argv0Name(id, process) == key; })) {
    return pid;
  }
  return FindFirst([&](pid_t id, Process& process) {
    Argv0Name(id, process);
    return !process.scriptName.empty() && process.scriptName == key;
  });
}

pid_t ProcessTable::FindByExecutable(std::string_view path) {
  if (path.empty()) return 0;
  if (pid_t pid =
          FindFirst([&](pid_t id, Process& process) { return Executable(id, process) == path; })) {
    return pid;
  }
  return FindFirst([&](pid_t id, Process& process) {
    Argv0Name(id, process);
    return !process.scriptPath.empty() && process.scriptPath == path;
  });
}

const std::string& ProcessTable::Executable(pid_t pid, Process& process) {
  if (!process.executable) {
    const std::string link = ProcFile(pid, "exe");
    char target[4096];
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    std::string path =
        ExecutableOfLink(length > 0 ? std::string(target, size_t(length)) : std::string());
    process.executableName = NameKey(path);
    process.executable = std::move(path);
  }
  return *process.executable;
}

const std::string& ProcessTable::Argv0Name(pid_t pid, Process& process) {
  if (!process.argv0Name) {
    const ProcCommandLine line = ParseProcCommandLine(ReadProcFile(ProcFile(pid, "cmdline")));
    process.argv0Name = NameKey(line.argv0);
    // A script started by its #! line runs as "interpreter script-path arguments".
    if (!line.script.empty()) {
      process.scriptName = NameKey(line.script);
      char resolved[PATH_MAX];
      if (realpath(line.script.c_str(), resolved)) process.scriptPath = resolved;
    }
  }
  return *process.argv0Name;
}

}  // namespace w16
