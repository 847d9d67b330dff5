// What icons and associations cost: the bar loads one icon per button at start (a count,
// then the icon), and a dropped document asks for its program.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <w16/windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// A fake desktop under /tmp: `entries` applications, the last one running the program
// `bin/w16-bench-app` with a 48 px theme icon, and a MIME association for *.benchdoc.
class FakeDesktop {
 public:
  explicit FakeDesktop(int entries) {
    std::string pattern = (fs::temp_directory_path() / "w16-bench-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    for (int i = 0; i < entries; ++i) {
      const std::string name = "app" + std::to_string(i);
      Write("data/applications/" + name + ".desktop",
            "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" +
                (i + 1 == entries ? "w16-bench-app %U" : name + " %f") + "\nIcon=" + name + "\n");
    }
    Write("data/icons/hicolor/48x48/apps/app" + std::to_string(entries - 1) + ".xpm",
          "/* XPM */\nstatic const char* x[] = {\"2 2 1 1\", \"a c #FF0000\", \"aa\", \"aa\"};\n");
    Write("bin/w16-bench-app", "#!/bin/sh\n");
    chmod((root_ / "bin/w16-bench-app").c_str(), 0755);
    Write("data/mime/globs2", "50:text/x-bench:*.benchdoc\n");
    Write("data/applications/mimeapps.list",
          "[Default Applications]\ntext/x-bench=app" + std::to_string(entries - 1) + ".desktop\n");
    Write("docs/letter.benchdoc", "text");
    setenv("XDG_CONFIG_HOME", (root_ / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (root_ / "none").c_str(), 1);
    setenv("PATH", (root_ / "bin").c_str(), 1);
  }
  ~FakeDesktop() { fs::remove_all(root_); }
  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }

 private:
  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }
  fs::path root_;
};

void LoadButtonIconOf(const char* file) {
  if (ExtractIcon(0, file, UINT(-1)) != 0) DestroyIcon(ExtractIcon(0, file, 0));
}

void BM_ProgmanLibraryIcon(benchmark::State& state) {
  FakeDesktop desktop(1);
  for (auto _ : state) LoadButtonIconOf("PROGMAN.EXE");
}
BENCHMARK(BM_ProgmanLibraryIcon);

// A Linux program: every desktop entry is read to find the one that runs it.
void BM_LinuxProgramIcon(benchmark::State& state) {
  FakeDesktop desktop(int(state.range(0)));
  const std::string program = desktop.Path("bin/w16-bench-app");
  for (auto _ : state) LoadButtonIconOf(program.c_str());
}
BENCHMARK(BM_LinuxProgramIcon)->Arg(50)->Arg(400)->Unit(benchmark::kMillisecond);

void BM_FindExecutableThroughMime(benchmark::State& state) {
  FakeDesktop desktop(int(state.range(0)));
  const std::string document = desktop.Path("docs/letter.benchdoc");
  char result[256];
  for (auto _ : state) benchmark::DoNotOptimize(FindExecutable(document.c_str(), "", result));
}
BENCHMARK(BM_FindExecutableThroughMime)->Arg(50)->Arg(400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
