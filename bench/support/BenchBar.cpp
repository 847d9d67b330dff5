#include "support/BenchBar.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>

#include <w16/headless.h>
#include <w16/unixpaths.h>
#include <w16/winmain.h>
#include "res/PelmoraResources.h"

namespace bench {

void UseFreshEnvironment() {
  char home[] = "/tmp/pelmora-bench-XXXXXX";
  if (!mkdtemp(home)) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  const std::string config = std::string(home) + "/config";
  const std::string runtime = std::string(home) + "/runtime";
  mkdir(config.c_str(), 0700);
  mkdir(runtime.c_str(), 0700);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  setenv("W16_DISPLAY", "headless", 1);
  // As in the tests: a pump that finds nothing returns at once instead of sleeping.
  w16::Headless()->UseVirtualClock();
  W16StartPlatform();
}

std::string BarSettings(const std::string& options, const std::vector<std::string>& cmdlines) {
  std::string text =
      "[Options]\n" + options + "[Items]\nNumItems=" + std::to_string(cmdlines.size()) + "\n";
  for (std::size_t i = 0; i < cmdlines.size(); ++i) {
    const std::string n = std::to_string(i);
    text += "caption" + n + "=Button " + n + "\ncmdline" + n + "=" + cmdlines[i] + "\niconfile" +
            n + "=PROGMAN.EXE\nworkdir" + n + "=\nrunmin" + n + "=0\niconidx" + n + "=" +
            std::to_string(i % 7) + "\n";
  }
  return text;
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

BenchBar::BenchBar(const std::string& settings) {
  RegisterPelmoraResources();
  std::ofstream(w16::WindowsDirectory() + "/PELMORA.INI") << settings;
  app_ = std::make_unique<TBarApp>("Pelmora", 1, 0, "", SW_SHOWNORMAL);
  app_->InitInstance();
  window_ = static_cast<TBarWindow*>(app_->MainWindow);
  Pump();
}

}  // namespace bench
