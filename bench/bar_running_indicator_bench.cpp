// One tick of the running indicator on a bar of 24 buttons, as the timer delivers it, beside
// what asking the same 24 questions of pgrep -x costs on this machine.
//
// Four of the programs run (two sleeps this benchmark starts, asked by name and by path,
// and the benchmark itself, by name and by path); the other twenty do not. A real tick
// comes a second after the last one, when the platform's snapshot of the process table has
// expired, so every measured tick takes a fresh one. The faces are set by the first tick;
// the measured ticks change none, as on a bar that sits idle.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "kernel/ModuleLookup.h"
#include "model/ButtonTable.h"
#include "support/BenchBar.h"

extern char** environ;

namespace {

const std::string kSelf = std::filesystem::read_symlink("/proc/self/exe").string();
const std::string kSelfName = std::filesystem::path(kSelf).filename().string();

std::vector<std::string> CommandLines() {
  return {"sleep 600",
          "/usr/bin/sleep",
          kSelfName,
          kSelf + " --flag",
          "NOTEPAD.EXE README.TXT",
          "WRITE.EXE",
          "CALC.EXE",
          "xterm",
          "firefox",
          "gimp",
          "libreoffice --writer",
          "thunderbird",
          "gnome-calculator",
          "gedit notes.txt",
          "code",
          "vlc",
          "/usr/bin/xterm",
          "C:\\WINDOWS\\CLOCK.EXE",
          "evince",
          "nautilus",
          "konsole",
          "inkscape",
          "blender",
          "C:\\GAMES\\SOL.EXE"};
}

// Starts a program with its output and errors on /dev/null; 0 when it cannot be started.
pid_t Spawn(std::vector<std::string> args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

// Two sleeps of the benchmark's own, running while it runs.
pid_t sleepers[2];

void BM_RunningIndicatorTick24(benchmark::State& state) {
  // One bar for the whole run: the benchmark library calls each benchmark several times.
  static auto* bar =
      new bench::BenchBar(bench::BarSettings("Columns=6\nShowRun=1\n", CommandLines()));
  TBarWindow& window = bar->Window();
  SendMessage(window.HWindow, WM_TIMER, 1, 0);
  bench::Pump();
  for (auto _ : state) {
    w16::ModuleLookup::Instance().Forget();
    SendMessage(window.HWindow, WM_TIMER, 1, 0);
  }
  int running = 0;
  for (int i = 0; i < ButtonTable.count; ++i) running += window.Buttons[i]->IsRunning();
  state.counters["running"] = running;
}

// pgrep -x matches the process name only (at most 15 characters), so a path is asked by
// its base name, a DOS name by its base name without the extension, and a long name cut.
void BM_Pgrep24(benchmark::State& state) {
  std::vector<std::string> names;
  for (const std::string& cmdline : CommandLines()) {
    std::string name = cmdline.substr(0, cmdline.find(' '));
    name = name.substr(name.find_last_of("/\\") + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    names.push_back(name.substr(0, 15));
  }
  for (auto _ : state) {
    for (const std::string& name : names) {
      const pid_t pid = Spawn({"pgrep", "-x", name});
      if (!pid) {
        state.SkipWithError("pgrep cannot be started");
        return;
      }
      waitpid(pid, nullptr, 0);
    }
  }
}

}  // namespace

BENCHMARK(BM_RunningIndicatorTick24)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Pgrep24)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
  bench::UseFreshEnvironment();
  sleepers[0] = Spawn({"sleep", "600"});
  sleepers[1] = Spawn({"sleep", "600"});
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (pid_t pid : sleepers) {
    if (pid == 0) continue;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
  }
  return 0;
}
