// The entry point: one bar per session, and the exit code.
#include "app/WinMain.h"
#include "bar/BarFixture.h"
#include "user/Ctl3dRegistry.h"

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
  ASSERT_NE(GetWindow(BarHwnd(), GW_HWNDPREV), 0);
  EXPECT_EQ(WinMain(1, 1, noArguments, SW_SHOWNORMAL), 1);
  Pump();
  EXPECT_EQ(GetWindow(BarHwnd(), GW_HWNDPREV), 0) << "brought to the top";

  ShowWindow(BarHwnd(), SW_SHOWMINIMIZED);
  ASSERT_TRUE(IsIconic(BarHwnd()));
  EXPECT_EQ(WinMain(1, 1, noArguments, SW_SHOWNORMAL), 1);
  Pump();
  EXPECT_FALSE(IsIconic(BarHwnd()));
  DestroyWindow(other);
}

TEST(WinMainRunTest, ANormalCloseEndsWithZeroAndSavesTheSettings) {
  WriteSettings("[Options]\nShowRun=0\n");
  bool closed = false;
  bool look3d = false;
  Display().SetIdleHandler([&] {
    if (closed) return false;
    closed = true;
    look3d = w16::Ctl3dRegistry::Instance().UsesLook(1);
    PostMessage(FindWindow("PELMORA", nullptr), WM_CLOSE, 0, 0);
    Display().MoveMouse(5, 5);
    return true;
  });
  EXPECT_EQ(WinMain(1, 0, noArguments, SW_SHOWNORMAL), 0);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(look3d) << "the 3-D look while the bar runs";
  EXPECT_FALSE(w16::Ctl3dRegistry::Instance().UsesLook(1)) << "and not after";
  EXPECT_NE(SettingsText().find("[Items]\nNumItems=0"), std::string::npos);
}

}  // namespace
}  // namespace bar_test
