// The Open dialog: opening it on a directory of programs, painted and ready for input, then
// closed with Esc. The first argument is the number of programs, the second the filter
// shown: 1 is "Programs" (four masks, and the files Linux runs), 2 is "All Files". The third
// says what the programs are: 0 files of DOS program names, 1 scripts without extension,
// which the Programs filter knows by their first line.
#include <benchmark/benchmark.h>
#include <w16/windows.h>
#include <w16/winmain.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <w16/headless.h>

namespace {

// Programs of every DOS kind, or scripts, their names in no order.
std::filesystem::path MakeDirectoryOfPrograms(int count, bool scripts) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("opendialogbench." + std::to_string(getpid()) + "." + std::to_string(count));
  std::filesystem::create_directories(dir);
  const char* const extensions[] = {".exe", ".com", ".bat", ".pif"};
  for (int i = 0; i < count; ++i) {
    const std::string name = "File" + std::to_string((i * 7919) % count);
    if (scripts) {
      std::ofstream(dir / name) << "#!/bin/sh\n";
    } else {
      std::ofstream(dir / (name + extensions[i % 4]));
    }
  }
  return dir;
}

void BM_OpenDialogOnADirectoryOfPrograms(benchmark::State& state) {
  const std::filesystem::path dir =
      MakeDirectoryOfPrograms(int(state.range(0)), state.range(2) == 1);
  const std::string initialDirectory = w16::DosPathFromUnix(dir.string());
  // The dialog is ready when its loop first finds nothing to do: then Esc closes it.
  w16::Headless()->SetIdleHandler([] {
    w16::Headless()->TypeKey(VK_ESCAPE);
    return true;
  });
  char file[128];
  for (auto _ : state) {
    file[0] = '\0';
    OPENFILENAME ofn{};
    ofn.lStructSize = OPENFILENAME_SIZE_16;
    ofn.lpstrFilter = "Programs\0*.exe;*.pif;*.com;*.bat\0All Files (*.*)\0*.*\0";
    ofn.nFilterIndex = DWORD(state.range(1));
    ofn.lpstrFile = file;
    ofn.nMaxFile = sizeof file;
    ofn.lpstrInitialDir = initialDirectory.c_str();
    ofn.lpstrTitle = "Browse";
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
    ofn.lpstrDefExt = "*";
    benchmark::DoNotOptimize(GetOpenFileName(&ofn));
  }
  w16::Headless()->SetIdleHandler(nullptr);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenDialogOnADirectoryOfPrograms)
    ->ArgNames({"programs", "filter", "scripts"})
    ->ArgsProduct({{5000, 10000}, {1, 2}, {0}})
    ->Args({10000, 1, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("W16_DISPLAY", "headless", 1);
  w16::Headless()->UseVirtualClock();
  W16StartPlatform();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
