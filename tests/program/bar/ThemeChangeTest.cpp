// The desktop changes its icon theme while the bar runs: every button takes its icon anew.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <w16/unixpaths.h>
#include "program/bar/BarFixture.h"
#include "support/TempDir.h"

namespace bar_test {
namespace {

// A one-colour 32 × 32 XPM picture.
std::string Xpm(const char* colour) {
  std::string text = "/* XPM */\nstatic const char* icon[] = {\n\"32 32 1 1\",\n\"x c ";
  text += colour;
  text += "\",\n";
  for (int y = 0; y < 32; ++y) text += "\"" + std::string(32, 'x') + "\",\n";
  return text + "};\n";
}

void Write(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

class ThemeChangeTest : public BarTest {
 protected:
  void SetUp() override {
    BarTest::SetUp();
    setenv("XDG_DATA_DIRS", data_.Path().c_str(), 1);
    for (const char* theme : {"Red", "Blue"}) {
      Write(data_.Path() / "icons" / theme / "index.theme",
            "[Icon Theme]\nDirectories=32x32/apps\n[32x32/apps]\nSize=32\n");
      Write(data_.Path() / "icons" / theme / "32x32/apps/w16-test-calc.xpm",
            Xpm(theme[0] == 'R' ? "#FF0000" : "#0000FF"));
    }
    Write(data_.Path() / "calc.desktop", "[Desktop Entry]\nIcon=w16-test-calc\n");
    ChooseTheme("Red");
  }
  void TearDown() override {
    BarTest::TearDown();
    unsetenv("XDG_DATA_DIRS");
  }
  void ChooseTheme(const char* theme) {
    Write(std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "gtk-3.0/settings.ini",
          std::string("[Settings]\ngtk-icon-theme-name=") + theme + "\n");
  }
  // The colour of the first button's icon as the bar shows it.
  COLORREF IconColour() {
    UpdateWindow(BarHwnd());
    const RECT button = WindowRectOf(ButtonHwnd(0));
    const RECT bar = WindowRectOf(BarHwnd());
    const w16::Surface whole = Display().WindowShot(BarHwnd());
    const uint32_t pixel = whole.Pixel(button.left - bar.left + 20, button.top - bar.top + 20);
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
  }

  TempDir data_;
};

TEST_F(ThemeChangeTest, EveryButtonTakesItsIconFromTheNewTheme) {
  const std::string entry = w16::DosPathFromUnix((data_.Path() / "calc.desktop").string());
  StartBar("[Items]\nNumItems=1\n" + RecordKeys(0, "Calc", "calc", entry));
  EXPECT_EQ(IconColour(), RGB(255, 0, 0));
  const HICON before = ButtonTable.records[0].hicon;

  ChooseTheme("Blue");
  static char section[] = "Desktop";
  SendMessage(HWND(0xFFFF), WM_WININICHANGE, 0, LPARAM(section));
  Pump();
  EXPECT_EQ(IconColour(), RGB(0, 0, 255));
  EXPECT_NE(ButtonTable.records[0].hicon, before);
  EXPECT_EQ(Bar().Buttons[0]->Icon, ButtonTable.records[0].hicon);
}

}  // namespace
}  // namespace bar_test
