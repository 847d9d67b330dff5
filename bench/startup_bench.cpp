// Start-up of the real program: from the start of the process to the moment its message
// loop answers, with the bar's window, another instance's search for the window class
// "PELMORA". The loop takes that question as input, in the same turn in which it goes on to
// the bar's first paint, so the time ends just before the first frame is painted; the
// layout benchmark gives the cost of that paint.
//
// Each start has fresh configuration and runtime directories, the headless display and a
// settings file of 24 buttons with the running indicator on; the argument is the display's
// scale, set in W16.INI. The counter peak_rss_kB is the process's peak resident size (VmHWM)
// when it answers.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "kernel/InstanceChannel.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kGiveUpAfter = std::chrono::seconds(20);

std::string SettingsText() {
  std::string text = "[Options]\npos=0100,0100\nColumns=6\nShowRun=1\n[Items]\nNumItems=24\n";
  for (int i = 0; i < 24; ++i) {
    const std::string n = std::to_string(i);
    text += "caption" + n + "=Program " + n + "\ncmdline" + n + "=PROGRAM" + n + ".EXE\niconfile" +
            n + "=PROGMAN.EXE\niconidx" + n + "=" + std::to_string(i % 7) + "\n";
  }
  return text;
}

// A home of the program's own: configuration with the settings file, a private runtime
// directory.
class FreshHome {
 public:
  explicit FreshHome(int scale) {
    char path[] = "/tmp/pelmora-startup-XXXXXX";
    if (mkdtemp(path)) root_ = path;
    std::filesystem::create_directories(root_ / "config/pelmora");
    std::filesystem::create_directories(root_ / "runtime");
    std::filesystem::permissions(root_ / "runtime", std::filesystem::perms::owner_all);
    std::ofstream(root_ / "config/pelmora/PELMORA.INI") << SettingsText();
    std::ofstream(root_ / "config/pelmora/W16.INI") << "[Display]\nScale=" << scale << "\n";
  }
  ~FreshHome() { std::filesystem::remove_all(root_); }

  std::string Config() const { return root_ / "config"; }
  std::string Runtime() const { return root_ / "runtime"; }
  std::string Socket() const { return root_ / "runtime/w16/PELMORA@headless.sock"; }

 private:
  std::filesystem::path root_;
};

// This process's environment with the program's own directories and display.
std::vector<std::string> EnvironmentFor(const FreshHome& home) {
  std::vector<std::string> env = {"XDG_CONFIG_HOME=" + home.Config(),
                                  "XDG_RUNTIME_DIR=" + home.Runtime(), "W16_DISPLAY=headless"};
  for (char** entry = environ; *entry; ++entry) {
    const std::string variable = *entry;
    if (variable.starts_with("XDG_CONFIG_HOME=") || variable.starts_with("XDG_RUNTIME_DIR=") ||
        variable.starts_with("W16_DISPLAY="))
      continue;
    env.push_back(variable);
  }
  return env;
}

long PeakRssKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    long value;
    if (key == "VmHWM:" && status >> value) return value;
    status.ignore(1 << 10, '\n');
  }
  return 0;
}

enum class Outcome { kAnswered, kEnded, kSilent };

// Asks until the program's loop answers with a window, the program ends, or time is up.
Outcome WaitForTheBar(const FreshHome& home, pid_t pid) {
  w16::InstanceRequest request;
  request.className = "PELMORA";
  const auto deadline = Clock::now() + kGiveUpAfter;
  while (Clock::now() < deadline) {
    if (auto answer = w16::AskFirstInstance(home.Socket(), request); answer && answer->value)
      return Outcome::kAnswered;
    if (waitpid(pid, nullptr, WNOHANG) == pid) return Outcome::kEnded;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return Outcome::kSilent;
}

void BM_StartupToBarAnswering(benchmark::State& state) {
  double peakRssKb = 0;
  for (auto _ : state) {
    FreshHome home(int(state.range(0)));
    std::vector<std::string> env = EnvironmentFor(home);
    std::vector<char*> envp;
    for (std::string& variable : env) envp.push_back(variable.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(PELMORA_EXECUTABLE), nullptr};

    const auto start = Clock::now();
    pid_t pid;
    if (posix_spawn(&pid, PELMORA_EXECUTABLE, nullptr, nullptr, argv, envp.data()) != 0) {
      state.SkipWithError("the program cannot be started");
      return;
    }
    const Outcome outcome = WaitForTheBar(home, pid);
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    if (outcome == Outcome::kEnded) {
      state.SkipWithError("the program ended before its bar answered");
      return;
    }
    peakRssKb += double(PeakRssKb(pid));
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    if (outcome == Outcome::kSilent) {
      state.SkipWithError("the program's bar never answered");
      return;
    }
  }
  state.counters["peak_rss_kB"] = benchmark::Counter(peakRssKb, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_StartupToBarAnswering)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
