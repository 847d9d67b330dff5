#include "BarFixture.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <w16/unixpaths.h>

namespace bar_test {

namespace {

constexpr HINSTANCE kInstance = 1;

class TScriptedApp : public TBarApp {
 public:
  using TBarApp::TBarApp;
  TScriptedBar* Bar = nullptr;
  void InitMainWindow() override {
    Bar = new TScriptedBar(nullptr, Name.c_str());
    MainWindow = Bar;
  }
};

std::string SettingsPath() {
  return w16::WindowsDirectory() + "/PELMORA.INI";
}

std::map<HWND, WNDPROC>& ForwardedProcs() {
  static std::map<HWND, WNDPROC> procs;
  return procs;
}

LRESULT CALLBACK ForwardIdle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ENTERIDLE)
    return SendMessage(GetWindow(hwnd, GW_OWNER), message, wParam, lParam);
  return CallWindowProc(ForwardedProcs()[hwnd], hwnd, message, wParam, lParam);
}

}  // namespace

// clang-format off
DEFINE_RESPONSES(TScriptedBar, TBarWindow,
                 ON_MESSAGE(WM_ENTERIDLE, WMEnterIdle),
                 ON_MESSAGE(WM_INITMENUPOPUP, WMInitMenuPopup));
// clang-format on

void TScriptedBar::WMEnterIdle(TMessage& msg) {
  const HWND loopWindow = msg.LP.Lo;
  if (NextStep < Steps.size()) {
    Steps[NextStep++](loopWindow);
  } else {
    ADD_FAILURE() << "a modal loop of the bar waits with no step left";
    DestroyWindow(loopWindow);
  }
}

void TScriptedBar::WMInitMenuPopup(TMessage& msg) {
  OpenedMenu = HMENU(msg.WParam);
  DefWndProc(msg);
}

Step Forwarding(const Step& step) {
  return [step](HWND window) {
    if (WNDPROC(GetWindowLong(window, GWL_WNDPROC)) != ForwardIdle) {
      ForwardedProcs()[window] = WNDPROC(GetWindowLong(window, GWL_WNDPROC));
      SetWindowLong(window, GWL_WNDPROC, LONG(ForwardIdle));
    }
    step(window);
  };
}

std::string SettingsText() {
  WritePrivateProfileString(nullptr, nullptr, nullptr, "PELMORA.INI");
  std::ifstream file(SettingsPath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteSettings(const std::string& text) {
  std::ofstream(SettingsPath(), std::ios::binary) << text;
}

std::string RecordKeys(int i, const std::string& caption, const std::string& cmdline,
                       const std::string& iconfile, const std::string& workdir, int runmin,
                       int iconidx) {
  const std::string n = std::to_string(i);
  return "caption" + n + "=" + caption + "\ncmdline" + n + "=" + cmdline + "\niconfile" + n + "=" +
         iconfile + "\nworkdir" + n + "=" + workdir + "\nrunmin" + n + "=" +
         std::to_string(runmin) + "\niconidx" + n + "=" + std::to_string(iconidx) + "\n";
}

w16::HeadlessScreen& Display() {
  w16::HeadlessScreen* display = w16::Headless();
  if (!display) {
    ADD_FAILURE() << "the tests need the headless display";
    std::abort();
  }
  return *display;
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

void Tick(int seconds) {
  for (int i = 0; i < seconds; ++i) {
    Display().AdvanceClock(1000);
    Pump();
  }
}

void MouseMove(POINT screen) {
  Display().MoveMouse(screen.x, screen.y);
  Pump();
}

// Every press comes a second after the one before, too late to pair into a double click.
void MouseDown(POINT screen, int button) {
  Display().AdvanceClock(1000);
  Display().MoveMouse(screen.x, screen.y);
  Display().PressButton(button);
  Pump();
}

void MouseUp(POINT screen, int button) {
  Display().MoveMouse(screen.x, screen.y);
  Display().ReleaseButton(button);
  Pump();
}

void Click(POINT screen, int button) {
  MouseDown(screen, button);
  MouseUp(screen, button);
}

std::vector<uint32_t> ShownHelpTopic(const char* title) {
  const HWND help = FindWindow(nullptr, title);
  if (!help) return {};
  UpdateWindow(help);
  RECT window;
  RECT client;
  GetWindowRect(help, &window);
  GetClientRect(help, &client);
  POINT origin{0, 0};
  ClientToScreen(help, &origin);
  const w16::Surface shot = Display().WindowShot(help);
  std::vector<uint32_t> pixels;
  for (int y = 0; y < client.bottom; ++y)
    for (int x = 0; x < client.right; ++x)
      pixels.push_back(shot.Pixel(origin.x - window.left + x, origin.y - window.top + y));
  return pixels;
}

void Key(int virtualKey) {
  Display().TypeKey(virtualKey);
}

void ClickInLoop(POINT screen) {
  Display().AdvanceClock(1000);
  Display().MoveMouse(screen.x, screen.y);
  Display().PressButton(VK_LBUTTON);
  Display().ReleaseButton(VK_LBUTTON);
}

RECT WindowRectOf(HWND hwnd) {
  RECT rect;
  GetWindowRect(hwnd, &rect);
  return rect;
}

std::vector<COLORREF> PictureOf(HICON icon) {
  const HDC screen = GetDC(0);
  const HDC dc = CreateCompatibleDC(screen);
  const HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
  const HGDIOBJ old = SelectObject(dc, bitmap);
  PatBlt(dc, 0, 0, 32, 32, WHITENESS);
  DrawIcon(dc, 0, 0, icon);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) pixels.push_back(GetPixel(dc, x, y));
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(0, screen);
  return pixels;
}

POINT CenterOf(HWND hwnd) {
  const RECT rect = WindowRectOf(hwnd);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

BarTest::BarTest() {
  // Each test starts without a settings file unless it writes one: what an earlier test (or
  // a program started by one) saved is written out and removed. Not in SetUp, which a test
  // may call again to start the bar anew on the file it saved.
  WritePrivateProfileString(nullptr, nullptr, nullptr, "PELMORA.INI");
  std::filesystem::remove(SettingsPath());
}

void BarTest::SetUp() {
  std::memset(&ButtonTable, 0, sizeof ButtonTable);
  BarOptions = kDefaultBarOptions;
  ButtonsChanged = 0;
  SuppressedClickId = 0;
  // A wait that nothing could end stops the test instead of hanging it.
  Display().SetIdleHandler([] { return false; });
}

void BarTest::TearDown() {
  app_.reset();
  Pump();
  ForwardedProcs().clear();
}

void BarTest::StartBar(const std::string& settings) {
  StartBarBeforeLoop(settings);
  Pump();
}

void BarTest::StartBarBeforeLoop(const std::string& settings) {
  if (!settings.empty()) WriteSettings(settings);
  auto app = std::make_unique<TScriptedApp>("Pelmora", kInstance, 0, "", SW_SHOWNORMAL);
  app->InitInstance();
  ASSERT_EQ(app->Status, 0);
  bar_ = app->Bar;
  app_ = std::move(app);
}

void BarTest::Script(std::vector<Step> steps) {
  bar_->Steps = std::move(steps);
  bar_->NextStep = 0;
}

}  // namespace bar_test
