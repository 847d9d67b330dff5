// The application menu as Program Manager's groups: which entries become items, in which
// group, and what each field of an item holds.
#include "progmanserver/ApplicationMenu.h"

#include <gtest/gtest.h>
#include <w16/unixpaths.h>

#include "MenuFixture.h"
#include "progmanserver/ProgmanText.h"

namespace {

using w16::ApplicationMenu;
using w16::Applications;

class ApplicationMenuTest : public testing::Test {
 protected:
  ApplicationMenu Menu() const {
    return ApplicationMenu(Applications({menu.UserDir(), menu.SystemDir()}), {"Budgie", "GNOME"});
  }

  MenuFixture menu;
};

// The one item of the menu, with its group; fails when there is not exactly one.
struct OnlyItem {
  std::string group;
  w16::ProgmanItem item;
};

std::optional<OnlyItem> Only(const ApplicationMenu& menu) {
  if (menu.Groups().size() != 1 || menu.Groups()[0].items.size() != 1) return std::nullopt;
  return OnlyItem{menu.Groups()[0].name, menu.Groups()[0].items[0]};
}

constexpr const char* kEntryFile = "<entry>";  // the command line is the entry's own file

TEST_F(ApplicationMenuTest, EachEntryBecomesTheItemItSays) {
  const struct Case {
    std::string keys;
    const char* group;  // nullptr: left out
    const char* title;
    const char* commandLine;  // kEntryFile: the entry's own DOS path
    const char* directory;
  } cases[] = {
      // Groups by the first main category.
      {"Name=Pad\nExec=pad %F\nCategories=GTK;Utility;TextEditor;\n", "Accessories", "Pad", "pad",
       ""},
      {"Name=Paint\nExec=paint\nCategories=Graphics;Utility;\n", "Graphics", "Paint", "paint", ""},
      {"Name=Web\nExec=web %u\nCategories=Network;WebBrowser;\n", "Internet", "Web", "web", ""},
      {"Name=Sheet\nExec=sheet\nCategories=Office;\n", "Office", "Sheet", "sheet", ""},
      {"Name=IDE\nExec=ide\nCategories=Development;IDE;\n", "Programming", "IDE", "ide", ""},
      {"Name=Player\nExec=player\nCategories=Audio;AudioVideo;Player;\n", "Sound & Video", "Player",
       "player", ""},
      {"Name=Top\nExec=top-gui\nCategories=System;Monitor;\n", "System Tools", "Top", "top-gui",
       ""},
      {"Name=Atlas\nExec=atlas\nCategories=Science;Geography;\n", "Education", "Atlas", "atlas",
       ""},
      {"Name=Mines\nExec=mines\nCategories=Game;LogicGame;\n", "Games", "Mines", "mines", ""},
      {"Name=Mouse\nExec=mouse-prefs\nCategories=Settings;HardwareSettings;\n", "Settings", "Mouse",
       "mouse-prefs", ""},
      {"Name=Odd\nExec=odd\nCategories=X-Vendor;\n", "Other", "Odd", "odd", ""},
      {"Name=Bare\nExec=bare\n", "Other", "Bare", "bare", ""},
      // Left out.
      {"Name=H\nExec=h\nHidden=true\n", nullptr, "", "", ""},
      {"Name=N\nExec=n\nNoDisplay=true\n", nullptr, "", "", ""},
      {"Name=K\nExec=k\nOnlyShowIn=KDE;\n", nullptr, "", "", ""},
      {"Name=G\nExec=g\nNotShowIn=XFCE;GNOME;\n", nullptr, "", "", ""},
      {"Name=T\nExec=t\nTryExec=missing-tool\n", nullptr, "", "", ""},
      {"Name=T\nExec=t\nTryExec=/nonexistent/tool\n", nullptr, "", "", ""},
      {"Name=E\nExec=%U\n", nullptr, "", "", ""},
      {"Exec=nameless\n", nullptr, "", "", ""},
      // Shown on this desktop, or with its TryExec installed.
      {"Name=O\nExec=o\nOnlyShowIn=KDE;GNOME;\n", "Other", "O", "o", ""},
      {"Name=I\nExec=i\nTryExec=installed-tool\n", "Other", "I", "i", ""},
      {"Name=F\nExec=f\nNotShowIn=KDE;\n", "Other", "F", "f", ""},
      // The title: in the user's language, as the entry writes it, without double quotes.
      {"Name=Viewer\nName[de]=Betrachter\nName[fr]=Visionneuse\nExec=v\n", "Other", "Betrachter",
       "v", ""},
      {"Name=Cafe\nName[de]=Caf\xC3\xA9 \xE2\x80\x9C"
       "Bohne\xE2\x80\x9D\nExec=c\n",
       "Other",
       "Caf\xC3\xA9 \xE2\x80\x9C"
       "Bohne\xE2\x80\x9D",
       "c", ""},
      {"Name=Clock\nName[de]=\xE6\x99\x82\xE8\xA8\x88\nExec=clock\n", "Other",
       "\xE6\x99\x82\xE8\xA8\x88", "clock", ""},
      {"Name=\xD0\x9A\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xBA\nExec=calc\n", "Other",
       "\xD0\x9A\xD0\xB0\xD0\xBB\xD1\x8C\xD0\xBA", "calc", ""},
      {"Name=The \"Best\" Tool\nExec=best\n", "Other", "The 'Best' Tool", "best", ""},
      // The command line: the program alone when it runs with no argument (field codes
      // removed, quoting resolved), else the entry itself, whose arguments WinExec keeps.
      {"Name=M\nExec=mail --compose %u --title=%c\n", "Other", "M", kEntryFile, ""},
      {"Name=Q\nExec=\"/usr/bin/q\" %F\n", "Other", "Q", "C:\\usr\\bin\\q", ""},
      {"Name=R\nExec=\"/usr/bin/q\" \"-x\" 100%%\n", "Other", "R", kEntryFile, ""},
      {"Name=S\nExec=\"/opt/My App/run\" --fast\n", "Other", "S", kEntryFile, ""},
      {"Name=A\nExec=run \"two words\"\n", "Other", "A", kEntryFile, ""},
      {"Name=B\nExec=run a\\\\\\\\b\n", "Other", "B", kEntryFile, ""},
      {"Name=C\nExec=run C:/x\n", "Other", "C", kEntryFile, ""},
      {"Name=Term\nExec=htop\nTerminal=true\n", "Other", "Term", kEntryFile, ""},
      {"Name=L\nExec=run " + std::string(130, 'x') + "\n", "Other", "L", kEntryFile, ""},
      // The default directory; one the item cannot carry is left to the entry itself.
      {"Name=W\nExec=w\nPath=/srv/games\n", "Other", "W", "w", "C:\\srv\\games"},
      {"Name=D\nExec=d\nPath=/srv/a,b\n", "Other", "D", kEntryFile, ""},
      {"Name=D\nExec=d\nPath=/srv/\"q\"\n", "Other", "D", kEntryFile, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    MenuFixture fresh;
    fresh.Entry("system", "app.desktop", c.keys);
    const ApplicationMenu read(Applications({fresh.UserDir(), fresh.SystemDir()}),
                               {"Budgie", "GNOME"});
    if (c.group == nullptr) {
      EXPECT_TRUE(read.Groups().empty());
      continue;
    }
    const auto only = Only(read);
    ASSERT_TRUE(only);
    EXPECT_EQ(only->group, c.group);
    EXPECT_EQ(only->item.title, c.title);
    const std::string entryFile = fresh.DosOf("system", "app.desktop");
    EXPECT_EQ(only->item.commandLine,
              std::string(c.commandLine) == kEntryFile ? entryFile : c.commandLine);
    EXPECT_EQ(only->item.directory, c.directory);
    EXPECT_EQ(only->item.iconFile, entryFile);
  }
}

// An entry whose own file name holds a comma is kept: the icon file, which ends at a comma
// in the item's text, is then the picture its Icon names, or empty.
TEST_F(ApplicationMenuTest, AnEntryFileWithACommaTakesThePictureOfItsIconAsIconFile) {
  const std::string picture = menu.Entry("system", "pictures/tool.xpm", "");
  menu.Entry("system", "a,picture.desktop", "Name=Pictured\nExec=p\nIcon=" + picture + "\n");
  menu.Entry("system", "b,none.desktop", "Name=Plain\nExec=n\nIcon=no-such-icon\n");
  menu.Entry("system", "c,long.desktop", "Name=Started\nExec=run \"two words\"\nPath=/x,y\n");
  const ApplicationMenu read = Menu();
  ASSERT_EQ(read.Groups().size(), 1u);
  EXPECT_EQ(w16::GroupText(read.Groups()[0], "C:\\menu"),
            "\"Other\",C:\\menu,3,1\r\n"
            "\"Pictured\",\"p\",," +
                w16::DosPathFromUnix(picture) +
                ",16,8,0,0,0\r\n"
                "\"Plain\",\"n\",,,96,8,0,0,0\r\n"
                "\"Started\",\"" +
                menu.DosOf("system", "c,long.desktop") + "\",,,176,8,0,0,0\r\n");
}

TEST_F(ApplicationMenuTest, AUserEntryHidesTheSystemEntryOfItsId) {
  menu.Entry("system", "editor.desktop", "Name=System Editor\nExec=editor\n");
  menu.Entry("system", "kept.desktop", "Name=Kept\nExec=kept\n");
  menu.Entry("user", "editor.desktop", "Name=My Editor\nExec=editor --mine\n");
  menu.Entry("system", "gone.desktop", "Name=Gone\nExec=gone\n");
  menu.Entry("user", "gone.desktop", "Name=Gone\nExec=gone\nHidden=true\n");
  const ApplicationMenu read = Menu();
  ASSERT_EQ(read.Groups().size(), 1u);
  const auto& items = read.Groups()[0].items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].title, "Kept");
  EXPECT_EQ(items[1].title, "My Editor");
  EXPECT_EQ(items[1].commandLine, menu.DosOf("user", "editor.desktop"));
}

