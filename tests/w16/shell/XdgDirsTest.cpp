// The base directories from the environment: relative values are ignored, as the
// freedesktop rules say, $HOME included, so no directory depends on where the process runs.
#include "shell/XdgDirs.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

class XdgDirsTest : public testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      kept_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
      if (kept_[i]) {
        setenv(kNames[i], kept_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }

  static constexpr std::array<const char*, 4> kNames = {"HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS",
                                                        "XDG_CONFIG_HOME"};
  std::vector<std::optional<std::string>> kept_;
};

TEST_F(XdgDirsTest, RelativeDirectoriesAreIgnored) {
  setenv("HOME", "/home/u", 1);
  setenv("XDG_DATA_HOME", "relative/data", 1);
  setenv("XDG_DATA_DIRS", "/opt/share:relative::/usr/share", 1);
  setenv("XDG_CONFIG_HOME", "/etc/u", 1);
  EXPECT_EQ(w16::XdgDataHome(), "/home/u/.local/share");
  EXPECT_EQ(w16::XdgDataDirs(), (std::vector<std::string>{"/opt/share", "/usr/share"}));
  EXPECT_EQ(w16::XdgConfigHome(), "/etc/u");

  setenv("HOME", "relative/home", 1);
  EXPECT_EQ(w16::XdgHome().front(), '/');
  EXPECT_EQ(w16::XdgDataHome().front(), '/');
}

}  // namespace
