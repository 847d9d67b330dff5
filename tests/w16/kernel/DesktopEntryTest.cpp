/*
 * Feeds desktop entry text to ParseDesktopEntry and command lines to ExecProgram, and compares the
 * results with expected strings. The text is passed in memory, so a case needs no file of its own.
 * The two functions are tested apart: the parser hands back Exec as a whole line, and cutting the
 * program name out of such a line is the second function's work.
 */
#include "kernel/DesktopEntry.h"

#include <gtest/gtest.h>

namespace {

// Foreign groups stand on both sides of the wanted one, so reading too early or too long would
// show up as a wrong icon. The escape \s must come back as a space, and the CR of a CRLF ending
// must not stay in the value.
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

TEST(DesktopEntry, NameInTheMessagesLanguageIsTheBestMatchOfItsLocale) {
  const std::string text =
      "[Desktop Entry]\nName=Editor\nName[sr]=Uredjivac\nName[sr_RS]=RS\nName[sr@latin]=Latin\n"
      "Name[sr_RS@latin]=RS latin\nName[de]=Bearbeiter\nCategories=Utility;TextEditor;\n"
      "TryExec=editor\nOnlyShowIn=GNOME;\nNotShowIn=KDE;\n";
  // The encoding plays no part in the match. A country match beats a modifier match, which beats
  // the bare language: sr_ME@latin finds no sr_ME and takes sr@latin before sr. Without a match
  // localName stays empty instead of repeating Name.
  const struct {
    const char* locale;
    const char* localName;
  } cases[] = {
      {"sr_RS.UTF-8@latin", "RS latin"},
      {"sr_RS.UTF-8", "RS"},
      {"sr_ME@latin", "Latin"},
      {"sr_ME", "Uredjivac"},
      {"de_AT.UTF-8", "Bearbeiter"},
      {"fr_FR.UTF-8", ""},
      {"C", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const auto entry = w16::ParseDesktopEntry(text, c.locale);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->localName, c.localName) << c.locale;
    EXPECT_EQ(entry->name, "Editor");
  }
  const auto entry = w16::ParseDesktopEntry(text);
  EXPECT_EQ(entry->categories, "Utility;TextEditor;");
  EXPECT_EQ(entry->tryExec, "editor");
  EXPECT_EQ(entry->onlyShowIn, "GNOME;");
  EXPECT_EQ(entry->notShowIn, "KDE;");
}

TEST(DesktopEntry, TextWithoutTheGroupIsNoEntry) {
  EXPECT_FALSE(w16::ParseDesktopEntry(""));
  EXPECT_FALSE(w16::ParseDesktopEntry("Icon=x\nExec=y\n"));
  EXPECT_FALSE(w16::ParseDesktopEntry("[Desktop Action x]\nIcon=x\n"));
}

TEST(DesktopEntry, ExecProgramIsTheFirstArgumentWithoutFieldCodes) {
  // Quotes may enclose blanks, and a missing closing quote lets the argument run to the end. A
  // doubled percent sign becomes one, while a field code vanishes even inside a word, so tool%k
  // gives tool.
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
