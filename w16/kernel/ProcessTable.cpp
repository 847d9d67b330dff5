#include "kernel/ProcessTable.h"

#include "kernel/ProcFiles.h"
#include "kernel/ProgramName.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <unordered_set>

namespace w16 {

namespace {

constexpr unsigned long kKernelThreadFlag = 0x00200000;  // PF_KTHREAD
constexpr size_t kLongestComm = 15;

// The pids handed out just before a listing are listed again by the next one: a process
// whose pid the kernel has handed out may show in /proc a moment later.
constexpr pid_t kOverlap = 64;

// Listings from a position between two whole ones, which forget the processes that ended.
constexpr size_t kWholeListingEvery = 60;

// The first 4 KiB of a /proc file, which hand out what fits in one read: a stat line
// whole, and at least argv[0] of a command line.
std::string ReadUpTo4K(int fd) {
  if (fd < 0) return {};
  char buffer[4096];
  const ssize_t got = read(fd, buffer, sizeof buffer);
  close(fd);
  return got > 0 ? std::string(buffer, size_t(got)) : std::string();
}

std::string NameKey(std::string_view name) {
  return LowerCase(WithoutProgramExtension(BaseName(name)));
}

// Clock ticks since boot, the unit of a process's start time.
unsigned long long TicksSinceBoot() {
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  const auto ticks = (unsigned long long)sysconf(_SC_CLK_TCK);
  return (unsigned long long)now.tv_sec * ticks +
         (unsigned long long)now.tv_nsec * ticks / 1000000000ULL;
}

bool IsLive(const ProcStat& stat) {
  return stat.state != 'Z' && stat.state != 'X' && !(stat.flags & kKernelThreadFlag);
}

// Where the next listing starts: after the greatest pid of these entries (in pid order)
// that lies kOverlap below the last pid handed out, or otherwise. The position after an
// entry may be that of the entry after it, skipping the free pids between them, so the
// entry chosen has one after it at or below the last pid: the pids the kernel hands out
// next lie above the last one, and so after the position.
ProcDirectory::Entry CursorIn(const std::vector<ProcDirectory::Entry>& ascending, pid_t last,
                              ProcDirectory::Entry otherwise) {
  for (size_t i = 0; i + 1 < ascending.size(); ++i) {
    if (ascending[i].pid > last - kOverlap || ascending[i + 1].pid > last) break;
    otherwise = ascending[i];
  }
  return otherwise;
}

}  // namespace

ProcessTable::ProcessTable(const std::string& root)
    : directory_(root),
      loadavg_(directory_.Fd() < 0 ? -1
                                   : openat(directory_.Fd(), "loadavg", O_RDONLY | O_CLOEXEC)) {}

ProcessTable::~ProcessTable() {
  if (loadavg_ >= 0) close(loadavg_);
}

std::optional<pid_t> ProcessTable::LastPid() {
  if (loadavg_ < 0) return std::nullopt;
  char buffer[256];
  const ssize_t got = pread(loadavg_, buffer, sizeof buffer, 0);
  if (got <= 0) return std::nullopt;
  return ParseLastPid(std::string_view(buffer, size_t(got)));
}

void ProcessTable::Update() {
  ++updates_;
  ListNew();
  size_t budget = kReadsPerUpdate;
  ReadAgainOlder(budget);
  ReadListed(budget, false);
}

bool ProcessTable::ReadAhead(size_t count) {
  if (!listed_) ListNew();
  ReadListed(count, true);
  return !unread_.empty();
}

void ProcessTable::ListNew() {
  const std::optional<pid_t> last = LastPid();
  if (listed_ && last && *last == lastPid_) return;  // no process started since
  const bool whole =
      !listed_ || !last || !directory_.InPidOrder() || listingsSinceWhole_ >= kWholeListingEvery;
  if (whole || !ListSince(*last)) ListWhole(last);
  listed_ = true;
  lastPid_ = last.value_or(0);
}

bool ProcessTable::HandedOutSince(pid_t pid, pid_t last) const {
  if (!listed_ || last == lastPid_) return false;
  if (lastPid_ < last) return pid > lastPid_ && pid <= last;
  return pid > lastPid_ || pid <= last;  // the pids wrapped round
}

void ProcessTable::ListWhole(std::optional<pid_t> last) {
  ++statistics_.listings;
  ++statistics_.wholeListings;
  listingsSinceWhole_ = 0;
  std::vector<ProcDirectory::Entry> entries;
  if (!directory_.ListWhole(entries)) {
    processes_.clear();
    index_.Clear();
    unread_.clear();
    young_.clear();
    cursor_ = ProcDirectory::kBeginning;
    return;
  }
  std::unordered_set<pid_t> listed;
  listed.reserve(entries.size());
  // The newest first: the user's programs were most likely started after the system's.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    listed.insert(entry->pid);
    Listed(entry->pid, last && HandedOutSince(entry->pid, *last));
  }
  for (auto process = processes_.begin(); process != processes_.end();) {
    const auto next = std::next(process);
    if (!listed.contains(process->first)) Drop(process);
    process = next;
  }
  cursor_ = last ? CursorIn(entries, *last, ProcDirectory::kBeginning) : ProcDirectory::kBeginning;
}

