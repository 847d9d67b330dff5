// The bar as the program starts it, on the headless display, for the benchmarks of the
// program: fresh settings and runtime directories, a settings file of the benchmark's own.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/TBarApp.h"
#include "bar/BarWindow.h"

namespace bench {

// Points the process at fresh configuration and runtime directories and the headless
// display; call before anything opens the display.
void UseFreshEnvironment();

// A settings file: the [Options] lines given, then one record per command line, each with
// an icon of the platform's icon library.
std::string BarSettings(const std::string& options, const std::vector<std::string>& cmdlines);

// Delivers everything queued, repaints included.
void Pump();

// A benchmark keeps one for its whole run: the benchmark library calls each benchmark
// function several times, and the program starts one bar per process.
class BenchBar {
 public:
  // Writes the settings text to PELMORA.INI and starts the bar up to its message loop.
  explicit BenchBar(const std::string& settings);

  TBarWindow& Window() { return *window_; }

 private:
  std::unique_ptr<TBarApp> app_;
  TBarWindow* window_ = nullptr;
};

}  // namespace bench
