// The copy dialog over large application menus.
//
// BM_CopyDialogOverAGroupOf: one group of 2,000 programs, each with an icon file of its own,
// from the dialog's creation until its loop first finds nothing to do (the groups asked for,
// the first group listed and the dialog wholly painted), then closed with Esc. The menu is
// scanned once for the process; each run lists the group anew.
//
// BM_CopyDialogOverAMenuOf: 100,000 programs in seven groups, opened as the first opening of
// the process after the menu changed (the applications directory is touched before each
// run) and again with the menu unchanged. The counters tell, from the dialog's creation:
// shown_ms, when its loop first waits with the dialog painted; filled_ms, when it first waits
// with both lists filled; and select_ms, from the key press that selects the second group
// until the loop first waits with that group listed. longest_ms is the longest the loop went
// without once being idle after the dialog was first shown, until it ended: what a user
// would feel as a stall.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <w16/headless.h>
#include "framework/TApplication.h"
#include "kernel/ProfileCache.h"
#include "progman/TCopyItemDialog.h"
#include "progmanserver/ProgmanServer.h"
#include "res/resource.h"
#include "support/BenchBar.h"
#include "user/LoopCalls.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kIconXpm[] =
    "/* XPM */\nstatic const char* icon[] = {\"2 2 2 1\", \"a c #FF0000\", \"b c #0000FF\", "
    "\"ab\", \"ba\"};\n";

// A menu of its own for the process: the user's applications directory, no system ones.
class MenuDirectory {
 public:
  MenuDirectory()
      : root_(fs::temp_directory_path() / ("copyitembench." + std::to_string(getpid()))) {
    fs::create_directories(Applications());
    fs::create_directories(root_ / "icons");
    setenv("XDG_DATA_HOME", root_.c_str(), 1);
    setenv("XDG_DATA_DIRS", (root_ / "none").c_str(), 1);
  }
  ~MenuDirectory() { fs::remove_all(root_); }
  MenuDirectory(const MenuDirectory&) = delete;
  MenuDirectory& operator=(const MenuDirectory&) = delete;

  fs::path Applications() const { return root_ / "applications"; }
  fs::path Icon(const std::string& name) const {
    const fs::path icon = root_ / "icons" / (name + ".xpm");
    if (!fs::exists(icon)) std::ofstream(icon) << kIconXpm;
    return icon;
  }
  // As an installation does: the directory's time stamp moves on, the menu is read anew.
  void Touch() const { utimensat(AT_FDCWD, Applications().c_str(), nullptr, 0); }

 private:
  fs::path root_;
};

// count programs in the group Games, each naming an XPM icon file of its own by its path.
void WriteGames(const MenuDirectory& menu, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    std::ofstream(menu.Applications() / ("game" + n + ".desktop"))
        << "[Desktop Entry]\nType=Application\nName=Game " << n << "\nExec=game" << n
        << "\nIcon=" << menu.Icon("game" + n).string() << "\nCategories=Game;\n";
  }
}

struct MenuCategory {
  const char* category;
  const char* namePrefix;
};
// Seven groups: Accessories, Games, Graphics, Internet, Office, Programming, Sound & Video.
constexpr MenuCategory kSeven[] = {{"Utility", "Tool"},
                                   {"Game", "Game"},
                                   {"Graphics", "Painter"},
                                   {"Network", "Browser"},
                                   {"Office", "Writer"},
                                   {"Development", "Editor"},
                                   {"AudioVideo;Player", "Player"}};

// count programs spread over the seven groups, each entry as installed ones are written: a
// few translations, a comment, an Exec with a field code, an icon.
void WriteSevenGroups(const MenuDirectory& menu, int count) {
  const std::string icon = menu.Icon("program").string();
  for (int i = 0; i < count; ++i) {
    const MenuCategory& group = kSeven[i % std::size(kSeven)];
    const std::string n = std::to_string(i);
    std::ofstream(menu.Applications() / ("program" + n + ".desktop"))
        << "[Desktop Entry]\nType=Application\nName=" << group.namePrefix << ' ' << n
        << "\nName[de]=" << group.namePrefix << ' ' << n << " (de)\nName[fr]=" << group.namePrefix
        << ' ' << n << " (fr)\nComment=A program to measure with\nExec=program" << n
        << " %U\nIcon=" << icon << "\nTerminal=false\nCategories=" << group.category << ";\n";
  }
}

bench::BenchBar& Bar() {
  static auto* bar = new bench::BenchBar(bench::BarSettings("ShowRun=0\n", {}));
  return *bar;
}

