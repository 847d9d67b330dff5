// Program Manager's group list from an application menu of 500 desktop entries, as a
// conversation opens and asks for it: the directories scanned, every entry read (each with
// the translations of its name and comment that installed entries carry) and grouped, and
// the list's text made. Goal: under 50 ms.
#include "progmanserver/ApplicationMenu.h"
#include "progmanserver/ProgmanText.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kEntries = 500;
constexpr int kTranslations = 40;

const char* const kCategories[] = {"GTK;Utility;TextEditor;",   "Graphics;Viewer;",
                                   "Network;WebBrowser;",       "Office;WordProcessor;",
                                   "Development;IDE;",          "AudioVideo;Player;",
                                   "System;Monitor;",           "Game;LogicGame;",
                                   "Settings;DesktopSettings;", "X-Vendor-Tool;"};

std::string EntryText(int i) {
  const std::string n = std::to_string(i);
  std::string text = "[Desktop Entry]\nType=Application\nName=Application " + n + "\n";
  for (int t = 0; t < kTranslations; ++t) {
    const std::string lang = std::string(1, char('a' + t % 26)) + char('a' + t / 26);
    text +=
        "Name[" + lang + "]=Anwendung " + n + "\nComment[" + lang + "]=Eine Anwendung zum Testen\n";
  }
  text +=
      "Exec=application-" + n + " --new-window %U\nIcon=application-" + n + "\nTerminal=false\n";
  text += "Categories=" + std::string(kCategories[i % std::size(kCategories)]) + "\n";
  if (i % 25 == 0) text += "NoDisplay=true\n";
  text += "\n[Desktop Action new]\nName=New window\nExec=application-" + n + " --new\n";
  return text;
}

class Menu {
 public:
  Menu() {
    char name[] = "/tmp/progman_bench-XXXXXX";
    root_ = mkdtemp(name);
    std::filesystem::create_directories(root_ + "/user/applications");
    std::filesystem::create_directories(root_ + "/system/applications");
    for (int i = 0; i < kEntries; ++i)
      std::ofstream(root_ + "/system/applications/app" + std::to_string(i) + ".desktop")
          << EntryText(i);
  }
  ~Menu() { std::filesystem::remove_all(root_); }
  std::vector<std::string> Directories() const {
    return {root_ + "/user/applications", root_ + "/system/applications"};
  }

 private:
  std::string root_;
};

void GroupListOf500Entries(benchmark::State& state) {
  setenv("LANG", "de_DE.UTF-8", 1);
  const Menu menu;
  for (auto _ : state) {
    const w16::ApplicationMenu read(w16::Applications(menu.Directories()), {"GNOME"});
    benchmark::DoNotOptimize(w16::GroupListText(read));
  }
}
BENCHMARK(GroupListOf500Entries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
