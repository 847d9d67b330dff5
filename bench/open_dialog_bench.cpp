// The Open dialog: opening it on a directory of programs, painted and ready for input, then
// closed with Esc. The first argument is the number of programs, the second the filter
// shown: 1 is "Programs" (four masks, and the files Linux runs), 2 is "All Files".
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

// Programs of every DOS kind, their names in no order.
std::filesystem::path MakeDirectoryOfPrograms(int count) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() /
      ("opendialogbench." + std::to_string(getpid()) + "." + std::to_string(count));
  std::filesystem::create_directories(dir);
  const char* const extensions[] = {".exe", ".com", ".bat", ".pif"};
  for (int i = 0; i < count; ++i) {
    std::ofstream(dir / ("File" + std::to_string((i * 7919) % count) + extensions[i % 4]));
  }
  return dir;
}

void BM_OpenDialogOnADirectoryOfPrograms(benchmark::State& state) {
  const std::filesystem::path dir = MakeDirectoryOfPrograms(int(state.range(0)));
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
    ->ArgNames({"programs", "filter"})
    ->ArgsProduct({{5000, 10000}, {1, 2}})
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