bool ProcessTable::ListSince(pid_t last) {
  std::vector<ProcDirectory::Entry> entries;
  const bool wrapped = last < lastPid_;
  if (!directory_.ListAfter(cursor_, wrapped ? std::numeric_limits<pid_t>::max() : last, entries))
    return false;
  ProcDirectory::Entry cursor = CursorIn(entries, last, cursor_);
  if (wrapped) {
    std::vector<ProcDirectory::Entry> low;
    if (!directory_.ListAfter(ProcDirectory::kBeginning, last, low)) return false;
    cursor = CursorIn(low, last, ProcDirectory::kBeginning);
    entries.insert(entries.end(), low.begin(), low.end());
  }
  ++statistics_.listings;
  ++listingsSinceWhole_;
  for (const ProcDirectory::Entry& entry : entries)
    Listed(entry.pid, HandedOutSince(entry.pid, last));
  cursor_ = cursor;
  return true;
}

void ProcessTable::Listed(pid_t pid, bool handedOutSince) {
  const auto [known, added] = processes_.try_emplace(pid);
  if (!added && !handedOutSince) return;
  if (!added) {  // another process under a pid handed out again
    Index(pid, known->second, false);
    known->second = Process{};
  }
  unread_.push_back(pid);
}

void ProcessTable::ReadListed(size_t& budget, bool youngWhole) {
  while (!unread_.empty()) {
    const pid_t pid = unread_.front();
    const auto known = processes_.find(pid);
    if (known == processes_.end() || known->second.read) {
      unread_.pop_front();  // ended, or read already
      continue;
    }
    if (budget == 0) return;
    --budget;
    unread_.pop_front();
    if (!Read(pid, known->second, youngWhole)) Drop(known);
  }
}

void ProcessTable::ReadAgainOlder(size_t& budget) {
  if (young_.empty()) return;
  const unsigned long long now = TicksSinceBoot();
  const auto second = (unsigned long long)sysconf(_SC_CLK_TCK);
  std::vector<pid_t> young;
  young.swap(young_);
  for (const pid_t pid : young) {
    const auto known = processes_.find(pid);
    if (known == processes_.end() || !known->second.read) continue;  // ended, or to read anew
    if (budget == 0 || now < known->second.startTime + second) {
      young_.push_back(pid);
      continue;
    }
    --budget;
    if (!Read(pid, known->second, true)) Drop(known);
  }
}

std::string ProcessTable::ReadFile(pid_t pid, const char* name) const {
  char path[64];
  std::snprintf(path, sizeof path, "%d/%s", int(pid), name);
  return ReadUpTo4K(openat(directory_.Fd(), path, O_RDONLY | O_CLOEXEC));
}

