// Every test process runs with its own configuration and runtime directories, so no
// test ever reads or writes the user's real settings, and the headless display on a
// virtual clock. Every test leaves USER as it found it, so that a test program passes when
// run whole as one process as well as one test at a time.
#include "support/TempDir.h"
#include "support/UserTestKit.h"

#include <w16/headless.h>
#include <w16/winmain.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class TestEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    std::filesystem::create_directories(home_.Path() / "config");
    std::filesystem::create_directories(home_.Path() / "runtime");
    std::filesystem::permissions(home_.Path() / "runtime", std::filesystem::perms::owner_all);
    setenv("XDG_CONFIG_HOME", (home_.Path() / "config").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home_.Path() / "runtime").c_str(), 1);
    setenv("W16_DISPLAY", "headless", 1);
    // Timers fire as the tests move time on, never after real sleeps.
    if (w16::HeadlessScreen* display = w16::Headless()) display->UseVirtualClock();
    W16StartPlatform();
  }

 private:
  TempDir home_;
};

// What a test leaves of USER goes when it ends: its windows, the handlers of its test
// windows and of the display's waits, the messages still queued, the session it ended.
class UserRestorer : public testing::EmptyTestEventListener {
 public:
  void OnTestEnd(const testing::TestInfo&) override {
    while (HWND window = GetTopWindow(0)) {
      DestroyWindow(window);
      if (IsWindow(window)) break;  // a window that will not go leaves the rest
    }
    ReleaseCapture();
    testkit::Handlers().clear();
    w16::HeadlessScreen* display = w16::Headless();
    if (!display) return;
    display->SetIdleHandler(nullptr);
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    }
    w16::BeginNewSession();
  }
};

const testing::Environment* const kEnvironment = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new UserRestorer);
  return testing::AddGlobalTestEnvironment(new TestEnvironment);
}();

}  // namespace
