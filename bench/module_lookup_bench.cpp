// The running indicator's tick: 24 GetModuleHandle lookups against this machine's process
// table, with a fresh /proc snapshot (cold) and within one snapshot's life (warm), beside
// what the same question costs asked of pgrep -x 24 times. And the first tick of a process,
// whose table knows nothing yet: at once, or after the loop read the table ahead in steps
// (what one such step costs, and all of them); and a tick that finds new processes.
//
// The argument of the first-tick cases is the number of processes on the machine: the
// benchmark starts sleeping children of its own until /proc lists that many (0: as it is),
// and ends them when it is done.
#include <w16/kernel/task.h>

#include "kernel/ModuleLookup.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

// A bar of 24 buttons: a few programs that run here, most that do not, some by path.
constexpr std::array<const char*, 24> kNames = {"NOTEPAD.EXE",
                                                "WRITE.EXE",
                                                "CALC.EXE",
                                                "xterm",
                                                "firefox",
                                                "gimp",
                                                "libreoffice",
                                                "thunderbird",
                                                "bash",
                                                "sh",
                                                "module_lookup_bench",
                                                "INIT",
                                                "gnome-calculator",
                                                "gedit",
                                                "code",
                                                "vlc",
                                                "/usr/bin/xterm",
                                                "C:\\USR\\BIN\\BASH.EXE",
                                                "C:\\WINDOWS\\CLOCK.EXE",
                                                "evince",
                                                "nautilus",
                                                "konsole",
                                                "inkscape",
                                                "blender"};

