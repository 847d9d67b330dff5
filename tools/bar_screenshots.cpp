// Renders the bar on the headless display and writes the pictures of docs/images:
// the empty bar, five buttons in two columns with one program running, the context menu
// open over a button, that button's properties dialog and its change icon list, the list
// of buttons with their icons, the copy item dialog over an application menu of the tool's
// own, the Run dialog with a command line typed in, and the Options and About dialogs. Each
// picture is the bar (and the menu) or the dialog, with a small margin of desktop around it.
//
//   W16_DISPLAY=headless bar_screenshots OUTPUT_DIRECTORY
//
// scripts/screenshots.sh builds it and runs it with fresh settings and runtime directories.
#include <w16/windows.h>
#include <w16/winmain.h>

#include <signal.h>
#include <sys/types.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <w16/headless.h>
#include <w16/hooks.h>
#include <w16/surface.h>
#include <w16/unixpaths.h>
#include "app/TBarApp.h"
#include "bar/BarWindow.h"
#include "model/BarOptions.h"
#include "model/ButtonTable.h"
#include "res/PelmoraResources.h"
#include "res/resource.h"

namespace {

constexpr uint32_t kDesktop = 0xFF5A6E7Du;  // a quiet slate blue-grey
constexpr int kMargin = 16;

w16::HeadlessScreen& Display() {
  return *w16::Headless();
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

RECT Inflated(RECT rect, int by) {
  return RECT{rect.left - by, rect.top - by, rect.right + by, rect.bottom + by};
}

RECT Union(RECT a, RECT b) {
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// The part of the screen in area as the user sees it, with the desktop where no window is.
w16::Surface ShotOf(RECT area) {
  w16::Surface shot(area.right - area.left, area.bottom - area.top, kDesktop);
  const std::vector<HWND>& topFirst = Display().Stacking();
  for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) {
    if (!Display().IsShown(*it)) continue;
    const w16::Surface pixels = Display().WindowShot(*it);
    const RECT at = Display().NativeRect(*it);
    for (int y = 0; y < pixels.Height(); ++y) {
      for (int x = 0; x < pixels.Width(); ++x) {
        const int sx = at.left + x - area.left, sy = at.top + y - area.top;
        if (sx < 0 || sy < 0 || sx >= shot.Width() || sy >= shot.Height()) continue;
        shot.SetPixel(sx, sy, pixels.Pixel(x, y) | 0xFF000000u);
      }
    }
  }
  return shot;
}

bool Save(RECT area, const std::string& path) {
  if (!w16::WritePng(ShotOf(Inflated(area, kMargin)), path)) {
    std::fprintf(stderr, "bar_screenshots: cannot write %s\n", path.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

RECT WindowRect(HWND hwnd) {
  RECT rect;
  GetWindowRect(hwnd, &rect);
  return rect;
}

POINT CenterOf(HWND hwnd) {
  const RECT rect = WindowRect(hwnd);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// A press a second after the last one, so that two clicks never pair into a double click.
void Click(POINT at) {
  Display().AdvanceClock(1000);
  Display().Click(at.x, at.y);
  Pump();
}

// Lets timer ticks come, with real time between them, until the condition holds (the
// platform looks at the running processes anew only every few hundred milliseconds).
bool TickUntil(const std::function<bool()>& condition) {
  for (int i = 0; i < 50; ++i) {
    Display().AdvanceClock(1000);
    Pump();
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

// Runs open, which starts a modal loop of the bar (a menu, a dialog); photographs the area
// around the loop's window when the loop first waits, then ends the loop with Esc.
bool ShootModalLoop(TBarWindow& bar, const std::function<RECT(HWND)>& area, const std::string& path,
                    const std::function<void()>& open) {
  bool shot = false;
  bool saved = false;
  Display().SetIdleHandler([&] {
    if (shot) return false;
    for (HWND window : Display().Stacking()) {
      if (window == bar.HWindow || !Display().IsShown(window)) continue;
      shot = true;
      saved = Save(area(window), path);
      Display().TypeKey(VK_ESCAPE);
      return true;
    }
    return false;
  });
  open();
  Display().SetIdleHandler({});
  if (!shot) std::fprintf(stderr, "bar_screenshots: nothing opened for %s\n", path.c_str());
  return saved;
}

struct Button {
  const char* caption;
  const char* cmdline;
  const char* iconfile;
  int iconidx;
};

// Programs of a usual desktop, with icons from the platform's built-in icon library, so the
// pictures come out the same on every machine; the last one stands for a program of its own
// (no icon: the generic program icon) and is the one that runs.
const Button kButtons[] = {
    {"Terminal", "x-terminal-emulator", "PROGMAN.EXE", 3},
    {"Files", "xdg-open /home", "PROGMAN.EXE", 1},
    {"Editor", "editor", "PROGMAN.EXE", 0},
    {"Settings", "xdg-open /etc", "PROGMAN.EXE", 4},
    {"Sleeper", "sleep 120", "", 0},
};

// The window over all others, other than the bar; 0 when only the bar shows.
HWND TopWindow(HWND bar) {
  for (HWND window : Display().Stacking()) {
    if (window != bar && Display().IsShown(window)) return window;
  }
  return 0;
}

// The properties dialog of a button and, opened from it by keyboard, its change icon
// dialog, each photographed when its modal loop first waits, then closed with Esc.
bool SaveDialogs(TBarWindow& bar, int button, const std::string& directory) {
  int shots = 0;
  bool saved = true;
  Display().SetIdleHandler([&] {
    const HWND dialog = TopWindow(bar.HWindow);
    if (!dialog || shots == 3) return false;
    if (shots == 0) {
      saved = Save(WindowRect(dialog), directory + "/properties-dialog.png") && saved;
      const HWND setIcon = GetDlgItem(dialog, IDC_PROPSETICON);
      PostMessage(dialog, WM_COMMAND, IDC_PROPSETICON, MAKELPARAM(setIcon, BN_CLICKED));
    } else {
      if (shots == 1) saved = Save(WindowRect(dialog), directory + "/change-icon.png") && saved;
      Display().TypeKey(VK_ESCAPE);
    }
    ++shots;
    return true;
  });
  SendMessage(bar.HWindow, WM_COMMAND, IDM_PROPERTIES + button, 0);
  Display().SetIdleHandler({});
  if (shots != 3) {
    std::fprintf(stderr, "bar_screenshots: the properties dialogs did not open\n");
    return false;
  }
  return saved;
}

// An application menu of the tool's own, in a directory of its own, so that the copy item
// dialog shows the same groups on every machine: the menu's entries are Program Manager's
// items. The directory goes with the object.
class PrivateMenu {
 public:
  PrivateMenu() {
    char pattern[] = "/tmp/bar_screenshots.XXXXXX";
    if (!mkdtemp(pattern)) return;
    dir_ = pattern;
    std::filesystem::create_directories(dir_ / "data/applications");
    std::filesystem::create_directories(dir_ / "system");
    Entry("calculator", "Calculator", "galculator", "Utility;");
    Entry("charmap", "Character Map", "gucharmap", "Utility;");
    Entry("editor", "Text Editor", "editor %F", "Utility;TextEditor;");
    Entry("mines", "Mines", "gnome-mines", "Game;");
    setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir_ / "system").c_str(), 1);
  }
  ~PrivateMenu() {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  PrivateMenu(const PrivateMenu&) = delete;
  PrivateMenu& operator=(const PrivateMenu&) = delete;

 private:
  void Entry(const std::string& file, const std::string& name, const std::string& exec,
             const std::string& categories) const {
    std::ofstream(dir_ / ("data/applications/" + file + ".desktop"))
        << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=" << exec
        << "\nCategories=" << categories << "\n";
  }

  std::filesystem::path dir_;
};

// The copy item dialog, opened by keyboard from the list of buttons, with the second item
// of the first group selected; photographed when its modal loop waits, then both closed.
bool SaveCopyDialog(TBarWindow& bar, const std::string& path) {
  int turn = 0;
  bool saved = false;
  Display().SetIdleHandler([&] {
    const HWND dialog = TopWindow(bar.HWindow);
    if (!dialog || turn == 4) return false;
    switch (turn++) {
      case 0:
        Display().KeyDown(VK_MENU);
        Display().TypeKey('O');  // C&opy...
        Display().KeyUp(VK_MENU);
        break;
      case 1:
        SetFocus(GetDlgItem(dialog, 101));
        SendDlgItemMessage(dialog, 101, LB_SETCURSEL, 1, 0);
        break;
      case 2:
        saved = Save(WindowRect(dialog), path);
        Display().TypeKey(VK_ESCAPE);
        break;
      default:
        Display().TypeKey(VK_ESCAPE);
    }
    return true;
  });
  SendMessage(bar.HWindow, WM_SYSCOMMAND, IDM_BUTTONS, 0);
  Display().SetIdleHandler({});
  if (turn != 4) std::fprintf(stderr, "bar_screenshots: the copy item dialog did not open\n");
  return saved;
}

// The Run dialog from the context menu: a command line is typed when its loop first
// waits, the dialog photographed when it waits again, then cancelled.
bool SaveRunDialog(TBarWindow& bar, const std::string& path) {
  int turn = 0;
  bool saved = false;
  Display().SetIdleHandler([&] {
    const HWND dialog = GetActiveWindow();
    if (dialog == bar.HWindow || turn == 2) return false;
    if (turn++ == 0) {
      for (char c : std::string("xterm -e vim todo.txt")) {
        Display().TypeKey(std::isalnum(static_cast<unsigned char>(c)) ? std::toupper(c) : 0xBF,
                          std::string(1, c));
      }
    } else {
      saved = Save(WindowRect(dialog), path);
      Display().TypeKey(VK_ESCAPE);
    }
    return true;
  });
  SendMessage(bar.HWindow, WM_COMMAND, IDM_RUN, 0);
  Display().SetIdleHandler({});
  if (turn != 2) std::fprintf(stderr, "bar_screenshots: the Run dialog did not open\n");
  return saved;
}

int Run(const std::string& directory) {
  std::ofstream(w16::WindowsDirectory() + "/PELMORA.INI")
      << "[Options]\npos=0040,0040\nColumns=1\nShowRun=1\n[Items]\nNumItems=0\n";
  pid_t started = 0;
  w16::SetProgramStartedHook([&started](pid_t pid, UINT) { started = pid; });

  TBarApp app("Pelmora", 1, 0, "", SW_SHOWNORMAL);
  app.InitInstance();
  if (app.Status != 0) return 1;
  auto& bar = static_cast<TBarWindow&>(*app.MainWindow);
  Pump();
  bool saved = Save(WindowRect(bar.HWindow), directory + "/bar-empty.png");

  for (const Button& button : kButtons) {
    bar.AddButton(button.caption, button.cmdline, button.iconfile, button.iconidx, "", 0);
  }
  BarOptions.Columns = 2;
  bar.Layout();
  Pump();
  const int sleeper = ButtonTable.count - 1;
  Click(CenterOf(bar.Buttons[sleeper]->HWindow));
  if (!started || !TickUntil([&] { return bar.Buttons[sleeper]->IsRunning(); })) {
    std::fprintf(stderr, "bar_screenshots: the running face did not show\n");
    saved = false;
  }
  saved = Save(WindowRect(bar.HWindow), directory + "/bar-buttons.png") && saved;

  const POINT menuAt = CenterOf(bar.Buttons[1]->HWindow);
  saved = ShootModalLoop(
              bar,
              [&](HWND menu) { return Union(WindowRect(bar.HWindow), Display().NativeRect(menu)); },
              directory + "/bar-menu.png",
              [&] {
                Display().AdvanceClock(1000);
                Display().MoveMouse(menuAt.x, menuAt.y);
                Display().PressButton(VK_RBUTTON);
                Pump();
                Display().ReleaseButton(VK_RBUTTON);
                Pump();
              }) &&
          saved;
  saved = ShootModalLoop(
              bar, [](HWND dialog) { return Display().NativeRect(dialog); },
              directory + "/configure-dialog.png",
              [&] { SendMessage(bar.HWindow, WM_SYSCOMMAND, IDM_BUTTONS, 0); }) &&
          saved;

  saved = SaveDialogs(bar, 1, directory) && saved;

  {
    const PrivateMenu menu;
    w16::ServeProgramManager();
    saved = SaveCopyDialog(bar, directory + "/copy-dialog.png") && saved;
  }

  saved = SaveRunDialog(bar, directory + "/run-dialog.png") && saved;

  for (const auto& shot :
       {std::pair{IDM_OPTIONS, "/options-dialog.png"}, std::pair{IDM_ABOUT, "/about-dialog.png"}}) {
    const WPARAM command = shot.first;
    saved =
        ShootModalLoop(
            bar, [](HWND dialog) { return Display().NativeRect(dialog); }, directory + shot.second,
            [&] { SendMessage(bar.HWindow, WM_SYSCOMMAND, command, 0); }) &&
        saved;
  }

  if (started) kill(started, SIGTERM);
  return saved ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: W16_DISPLAY=headless bar_screenshots OUTPUT_DIRECTORY\n");
    return 2;
  }
  if (!w16::Headless()) {
    std::fprintf(stderr, "bar_screenshots: needs the headless display (W16_DISPLAY=headless)\n");
    return 2;
  }
  // Pictures that come out the same on every run: time moves only when the tool says so.
  w16::Headless()->UseVirtualClock();
  W16StartPlatform();
  RegisterPelmoraResources();
  return Run(argv[1]);
}
