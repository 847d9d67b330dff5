#include "kernel/ProcessSnapshot.h"

#include "kernel/ProgramName.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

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

// From "pid (comm) S ppid pgrp session tty tpgid flags ...": comm, the state letter and
// the flags. The name may hold blanks and parentheses, so it ends at the last ')'.
struct StatLine {
  std::string comm;
  char state = 0;
  unsigned long flags = 0;
};

std::optional<StatLine> ParseStat(const std::string& text) {
  const size_t open = text.find('(');
  const size_t close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos || close < open ||
      close + 2 >= text.size()) {
    return std::nullopt;
  }
  StatLine line;
  line.comm = text.substr(open + 1, close - open - 1);
  line.state = text[close + 2];
  const char* field = text.c_str() + close + 2;
  for (int skip = 0; skip < 6 && field; ++skip) {  // state, ppid, pgrp, session, tty, tpgid
    field = std::strchr(field, ' ');
    if (field) ++field;
  }
  if (field) line.flags = std::strtoul(field, nullptr, 10);
  return line;
}

}  // namespace

ProcessSnapshot ProcessSnapshot::Take() {
  ProcessSnapshot snapshot;
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return snapshot;
  while (const dirent* entry = readdir(proc)) {
    if (!IsPid(entry->d_name)) continue;
    const std::optional<StatLine> stat =
        ParseStat(ReadProcFile(std::string("/proc/") + entry->d_name + "/stat"));
    if (!stat || stat->state == 'Z' || stat->state == 'X' || (stat->flags & kKernelThreadFlag)) {
      continue;
    }
    snapshot.processes_.push_back({pid_t(std::atol(entry->d_name)),
                                   NameKey(stat->comm),
                                   stat->comm.size() >= kLongestComm,
                                   {},
                                   {},
                                   {}});
  }
  closedir(proc);
  return snapshot;
}

const std::string& ProcessSnapshot::Executable(const Process& process) {
  if (!process.executable) {
    const std::string link = "/proc/" + std::to_string(process.pid) + "/exe";
    char target[4096];
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    std::string path = length > 0 ? std::string(target, size_t(length)) : std::string();
    // A program replaced on disk while it runs still is that program.
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.size() > kDeleted.size() && path.ends_with(kDeleted)) {
      path.resize(path.size() - kDeleted.size());
    }
    process.executable = std::move(path);
  }
  return *process.executable;
}

const std::string& ProcessSnapshot::Argv0Name(const Process& process) {
  if (!process.argv0Name) {
    const std::string cmdline = ReadProcFile("/proc/" + std::to_string(process.pid) + "/cmdline");
    const std::string_view argv0(cmdline.c_str());
    process.argv0Name = NameKey(argv0);
    // A script started by its #! line runs as "interpreter script-path arguments".
    if (argv0.size() + 1 < cmdline.size() && cmdline[argv0.size() + 1] == '/') {
      process.script = cmdline.c_str() + argv0.size() + 1;
    }
  }
  return *process.argv0Name;
}

const std::string& ProcessSnapshot::Script(const Process& process) {
  Argv0Name(process);
  return process.script;
}

pid_t ProcessSnapshot::FindByName(std::string_view key) const {
  if (key.empty()) return 0;
  for (const Process& process : processes_) {
    if (process.name == key && !process.nameMayBeCut) return process.pid;
  }
  // comm is the executable's name cut to 15 characters unless the program renamed itself
  // or is a script: only a name that comm does not give whole needs more, and the
  // executable link is cheaper to read than the command line.
  for (const Process& process : processes_) {
    if (NameKey(Executable(process)) == key) return process.pid;
  }
  for (const Process& process : processes_) {
    if (Argv0Name(process) == key) return process.pid;
  }
  for (const Process& process : processes_) {
    if (!Script(process).empty() && NameKey(Script(process)) == key) return process.pid;
  }
  return 0;
}

pid_t ProcessSnapshot::FindByExecutable(std::string_view path) const {
  if (path.empty()) return 0;
  for (const Process& process : processes_) {
    if (Executable(process) == path) return process.pid;
  }
  char resolved[PATH_MAX];
  for (const Process& process : processes_) {
    const std::string& script = Script(process);
    if (!script.empty() && realpath(script.c_str(), resolved) && path == resolved) return process.pid;
  }
  return 0;
}

}  // namespace w16