// Starts `sleep` with its output on /dev/null; 0 when it cannot be started.
pid_t SpawnSleep() {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  char* argv[] = {const_cast<char*>("sleep"), const_cast<char*>("3600"), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "sleep", &actions, nullptr, argv, environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void End(std::vector<pid_t>& children, size_t keep = 0) {
  while (children.size() > keep) {
    kill(children.back(), SIGKILL);
    waitpid(children.back(), nullptr, 0);
    children.pop_back();
  }
}

size_t ProcessesListed() {
  size_t count = 0;
  if (DIR* proc = opendir("/proc")) {
    while (const dirent* entry = readdir(proc)) count += std::isdigit(entry->d_name[0]) != 0;
    closedir(proc);
  }
  return count;
}

// The sleeping children that make up the machine's process count.
std::vector<pid_t> population;

// Starts or ends children until /proc lists about `count` processes (0: none of ours).
bool SetPopulation(size_t count) {
  if (count == 0) {
    End(population);
    return true;
  }
  size_t listed = ProcessesListed();
  while (listed > count && !population.empty()) {
    End(population, population.size() - 1);
    --listed;
  }
  if (listed >= count) return true;
  for (; listed < count; ++listed) {
    const pid_t pid = SpawnSleep();
    if (pid == 0) return false;
    population.push_back(pid);
  }
  sleep(2);  // a process younger than a second is read again, which is not the case measured
  return true;
}

void Lookup24(benchmark::State& state, bool cold) {
  int found = 0;
  for (auto _ : state) {
    if (cold) w16::ModuleLookup::Instance().Forget();
    found = 0;
    for (const char* name : kNames) found += GetModuleHandle(name) != 0;
    benchmark::DoNotOptimize(found);
  }
  state.counters["running"] = found;
}

void BM_Lookup24Cold(benchmark::State& state) {
  Lookup24(state, true);
}
void BM_Lookup24Warm(benchmark::State& state) {
  Lookup24(state, false);
}

// The name keys of the bare names above, as the table is asked for them.
std::vector<std::string> NameKeys() {
  std::vector<std::string> keys;
  for (const char* name : kNames) {
    std::string key = name;
    if (key.find_first_of("/\\") != std::string::npos) continue;
    if (key.size() > 4 && key[key.size() - 4] == '.') key.resize(key.size() - 4);
    for (char& c : key) c = char(std::tolower(static_cast<unsigned char>(c)));
    keys.push_back(key);
  }
  return keys;
}

void Tick(w16::ProcessTable& table, const std::vector<std::string>& keys) {
  table.Update();
  for (const std::string& key : keys) benchmark::DoNotOptimize(table.FindByName(key));
}

void FirstTick(benchmark::State& state, bool readAhead) {
  if (!SetPopulation(size_t(state.range(0)))) {
    state.SkipWithError("cannot start the processes");
    return;
  }
  const std::vector<std::string> keys = NameKeys();
  std::optional<w16::ProcessTable> table;
  for (auto _ : state) {
    state.PauseTiming();
    table.reset();
    table.emplace();
    if (readAhead) {
      while (table->ReadAhead(64)) {
      }
    }
    state.ResumeTiming();
    Tick(*table, keys);
  }
  state.counters["processes"] = double(table ? table->Count() : 0);
}
void BM_FirstTick(benchmark::State& state) {
  FirstTick(state, false);
}
void BM_FirstTickAfterReadAhead(benchmark::State& state) {
  FirstTick(state, true);
}

// One step of the read-ahead, 64 processes, on a table that knows nothing yet; and all the
// steps it takes to read the whole table.
void ReadAhead(benchmark::State& state, bool whole) {
  if (!SetPopulation(size_t(state.range(0)))) {
    state.SkipWithError("cannot start the processes");
    return;
  }
  std::optional<w16::ProcessTable> table;
  int steps = 0;
  for (auto _ : state) {
    state.PauseTiming();
    table.reset();
    table.emplace();
    table->ReadAhead(0);  // takes the list of processes
    state.ResumeTiming();
    steps = 1;
    if (whole) {
      while (table->ReadAhead(64)) ++steps;
    } else {
      benchmark::DoNotOptimize(table->ReadAhead(64));
    }
  }
  state.counters["steps"] = steps;
}
void BM_ReadAheadStep(benchmark::State& state) {
  ReadAhead(state, false);
}
void BM_ReadAheadWhole(benchmark::State& state) {
  ReadAhead(state, true);
}

// A tick after the argument's number of processes started since the last one, on a table
// that has read all the others: the cost of a new process.
void BM_TickAfterNewProcesses(benchmark::State& state) {
  End(population);
  const std::vector<std::string> keys = NameKeys();
  w16::ProcessTable table;
  while (table.ReadAhead(64)) {
  }
  table.Update();
  std::vector<pid_t> started;
  for (auto _ : state) {
    state.PauseTiming();
    End(started);
    for (int64_t i = 0; i < state.range(0); ++i) {
      if (const pid_t pid = SpawnSleep()) started.push_back(pid);
    }
    state.ResumeTiming();
    Tick(table, keys);
  }
  End(started);
}

// pgrep -x matches the process name only, so paths are asked by their base name.
void BM_Pgrep24(benchmark::State& state) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    for (const char* name : kNames) {
      std::string base = name;
      base = base.substr(base.find_last_of("/\\") + 1);
      char* argv[] = {const_cast<char*>("pgrep"), const_cast<char*>("-x"), base.data(), nullptr};
      pid_t pid;
      if (posix_spawnp(&pid, "pgrep", &actions, nullptr, argv, environ) != 0) {
        state.SkipWithError("pgrep cannot be started");
        break;
      }
      waitpid(pid, nullptr, 0);
    }
  }
  posix_spawn_file_actions_destroy(&actions);
}

}  // namespace

BENCHMARK(BM_Lookup24Cold)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Lookup24Warm)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Pgrep24)->Unit(benchmark::kMicrosecond)->UseRealTime();
// Each iteration of these starts processes or reads the whole table untimed: a fixed count
// keeps the run short.
BENCHMARK(BM_TickAfterNewProcesses)
    ->Arg(10)
    ->Arg(100)
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_FirstTick)->Arg(0)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FirstTickAfterReadAhead)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(30)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_ReadAheadStep)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_ReadAheadWhole)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(5000)
    ->Iterations(10)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  End(population);
  return 0;
}
