// A settings file of 50 MB of short lines (the bar's own two sections and a large one of
// someone else's): reading the bar's settings from it at start-up, and saving them back,
// the save from a cache that read the file at start-up; and peak memory.
#include <w16/kernel/profile.h>

#include "kernel/ProfileCache.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr size_t kFileSize = 50 << 20;
constexpr int kButtons = 24;

class LargeSettings {
 public:
  LargeSettings() {
    char name[] = "/tmp/profile_bench-XXXXXX";
    directory_ = mkdtemp(name);
    path_ = directory_ + "/PELMORA.INI";
    std::string text = "[Options]\npos=0100,0200\nColumns=2\n\n[Items]\nNumItems=24\n";
    for (int i = 0; i < kButtons; ++i) {
      const std::string n = std::to_string(i);
      text += "caption" + n + "=Button " + n + "\ncmdline" + n + "=/usr/bin/xterm -e top\n";
    }
    text += "\n[History]\n";
    for (int i = 0; text.size() < kFileSize; ++i) text += "h" + std::to_string(i) + "=x\n";
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~LargeSettings() { std::filesystem::remove_all(directory_); }
  const std::string& Path() const { return path_; }

 private:
  std::string directory_;
  std::string path_;
};

const LargeSettings& Settings() {
  static const LargeSettings settings;
  return settings;
}

// Every read the bar makes of its settings when it starts.
void ReadSettings(w16::ProfileCache& cache, const std::string& path) {
  const w16::ProfileFile* file = cache.Read(path);
  for (const char* key : {"pos", "Columns", "OnTop", "ConfirmExit", "Confirm", "ShowRun"})
    benchmark::DoNotOptimize(file->Value("Options", key));
  benchmark::DoNotOptimize(file->Value("Items", "NumItems"));
  for (int i = 0; i < kButtons; ++i) {
    const std::string n = std::to_string(i);
    for (const char* stem : {"caption", "cmdline", "iconfile", "workdir", "runmin", "iconidx"})
      benchmark::DoNotOptimize(cache.Read(path)->Value("Items", stem + n));
  }
}

// Every write the bar makes when it saves its settings, then the flush.
void SaveSettings(w16::ProfileCache& cache, const std::string& path) {
  auto set = [&](const std::string& section, const std::string& key, const std::string& value) {
    cache.Write(path, [=](w16::ProfileFile& file) { return file.SetValue(section, key, value); });
  };
  cache.Write(path, [](w16::ProfileFile& file) { return file.DeleteSection("Options"); });
  for (const char* key : {"pos", "OnTop", "ConfirmExit", "Confirm", "ShowRun", "Columns"})
    set("Options", key, "1");
  cache.Write(path, [](w16::ProfileFile& file) { return file.DeleteSection("Items"); });
  set("Items", "NumItems", std::to_string(kButtons));
  for (int i = 0; i < kButtons; ++i) {
    const std::string n = std::to_string(i);
    for (const char* stem : {"caption", "cmdline", "iconfile", "workdir", "runmin", "iconidx"})
      set("Items", stem + n, "value " + n);
  }
  if (!cache.Flush(path)) std::abort();
}

void ReportPeakMemory(benchmark::State& state) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_mb"] = double(usage.ru_maxrss) / 1024;
  state.counters["file_mb"] = double(kFileSize) / (1 << 20);
}

void BM_StartupReadsOfALargeFile(benchmark::State& state) {
  const std::string& path = Settings().Path();
  for (auto _ : state) {
    w16::ProfileCache cache;
    ReadSettings(cache, path);
  }
  ReportPeakMemory(state);
}
BENCHMARK(BM_StartupReadsOfALargeFile)->Unit(benchmark::kMillisecond);

void BM_SaveToALargeFile(benchmark::State& state) {
  const std::string& path = Settings().Path();
  for (auto _ : state) {
    state.PauseTiming();
    auto cache = std::make_unique<w16::ProfileCache>();
    cache->Read(path);
    state.ResumeTiming();
    SaveSettings(*cache, path);
    state.PauseTiming();
    cache.reset();
    state.ResumeTiming();
  }
  ReportPeakMemory(state);
}
BENCHMARK(BM_SaveToALargeFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
