#include "kernel/DesktopEntry.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopEntry, ReadsTheKeysOfItsGroupOnly) {
  const auto entry = w16::ParseDesktopEntry(
      "# an editor\n"
      "[Desktop Action new]\nExec=wrong\nIcon=wrong\n"
      "[Desktop Entry]\r\n"
      "Type=Application\r\n"
      "Icon[de]=localised\n"
      "Icon = text-editor \n"
      "Exec=editor\\s--new %U\n"
      "NoDisplay=true\n"
      "[Desktop Action other]\nIcon=also-wrong\n");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->type, "Application");
  EXPECT_EQ(entry->icon, "text-editor");
  EXPECT_EQ(entry->exec, "editor --new %U");
  EXPECT_TRUE(entry->noDisplay);
  EXPECT_FALSE(entry->hidden);
}

TEST(DesktopEntry, TextWithoutTheGroupIsNoEntry) {
  EXPECT_FALSE(w16::ParseDesktopEntry(""));
  EXPECT_FALSE(w16::ParseDesktopEntry("Icon=x\nExec=y\n"));
  EXPECT_FALSE(w16::ParseDesktopEntry("[Desktop Action x]\nIcon=x\n"));
}

TEST(DesktopEntry, ExecProgramIsTheFirstArgumentWithoutFieldCodes) {
  const struct {
    const char* exec;
    const char* program;
  } cases[] = {
      {"gedit %U", "gedit"},
      {"  /usr/bin/xterm -e top", "/usr/bin/xterm"},
      {"\"/opt/My App/run\" --file %f", "/opt/My App/run"},
      {"\"/opt/quote\\\"d\" x", "/opt/quote\"d"},
      {"prog%%name %F", "prog%name"},
      {"tool%k", "tool"},
      {"", ""},
      {"   ", ""},
      {"%U", ""},
      {"\"unterminated", "unterminated"},
  };
  for (const auto& c : cases) EXPECT_EQ(w16::ExecProgram(c.exec), c.program) << c.exec;
}

}  // namespace
