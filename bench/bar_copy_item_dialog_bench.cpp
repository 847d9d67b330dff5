// The copy dialog over an application menu whose one group holds 2,000 programs, each with
// an icon file of its own: from the dialog's creation until its loop first finds nothing to
// do (the groups asked for, the first group listed and the dialog wholly painted), then
// closed with Esc. The menu is scanned once for the process; each run lists the group anew.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <w16/headless.h>
#include "framework/TApplication.h"
#include "progman/TCopyItemDialog.h"
#include "progmanserver/ProgmanServer.h"
#include "support/BenchBar.h"

namespace {

namespace fs = std::filesystem;

constexpr char kIconXpm[] =
    "/* XPM */\nstatic const char* icon[] = {\"2 2 2 1\", \"a c #FF0000\", \"b c #0000FF\", "
    "\"ab\", \"ba\"};\n";

// count programs in the group Games, each naming an XPM icon file by its path.
class GamesMenu {
 public:
  explicit GamesMenu(int count)
      : root_(fs::temp_directory_path() / ("copyitembench." + std::to_string(getpid()))) {
    fs::create_directories(root_ / "applications");
    fs::create_directories(root_ / "icons");
    for (int i = 0; i < count; ++i) {
      const std::string n = std::to_string(i);
      const fs::path icon = root_ / "icons" / ("game" + n + ".xpm");
      std::ofstream(icon) << kIconXpm;
      std::ofstream(root_ / "applications" / ("game" + n + ".desktop"))
          << "[Desktop Entry]\nType=Application\nName=Game " << n << "\nExec=game" << n
          << "\nIcon=" << icon.string() << "\nCategories=Game;\n";
    }
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    setenv("XDG_DATA_DIRS", (root_ / "none").c_str(), 1);
  }
  ~GamesMenu() { fs::remove_all(root_); }

 private:
  fs::path root_;
};

bench::BenchBar& Bar() {
  static auto* bar = new bench::BenchBar(bench::BarSettings("ShowRun=0\n", {}));
  return *bar;
}

void BM_CopyDialogOverAGroupOf(benchmark::State& state) {
  TBarWindow& bar = Bar().Window();
  const GamesMenu menu(int(state.range(0)));
  w16::ServeProgramManager();
  w16::Headless()->SetIdleHandler([] {
    w16::Headless()->TypeKey(VK_ESCAPE);
    return true;
  });
  for (auto _ : state) bar.GetApplication()->ExecDialog(new TCopyItemDialog(&bar, "ADD_P"));
  w16::Headless()->SetIdleHandler(nullptr);
}
BENCHMARK(BM_CopyDialogOverAGroupOf)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::UseFreshEnvironment();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
