// The entry point: one bar per session, and the exit code.
#include "app/WinMain.h"
#include "program/bar/BarFixture.h"
#include "support/UserTestKit.h"

#include <cstdint>
#include <optional>

namespace bar_test {
namespace {

using WinMainTest = BarTest;

// The command line Windows hands a program started without arguments.
char noArguments[] = "";

TEST_F(WinMainTest, ASecondStartWithoutABarShowsNothingAndEndsWithOne) {
  EXPECT_EQ(WinMain(1, 1, noArguments, SW_SHOWNORMAL), 1);
  EXPECT_EQ(FindWindow("PELMORA", nullptr), 0);
}

TEST_F(WinMainTest, ASecondStartRestoresOrRaisesTheFirstBar) {
  StartBar("[Options]\npos=0100,0100\nShowRun=0\n");
  const HWND other =
      CreateWindow("BUTTON", "over", WS_POPUP | WS_VISIBLE, 50, 50, 300, 300, 0, 0, 1, nullptr);
  // The bar's own hidden tip window rides above it and does not count.
  const auto shownAbove = [&] {
    HWND above = GetWindow(BarHwnd(), GW_HWNDPREV);
    while (above && !IsWindowVisible(above)) above = GetWindow(above, GW_HWNDPREV);
    return above;
  };
  ASSERT_EQ(shownAbove(), other);
  EXPECT_EQ(WinMain(1, 1, noArguments, SW_SHOWNORMAL), 1);
  Pump();
  EXPECT_EQ(shownAbove(), 0) << "brought to the top";

  ShowWindow(BarHwnd(), SW_SHOWMINIMIZED);
  ASSERT_TRUE(IsIconic(BarHwnd()));
  EXPECT_EQ(WinMain(1, 1, noArguments, SW_SHOWNORMAL), 1);
  Pump();
  EXPECT_FALSE(IsIconic(BarHwnd()));
  DestroyWindow(other);
}

// The colour of a message box's client area beside its icon, when one is shown.
std::optional<uint32_t> BoxBackground() {
  const HWND box = FindWindow("W16MessageBox", nullptr);
  if (!box) return std::nullopt;
  RECT window;
  GetWindowRect(box, &window);
  POINT corner{1, 1};
  ClientToScreen(box, &corner);
  return testkit::Shot(box).Pixel(corner.x - window.left, corner.y - window.top) | 0xFF000000u;
}

// The 3-D look, as the user sees it: message boxes have the face colour while the bar runs
// (the Exit Windows question, cancelled) and not after (a box of the program as a whole).
TEST(WinMainRunTest, ANormalCloseEndsWithZeroAndSavesTheSettings) {
  WriteSettings("[Options]\nShowRun=0\n");
  const uint32_t plain = testkit::Argb(GetSysColor(COLOR_WINDOW));
  const uint32_t face = testkit::Argb(GetSysColor(COLOR_BTNFACE));
  ASSERT_NE(plain, face);
  enum { kAsk, kAnswer, kClose, kClosed } stage = kAsk;
  std::optional<uint32_t> during;
  Display().SetIdleHandler([&] {
    const HWND bar = FindWindow("PELMORA", nullptr);
    switch (stage) {
      case kAsk:
        stage = kAnswer;
        PostMessage(bar, WM_COMMAND, IDM_EXITWINDOWS, 0);
        break;
      case kAnswer:
        during = BoxBackground();
        if (!during) return false;
        stage = kClose;
        Display().TypeKey(VK_ESCAPE);
        return true;
      case kClose:
        stage = kClosed;
        PostMessage(bar, WM_CLOSE, 0, 0);
        break;
      case kClosed:
        return false;
    }
    Display().MoveMouse(5, 5);
    return true;
  });
  EXPECT_EQ(WinMain(1, 0, noArguments, SW_SHOWNORMAL), 0);
  EXPECT_EQ(stage, kClosed);
  EXPECT_EQ(during, face) << "the 3-D look while the bar runs";

  std::optional<uint32_t> after;
  Display().SetIdleHandler([&] {
    if (after) return false;
    after = BoxBackground();
    if (!after) return false;
    Display().TypeKey(VK_RETURN);
    return true;
  });
  EXPECT_EQ(MessageBox(0, "A fact.", "Pelmora", MB_OK | MB_ICONEXCLAMATION), IDOK);
  Display().SetIdleHandler({});
  EXPECT_EQ(after, plain) << "and not after";
  EXPECT_NE(SettingsText().find("[Items]\nNumItems=0"), std::string::npos);
}

}  // namespace
}  // namespace bar_test
