// The change icon dialog on a library of 1,000 or 5,000 icons, from its creation until its loop
// first finds nothing to do (shown and wholly painted), then closed with Esc; and the icons of such
// a library taken one by one, as a dialog that lists them all asks for them.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <w16/headless.h>
#include "dialogs/EditRecord.h"
#include "dialogs/TSetIconDialog.h"
#include "framework/TApplication.h"
#include "model/FixedText.h"
#include "support/BenchBar.h"
#include "w16/shell/ModuleFixtures.h"

namespace {

// A library of count icons, each one 32 x 32 image.
class IconLibraryFile {
 public:
  explicit IconLibraryFile(int count)
      : path_(std::filesystem::temp_directory_path() /
              ("seticonbench." + std::to_string(getpid()) + ".DLL")) {
    shell_test::ModuleResources resources;
    for (int i = 0; i < count; ++i) {
      const uint32_t colour = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
      resources.groups.push_back({{shell_test::Picture(32, 32, colour, colour), 8}});
    }
    shell_test::WriteBytes(path_, shell_test::PeBytes(resources));
  }
  ~IconLibraryFile() { std::filesystem::remove(path_); }
  std::string Dos() const { return w16::DosPathFromUnix(path_.string()); }

 private:
  std::filesystem::path path_;
};

bench::BenchBar& Bar() {
  static auto* bar = new bench::BenchBar(bench::BarSettings("ShowRun=0\n", {}));
  return *bar;
}

void BM_SetIconDialogOnALibrary(benchmark::State& state) {
  TBarWindow& bar = Bar().Window();
  const IconLibraryFile library(int(state.range(0)));
  w16::Headless()->SetIdleHandler([] {
    w16::Headless()->TypeKey(VK_ESCAPE);
    return true;
  });
  for (auto _ : state) {
    CopyText(EditRecord.iconfile, library.Dos().c_str());
    EditRecord.iconidx = 0;
    bar.GetApplication()->ExecDialog(new TSetIconDialog(&bar, "SETICON"));
  }
  w16::Headless()->SetIdleHandler(nullptr);
}
BENCHMARK(BM_SetIconDialogOnALibrary)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The count, then every icon: what the dialog's list asks for when it is scrolled through.
void BM_ExtractEveryIconOf(benchmark::State& state) {
  const IconLibraryFile library(int(state.range(0)));
  const std::string file = library.Dos();
  for (auto _ : state) {
    const UINT count = UINT(ExtractIcon(0, file.c_str(), UINT(-1)));
    for (UINT i = 0; i < count; ++i) DestroyIcon(ExtractIcon(0, file.c_str(), i));
  }
}
BENCHMARK(BM_ExtractEveryIconOf)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::UseFreshEnvironment();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
