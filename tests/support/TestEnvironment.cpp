// Every test process runs with its own configuration and runtime directories, so no
// test ever reads or writes the user's real settings, and the headless display on a
// virtual clock.
#include "support/TempDir.h"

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

const testing::Environment* const kEnvironment =
    testing::AddGlobalTestEnvironment(new TestEnvironment);

}  // namespace
