// What SVG icons cost, and that bitmap icons do not pay for them: a bar of 24 PNG icons
// leaves librsvg unloaded (the counters say whether it is mapped and the resident size),
// the first SVG icon loads it, and later SVG icons are drawn with it already there.
// Run in this order; the first two figures are the point.
#include <benchmark/benchmark.h>
#include <w16/windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const char kSvg[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\">"
    "<circle cx=\"24\" cy=\"24\" r=\"20\" fill=\"#3060c0\"/></svg>";

// 1x1 red PNG.
const unsigned char kPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00,
    0x00, 0x90, 0x77, 0x53, 0xde, 0x00, 0x00, 0x00, 0x0c, 0x49, 0x44, 0x41, 0x54, 0x08,
    0xd7, 0x63, 0xf8, 0xcf, 0xc0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xdd, 0x8d,
    0xb0, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// The two icon files, in a temporary directory removed at exit.
struct IconFiles {
  IconFiles() {
    std::string pattern = (fs::temp_directory_path() / "w16-bench-XXXXXX").string();
    root = mkdtemp(pattern.data());
    std::ofstream(root / "icon.svg") << kSvg;
    std::ofstream(root / "icon.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(kPng), sizeof kPng);
  }
  ~IconFiles() { fs::remove_all(root); }
  fs::path root;
};

fs::path Directory() {
  static const IconFiles files;
  return files.root;
}

bool LibrsvgMapped() {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    if (line.find("librsvg") != std::string::npos) return true;
  }
  return false;
}

double ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6);
  }
  return 0;
}

void LoadIcons(const std::string& file, int count) {
  for (int i = 0; i < count; ++i) {
    if (ExtractIcon(0, file.c_str(), UINT(-1)) != 0) DestroyIcon(ExtractIcon(0, file.c_str(), 0));
  }
}

void Report(benchmark::State& state) {
  state.counters["librsvg_mapped"] = LibrsvgMapped();
  state.counters["rss_kb"] = ResidentKilobytes();
}

void BM_TwentyFourBitmapIcons(benchmark::State& state) {
  const std::string png = (Directory() / "icon.png").string();
  for (auto _ : state) LoadIcons(png, 24);
  Report(state);
}
BENCHMARK(BM_TwentyFourBitmapIcons)->Unit(benchmark::kMillisecond);

void BM_FirstSvgIconLoadsLibrsvg(benchmark::State& state) {
  const std::string svg = (Directory() / "icon.svg").string();
  for (auto _ : state) LoadIcons(svg, 1);
  Report(state);
}
BENCHMARK(BM_FirstSvgIconLoadsLibrsvg)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TwentyFourSvgIcons(benchmark::State& state) {
  const std::string svg = (Directory() / "icon.svg").string();
  for (auto _ : state) LoadIcons(svg, 24);
  Report(state);
}
BENCHMARK(BM_TwentyFourSvgIcons)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