void BM_CopyDialogOverAGroupOf(benchmark::State& state) {
  TBarWindow& bar = Bar().Window();
  const MenuDirectory menu;
  WriteGames(menu, int(state.range(0)));
  w16::ServeProgramManager();
  w16::Headless()->SetIdleHandler([] {
    w16::Headless()->TypeKey(VK_ESCAPE);
    return true;
  });
  for (auto _ : state) bar.GetApplication()->ExecDialog(new TCopyItemDialog(&bar, "ADD_P"));
  w16::Headless()->SetIdleHandler(nullptr);
}
BENCHMARK(BM_CopyDialogOverAGroupOf)->Arg(2000)->Unit(benchmark::kMillisecond);

LRESULT CALLBACK WatchIdle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// One opening of the dialog, followed through the waits of its loop, which the bar (its
// owner) is told of with WM_ENTERIDLE.
class Opening {
 public:
  Opening() : start_(Clock::now()) {}

  // The loop is idle.
  void Idle() {
    const Clock::time_point now = Clock::now();
    if (shown_ != Clock::duration{} && lastIdle_ != Clock::time_point{})
      longest_ = std::max(longest_, now - lastIdle_);
    lastIdle_ = now;
  }

  // The dialog's loop waits: the user sees what it shows.
  void Waits(HWND dialog) {
    const Clock::time_point now = Clock::now();
    if (shown_ == Clock::duration{}) shown_ = now - start_;
    const LRESULT groups = SendDlgItemMessage(dialog, IDC_GROUPLIST, LB_GETCOUNT, 0, 0);
    const LRESULT items = SendDlgItemMessage(dialog, IDC_ITEMLIST, LB_GETCOUNT, 0, 0);
    if (filled_ == Clock::duration{} && groups > 1 && items > 0) {
      filled_ = now - start_;
      firstItem_ = ItemText(dialog, 0);
      selecting_ = Clock::now();
      w16::Headless()->TypeKey(VK_DOWN);  // the groups list has the focus
    } else if (filled_ != Clock::duration{} && selected_ == Clock::duration{} && items > 0 &&
               ItemText(dialog, 0) != firstItem_) {
      selected_ = now - selecting_;
      w16::Headless()->TypeKey(VK_ESCAPE);
    }
  }

  static double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
  }
  Clock::duration shown_{}, filled_{}, selected_{}, longest_{};

 private:
  static std::string ItemText(HWND dialog, int index) {
    char text[64] = {};
    SendDlgItemMessage(dialog, IDC_ITEMLIST, LB_GETTEXT, WPARAM(index), LPARAM(text));
    return text;
  }

  Clock::time_point start_, lastIdle_, selecting_;
  std::string firstItem_;
};

Opening* current = nullptr;
WNDPROC barProc = nullptr;

LRESULT CALLBACK WatchIdle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE && current) current->Waits(HWND(LOWORD(lParam)));
  return CallWindowProc(barProc, hwnd, message, wParam, lParam);
}

// Runs each time the loop is idle while an opening is followed, and wakes the loop again.
void ProbeIdle() {
  if (!current) return;
  current->Idle();
  w16::CallInLoop([] { w16::CallWhenIdle(ProbeIdle); });
}

void BM_CopyDialogOverAMenuOf(benchmark::State& state) {
  const bool changed = state.range(1) != 0;
  TBarWindow& bar = Bar().Window();
  const MenuDirectory menu;
  WriteSevenGroups(menu, int(state.range(0)));
  w16::ServeProgramManager();
  // As in the program's run, what is learned of the settings files holds for one message.
  w16::ProfileCache::Instance().TrustWithinMessages(true);
  barProc = WNDPROC(SetWindowLong(bar.HWindow, GWL_WNDPROC, LONG(WatchIdle)));
  usleep(50'000);  // a stamp taken at once after a change is not trusted: the menu is read again
  {
    Opening files;  // the first reading of the entries written: they are in memory from now on
    current = &files;
    bar.GetApplication()->ExecDialog(new TCopyItemDialog(&bar, "ADD_P"));
  }
  double shown = 0, filled = 0, selected = 0, longest = 0;
  for (auto _ : state) {
    if (changed) menu.Touch();
    Opening opening;
    current = &opening;
    w16::CallWhenIdle(ProbeIdle);
    bar.GetApplication()->ExecDialog(new TCopyItemDialog(&bar, "ADD_P"));
    opening.Idle();
    current = nullptr;
    bench::Pump();
    shown += Opening::Ms(opening.shown_);
    filled += Opening::Ms(opening.filled_);
    selected += Opening::Ms(opening.selected_);
    longest = std::max(longest, Opening::Ms(opening.longest_));
  }
  SetWindowLong(bar.HWindow, GWL_WNDPROC, LONG(barProc));
  w16::ProfileCache::Instance().TrustWithinMessages(false);
  const double runs = double(state.iterations());
  state.counters["shown_ms"] = shown / runs;
  state.counters["filled_ms"] = filled / runs;
  state.counters["select_ms"] = selected / runs;
  state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_CopyDialogOverAMenuOf)
    ->ArgNames({"entries", "changed"})
    ->Args({5000, 1})
    ->Args({100000, 1})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench::UseFreshEnvironment();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
