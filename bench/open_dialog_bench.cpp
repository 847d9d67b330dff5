// The Open dialog: opening it on a directory of 5,000 files, painted and ready for input,
// then closed with Esc.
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

void BM_OpenDialogOnADirectoryOf5000Files(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("opendialogbench." + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  for (int i = 0; i < 5000; ++i) {
    std::ofstream(dir / ("File" + std::to_string((i * 7919) % 5000) + ".exe"));
  }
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
    ofn.nFilterIndex = 1;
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
BENCHMARK(BM_OpenDialogOnADirectoryOf5000Files)->Unit(benchmark::kMillisecond);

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