bool ProcessTable::Read(pid_t pid, Process& process, bool youngWhole) {
  Index(pid, process, false);
  const std::optional<ProcStat> stat = ParseProcStat(ReadFile(pid, "stat"));
  if (!stat) return false;
  ++statistics_.processesRead;
  ++generation_;
  process = Process{};
  process.read = true;
  process.counts = IsLive(*stat);
  process.startTime = stat->startTime;
  process.name = NameKey(stat->comm);
  process.nameMayBeCut = stat->comm.size() >= kLongestComm;
  const bool young = TicksSinceBoot() < stat->startTime + (unsigned long long)sysconf(_SC_CLK_TCK);
  if (young) young_.push_back(pid);
  if (!process.counts) return true;
  ReadExecutable(pid, process);
  if (!young || youngWhole) ReadCommandLine(pid, process);
  Index(pid, process, true);
  return true;
}

void ProcessTable::ReadExecutable(pid_t pid, Process& process) const {
  char link[64], target[4096];
  std::snprintf(link, sizeof link, "%d/exe", int(pid));
  const ssize_t length = readlinkat(directory_.Fd(), link, target, sizeof target);
  process.executable =
      ExecutableOfLink(length > 0 ? std::string(target, size_t(length)) : std::string());
  process.executableName = NameKey(process.executable);
}

void ProcessTable::ReadCommandLine(pid_t pid, Process& process) const {
  const ProcCommandLine line = ParseProcCommandLine(ReadFile(pid, "cmdline"));
  process.argv0Name = NameKey(line.argv0);
  // A script started by its #! line runs as "interpreter script-path arguments".
  if (!line.script.empty()) {
    process.scriptName = NameKey(line.script);
    char resolved[PATH_MAX];
    if (realpath(line.script.c_str(), resolved)) process.scriptPath = resolved;
  }
}

void ProcessTable::Index(pid_t pid, const Process& process, bool add) {
  if (!process.read || !process.counts) return;
  using Kind = ProcessIndex::Kind;
  const std::pair<Kind, const std::string*> values[] = {
      {Kind::kName, process.nameMayBeCut ? nullptr : &process.name},
      {Kind::kExecutableName, &process.executableName},
      {Kind::kArgv0Name, &process.argv0Name},
      {Kind::kScriptName, &process.scriptName},
      {Kind::kExecutable, &process.executable},
      {Kind::kScriptPath, &process.scriptPath},
  };
  for (const auto& [kind, value] : values) {
    if (value == nullptr) continue;
    if (add) {
      index_.Add(kind, *value, pid);
    } else {
      index_.Remove(kind, *value, pid);
    }
  }
}

void ProcessTable::Drop(std::unordered_map<pid_t, Process>::iterator process) {
  Index(process->first, process->second, false);
  processes_.erase(process);
}

bool ProcessTable::StillRuns(pid_t pid) {
  const auto known = processes_.find(pid);
  if (known == processes_.end() || !known->second.read) return false;
  if (known->second.confirmedIn == updates_) return true;
  const std::optional<ProcStat> stat = ParseProcStat(ReadFile(pid, "stat"));
  if (stat && IsLive(*stat) && known->second.startTime == stat->startTime) {
    known->second.confirmedIn = updates_;
    return true;
  }
  // Gone, a zombie, or another process under a reused pid, which a listing brings back.
  Drop(known);
  return false;
}

pid_t ProcessTable::FindIn(ProcessIndex::Kind kind, std::string_view value) {
  for (const pid_t pid : index_.Find(kind, value)) {
    if (StillRuns(pid)) return pid;
  }
  return 0;
}

pid_t ProcessTable::FindByName(std::string_view key) {
  if (key.empty()) return 0;
  // comm is the executable's name cut to 15 characters unless the program renamed itself
  // or is a script: a name that comm gives whole answers first.
  using Kind = ProcessIndex::Kind;
  for (const Kind kind :
       {Kind::kName, Kind::kExecutableName, Kind::kArgv0Name, Kind::kScriptName}) {
    if (const pid_t pid = FindIn(kind, key)) return pid;
  }
  return 0;
}

pid_t ProcessTable::FindByExecutable(std::string_view path) {
  if (path.empty()) return 0;
  if (const pid_t pid = FindIn(ProcessIndex::Kind::kExecutable, path)) return pid;
  return FindIn(ProcessIndex::Kind::kScriptPath, path);
}

}  // namespace w16
