#include "display/headless/HeadlessDisplay.h"

#include <gtest/gtest.h>
#include <png.h>
#include <w16/windows.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <w16/surface.h>
#include "support/TempDir.h"
#include "support/UserTestKit.h"
#include "user/FileDropSink.h"

namespace {

struct ProbeResult {
  int status;
  std::string output;
};

// Runs a probe program with the display variables given (an empty value unsets it).
ProbeResult RunProbe(const std::string& display, const std::string& screen,
                     const char* probe = "screen_size_probe") {
  std::string command = "env -u W16_DISPLAY -u W16_SCREEN -u DISPLAY";
  if (!display.empty()) command += " W16_DISPLAY=" + display;
  if (!screen.empty()) command += " 'W16_SCREEN=" + screen + "'";
  command += std::string(" " TEST_HELPER_DIR "/") + probe + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 256> buffer;
  while (fgets(buffer.data(), int(buffer.size()), pipe)) output += buffer.data();
  return ProbeResult{pclose(pipe), output};
}

TEST(HeadlessDisplayChoice, ScreenSizeComesFromTheEnvironment) {
  EXPECT_EQ(RunProbe("headless", "").output, "1024x768\n");
  EXPECT_EQ(RunProbe("headless", "800x600").output, "800x600\n");
}

TEST(HeadlessDisplayChoice, NoUsableDisplayIsReportedAndFails) {
  for (const auto& [display, screen] : {std::pair<std::string, std::string>{"", ""},
                                        {"headless", "800 by 600"},
                                        {"headless", "0x600"}}) {
    SCOPED_TRACE(display + " " + screen);
    ProbeResult result = RunProbe(display, screen);
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.output.find("w16: "), std::string::npos) << result.output;
  }
}

// Code that goes on without a display works on a stand-in: windows are made, nothing shows,
// the loop ends at once, and the process is not ended from inside the platform.
TEST(HeadlessDisplayChoice, WithoutADisplayTheLoopEndsOnAStandIn) {
  ProbeResult result = RunProbe("headless", "0x600", "no_display_loop");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.output.find("w16: "), std::string::npos) << result.output;
  EXPECT_NE(result.output.find("opened 0, window 1, screen 640x480, loop ended"), std::string::npos)
      << result.output;
}

class HeadlessDisplayTest : public testing::Test {
 protected:
  void SetUp() override { testkit::RegisterTestClasses(); }
};

TEST_F(HeadlessDisplayTest, ScreenshotsOfTheScreenAndOfAWindowWriteAsPng) {
  HWND hwnd = CreateWindow("PlainWindow", "Shot",
                           WS_OVERLAPPED | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 20, 30,
                           240, 120, 0, 0, 0, nullptr);
  ShowWindow(hwnd, SW_SHOW);
  testkit::Pump();
  w16::HeadlessScreen& display = testkit::Display();
  const w16::Surface screen = display.Screenshot();
  const w16::Surface window = display.WindowShot(hwnd);
  ASSERT_EQ(screen.Width(), 1024);
  ASSERT_EQ(window.Width(), 240);
  for (POINT at : {POINT{0, 0}, POINT{5, 5}, POINT{120, 60}, POINT{239, 119}})
    EXPECT_EQ(screen.Pixel(20 + at.x, 30 + at.y), window.Pixel(at.x, at.y) | 0xFF000000u);
  EXPECT_EQ(screen.Pixel(10, 10), 0xFF000000u) << "nothing behind the windows";

  TempDir dir;
  const std::string path = (dir.Path() / "window.png").string();
  ASSERT_TRUE(w16::WritePng(window, path));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  EXPECT_EQ(image.width, 240u);
  EXPECT_EQ(image.height, 120u);
  png_image_free(&image);
}

TEST_F(HeadlessDisplayTest, TheClockMovesOnlyWhenALimitedWaitFindsNothing) {
  auto& display = static_cast<w16::HeadlessDisplay&>(*w16::Display());
  const DWORD start = GetTickCount();
  w16::DisplayEvent event;
  EXPECT_FALSE(display.WaitEvent(&event, 0));
  EXPECT_EQ(GetTickCount(), start);
  EXPECT_FALSE(display.WaitEvent(&event, 250));
  EXPECT_EQ(GetTickCount(), start + 250);
  display.MoveMouse(3, 4);
  EXPECT_TRUE(display.WaitEvent(&event, 250));
  EXPECT_EQ(GetTickCount(), start + 250) << "an event was there: no waiting";
  EXPECT_EQ(event.time, start + 250);
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_EQ(cursor.x, 3);
}

// A program run without a screen keeps real time: a limited wait sleeps until input comes
// or the limit passes, instead of spinning its timers on.
TEST(HeadlessDisplayRealTime, ALimitedWaitSleepsUntilInputOrTheLimit) {
  w16::HeadlessDisplay display(640, 480);
  w16::DisplayEvent event;
  const DWORD start = display.Now();
  EXPECT_FALSE(display.WaitEvent(&event, 120));
  EXPECT_GE(display.Now() - start, 120u) << "the wait lasted its limit";

  std::thread mover([&display] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    display.MoveMouse(7, 8);
  });
  const bool woke = display.WaitEvent(&event, 60000);
  mover.join();
  ASSERT_TRUE(woke) << "input during a long wait ends it";
  EXPECT_EQ(event.point.x, 7);
  EXPECT_GE(event.time, start + 120);

  display.UseVirtualClock();
  const DWORD frozen = display.Now();
  EXPECT_FALSE(display.WaitEvent(&event, 60000)) << "the virtual clock never sleeps";
  EXPECT_EQ(display.Now(), frozen + 60000);
}

TEST_F(HeadlessDisplayTest, DropsReachTheWindowThatAcceptsFilesUnderThePoint) {
  static HWND target;
  static POINT at;
  static std::vector<std::string> dropped;
  w16::SetFileDropSink([](HWND hwnd, POINT point, const std::vector<std::string>& files) {
    target = hwnd;
    at = point;
    dropped = files;
  });
  HWND parent = CreateWindowEx(WS_EX_ACCEPTFILES, "TestWindow", "", WS_POPUP | WS_VISIBLE, 100, 100,
                               100, 100, 0, 0, 0, nullptr);
  HWND child = testkit::MakeChild(parent, 1, 10, 10, 20, 20);
  testkit::Display().DropFiles(POINT{115, 115}, {"/tmp/a b.txt", "/usr/bin/xterm"});
  testkit::Display().DropFiles(POINT{500, 500}, {"/tmp/nowhere"});
  testkit::Pump();
  EXPECT_EQ(target, parent) << "the child does not accept files; its parent does";
  EXPECT_EQ(at.x, 15);
  EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/a b.txt", "/usr/bin/xterm"}));
  (void)child;
}

}  // namespace
