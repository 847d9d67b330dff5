// Program Manager's group list from an application menu of 500 and of 100,000 desktop
// entries, read whole: the directories scanned, every entry read (each with the translations
// of its name and comment that installed entries carry) and grouped, and the list's text
// made. Goal: under 50 ms for 500. The server reads a menu that large a few hundred entries
// at a time while the loop is idle; this is the sum of that work.
#include "progmanserver/ApplicationMenu.h"
#include "progmanserver/ProgmanText.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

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
  explicit Menu(int entries) {
    char name[] = "/tmp/progman_bench-XXXXXX";
    root_ = mkdtemp(name);
    std::filesystem::create_directories(root_ + "/user/applications");
    std::filesystem::create_directories(root_ + "/system/applications");
    for (int i = 0; i < entries; ++i)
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

void GroupListOfEntries(benchmark::State& state) {
  setenv("LANG", "de_DE.UTF-8", 1);
  const Menu menu(int(state.range(0)));
  for (auto _ : state) {
    const w16::ApplicationMenu read(w16::Applications(menu.Directories()), {"GNOME"});
    benchmark::DoNotOptimize(w16::GroupListText(read));
  }
}
BENCHMARK(GroupListOfEntries)->Arg(500)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
