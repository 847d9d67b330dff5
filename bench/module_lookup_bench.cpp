// The running indicator's tick: 24 GetModuleHandle lookups against this machine's process
// table, with a fresh /proc snapshot (cold) and within one snapshot's life (warm), beside
// what the same question costs asked of pgrep -x 24 times. And the first tick of a process,
// whose table knows nothing yet: read at once, or after the loop read it ahead in steps
// (and what one such step costs).
#include <w16/kernel/task.h>

#include "kernel/ModuleLookup.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cctype>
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

void FirstTick(benchmark::State& state, bool readAhead) {
  const std::vector<std::string> keys = NameKeys();
  std::size_t processes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w16::ProcessTable table;
    if (readAhead) {
      while (table.ReadAhead(64)) {
      }
    }
    state.ResumeTiming();
    table.Update();
    for (const std::string& key : keys) benchmark::DoNotOptimize(table.FindByName(key));
    processes = table.Count();
  }
  state.counters["processes"] = double(processes);
}
void BM_FirstTick(benchmark::State& state) {
  FirstTick(state, false);
}
void BM_FirstTickAfterReadAhead(benchmark::State& state) {
  FirstTick(state, true);
}

// One step of the read-ahead, 64 processes, on a table that knows nothing yet.
void BM_ReadAheadStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    w16::ProcessTable table;
    table.ReadAhead(0);  // takes the list of processes
    state.ResumeTiming();
    benchmark::DoNotOptimize(table.ReadAhead(64));
  }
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
BENCHMARK(BM_FirstTick)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FirstTickAfterReadAhead)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_ReadAheadStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

BENCHMARK_MAIN();
