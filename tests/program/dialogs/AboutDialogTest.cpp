// The About box, opened from the bar's system menu: centred, its caption and texts, and
// texts too long for their places cut.
#include "dialogs/TAboutDialog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#include "framework/TApplication.h"
#include "program/bar/BarFixture.h"
#include "res/resource.h"
#include "support/FileText.h"
#include "support/PipedHelper.h"
#include "support/TempDir.h"
#include "support/UserTestKit.h"

namespace {

using bar_test::BarTest;
using testkit::TextOf;

// Where the About box opened, for a parent process that runs this test on a screen of the
// size it chose: "left top width height screen-width screen-height".
void ReportPlace(const RECT& rect) {
  const char* file = std::getenv("ABOUT_PLACE_FILE");
  if (!file) return;
  std::ofstream(file) << rect.left << ' ' << rect.top << ' ' << rect.right - rect.left << ' '
                      << rect.bottom - rect.top << ' ' << GetSystemMetrics(SM_CXSCREEN) << ' '
                      << GetSystemMetrics(SM_CYSCREEN) << '\n';
}

TEST_F(BarTest, AboutOpensCentredWithTheProgramsNameVersionAndDate) {
  StartBar();
  Script({[](HWND dialog) {
    RECT rect;
    GetWindowRect(dialog, &rect);
    ReportPlace(rect);
    EXPECT_EQ(rect.left, (GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left)) / 2);
    EXPECT_EQ(rect.top, (GetSystemMetrics(SM_CYSCREEN) - (rect.bottom - rect.top)) / 2);
    EXPECT_EQ(TextOf(dialog), "About Pelmora");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUTNAME)), "Pelmora");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUTVERSION)), "Version 1.2a");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUTDATE)), "03/28/94");
    bar_test::Key(VK_RETURN);
  }});
  SendMessage(BarHwnd(), WM_SYSCOMMAND, IDM_ABOUT, 0);
  EXPECT_TRUE(ScriptDone());
}

// The box is as tall as its controls: the OK button stands centred below the frame of the
// texts, as far from it as from the bottom edge, with no bare face beyond.
TEST_F(BarTest, AboutIsFittedToItsControls) {
  StartBar();
  Script({[](HWND dialog) {
    const auto place = [dialog](int id) {
      RECT rect = bar_test::WindowRectOf(GetDlgItem(dialog, id));
      MapWindowPoints(0, dialog, reinterpret_cast<POINT*>(&rect), 2);
      return rect;
    };
    RECT client;
    GetClientRect(dialog, &client);
    const RECT frame = place(IDC_ABOUTFRAME);
    const RECT ok = place(IDOK);
    EXPECT_GT(ok.top, frame.bottom);
    EXPECT_NEAR(client.bottom - ok.bottom, ok.top - frame.bottom, 1);
    EXPECT_NEAR(ok.left, client.right - ok.right, 1);
    EXPECT_EQ(SendMessage(dialog, DM_GETDEFID, 0, 0), MAKELPARAM(IDOK, DC_HASDEFID));
    bar_test::Key(VK_RETURN);
  }});
  SendMessage(BarHwnd(), WM_SYSCOMMAND, IDM_ABOUT, 0);
  EXPECT_TRUE(ScriptDone());
}

// The box has an OK button only; Esc still closes it.
TEST_F(BarTest, AboutClosesByEnterAndByEsc) {
  StartBar();
  for (const auto& [key, result] : {std::pair{VK_RETURN, IDOK}, std::pair{VK_ESCAPE, IDCANCEL}}) {
    Script({[key = key](HWND) { bar_test::Key(key); }});
    EXPECT_EQ(Bar().GetApplication()->ExecDialog(
                  new TAboutDialog(&Bar(), "D2ABOUT", "Pelmora", "Version 1.2a", "03/28/94")),
              result);
    EXPECT_TRUE(ScriptDone());
  }
}

TEST_F(BarTest, AboutCutsTextsTooLongForTheirPlacesInTheTextsAndTheCaption) {
  StartBar();
  const std::string name(200, 'N');
  Script({[&](HWND dialog) {
    EXPECT_EQ(TextOf(dialog), "About " + name.substr(0, 128));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUTNAME)), name.substr(0, 128));
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUTVERSION)), "Version 1.2a an");
    EXPECT_EQ(TextOf(GetDlgItem(dialog, IDC_ABOUTDATE)), "12/31/19");
    bar_test::Key(VK_RETURN);
  }});
  EXPECT_EQ(Bar().GetApplication()->ExecDialog(new TAboutDialog(
                &Bar(), "D2ABOUT", name.c_str(), "Version 1.2a and more", "12/31/1999")),
            IDOK);
  EXPECT_TRUE(ScriptDone());
}

// The test above, run in a child process on a small screen and on a large one of odd size,
// the screen size coming from the headless display's W16_SCREEN.
TEST(AboutOnScreens, AboutOpensCentredOnScreensOfTwoSizes) {
  TempDir dir;
  const std::string place = dir / "place";
  // The child needs a current directory that exists; an earlier test may have removed ours.
  std::error_code error;
  const std::filesystem::path kept = std::filesystem::current_path(error);
  std::filesystem::current_path(dir.Path());
  for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1601, 1203}}) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    setenv("W16_SCREEN", size.c_str(), 1);
    setenv("ABOUT_PLACE_FILE", place.c_str(), 1);
    PipedHelper child(
        "/proc/self/exe",
        {"--gtest_filter=BarTest.AboutOpensCentredWithTheProgramsNameVersionAndDate"});
    const int status = child.Wait();
    unsetenv("ABOUT_PLACE_FILE");
    unsetenv("W16_SCREEN");
    EXPECT_EQ(status, 0) << size;
    int left = -1, top = -1, w = 0, h = 0, screenWidth = 0, screenHeight = 0;
    std::istringstream(ReadText(place)) >> left >> top >> w >> h >> screenWidth >> screenHeight;
    EXPECT_EQ(screenWidth, width) << size;
    EXPECT_EQ(screenHeight, height) << size;
    EXPECT_GT(w, 0) << size;
    EXPECT_EQ(left, (width - w) / 2) << size;
    EXPECT_EQ(top, (height - h) / 2) << size;
    std::remove(place.c_str());
  }
  std::filesystem::current_path(kept.empty() ? dir.Path().parent_path() : kept);
}

}  // namespace