// A command line too long for the program leaves the item out; a directory too long is
// left to the entry, which starts in it; a long title is the program's to cut.
TEST_F(ApplicationMenuTest, AnItemTooLongForTheProgramIsLeftOutNotCut) {
  menu.Entry("system", std::string(120, 'd') + "/app.desktop", "Name=Deep\nExec=\"/opt/A B/x\"\n");
  menu.Entry("system", "short.desktop",
             "Name=Short\nExec=x\nPath=/" + std::string(130, 'p') + "\n");
  menu.Entry("system", "fits.desktop", "Name=" + std::string(60, 'n') + "\nExec=x\n");
  const ApplicationMenu read = Menu();
  ASSERT_EQ(read.Groups().size(), 1u);
  const auto& items = read.Groups()[0].items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].title, std::string(60, 'n'));
  EXPECT_EQ(items[1].title, "Short");
  EXPECT_EQ(items[1].commandLine, menu.DosOf("system", "short.desktop"));
  EXPECT_EQ(items[1].directory, "");
}

TEST_F(ApplicationMenuTest, GroupsAndItemsAreSortedAndAnswerInTheirTextFormat) {
  menu.Entry("system", "b.desktop", "Name=beta\nExec=b\nCategories=Utility;\n");
  menu.Entry("system", "a.desktop", "Name=Alpha\nExec=a --x\nCategories=Utility;\nPath=/srv\n");
  menu.Entry("system", "g.desktop", "Name=Game\nExec=g\nCategories=Game;\n");
  const ApplicationMenu read = Menu();
  EXPECT_EQ(w16::GroupListText(read), "Accessories\r\nGames\r\n");
  ASSERT_NE(read.Find("ACCESSORIES"), nullptr);
  EXPECT_EQ(read.Find("Nothing"), nullptr);
  EXPECT_EQ(w16::GroupText(*read.Find("accessories"), "C:\\menu"),
            "\"Accessories\",C:\\menu,2,1\r\n"
            "\"Alpha\",\"" +
                menu.DosOf("system", "a.desktop") + "\",C:\\srv," +
                menu.DosOf("system", "a.desktop") +
                ",16,8,0,0,0\r\n"
                "\"beta\",\"b\",," +
                menu.DosOf("system", "b.desktop") + ",96,8,0,0,0\r\n");
}

}  // namespace
