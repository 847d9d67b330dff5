// A full layout of a bar of 24 buttons in 6 columns, up to the moment when every window
// has painted and presented its pixels: the work after a drop, a drag or a dialog that
// changed the buttons.
//
// The running indicator is off, so no timer tick falls into a measurement. The argument is
// the display's scale: at 2 every window holds four times the pixels.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <w16/headless.h>
#include "support/BenchBar.h"

namespace {

std::vector<std::string> CommandLines() {
  std::vector<std::string> cmdlines;
  for (int i = 0; i < 24; ++i) cmdlines.push_back("PROGRAM" + std::to_string(i) + ".EXE");
  return cmdlines;
}

// One bar for the whole run: the benchmark library calls each benchmark several times.
bench::BenchBar& Bar() {
  static auto* bar =
      new bench::BenchBar(bench::BarSettings("Columns=6\nShowRun=0\n", CommandLines()));
  return *bar;
}

// The bar's window at the scale: shown again, it takes a surface of that scale.
void UseScale(TBarWindow& bar, int scale) {
  w16::Headless()->SetScale(scale);
  ShowWindow(bar.HWindow, SW_HIDE);
  ShowWindow(bar.HWindow, SW_SHOWNA);
  bench::Pump();
}

void BM_Layout24(benchmark::State& state) {
  TBarWindow& bar = Bar().Window();
  w16::HeadlessScreen& display = *w16::Headless();
  UseScale(bar, int(state.range(0)));
  for (auto _ : state) {
    const int presentsBefore = display.Presents();
    bar.Layout();
    bench::Pump();
    if (display.Presents() == presentsBefore) {
      state.SkipWithError("the layout presented nothing");
      break;
    }
  }
}

// The same, with the whole screen composed afterwards, as a screenshot of it does.
void BM_Layout24AndComposeScreen(benchmark::State& state) {
  TBarWindow& bar = Bar().Window();
  w16::HeadlessScreen& display = *w16::Headless();
  UseScale(bar, int(state.range(0)));
  for (auto _ : state) {
    bar.Layout();
    bench::Pump();
    benchmark::DoNotOptimize(display.Screenshot());
  }
}

}  // namespace

BENCHMARK(BM_Layout24)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Layout24AndComposeScreen)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  bench::UseFreshEnvironment();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
