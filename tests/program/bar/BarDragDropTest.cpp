// Changing the bar by hand: moving and deleting buttons by dragging, and dropped files.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <w16/unixpaths.h>
#include "program/bar/BarFixture.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace bar_test {
namespace {

std::string Captions() {
  std::string order;
  for (int i = 0; i < ButtonTable.count; ++i) order += ButtonTable.records[i].caption;
  return order;
}

std::string FiveButtons(int confirm = 0) {
  std::string text =
      "[Options]\npos=0100,0100\nShowRun=0\nColumns=5\nConfirm=" + std::to_string(confirm) +
      "\n[Items]\nNumItems=5\n";
  for (int i = 0; i < 5; ++i) text += RecordKeys(i, std::to_string(i), "W16-NONE");
  return text;
}

using BarDragDropTest = BarTest;

void Drag(POINT from, POINT to) {
  MouseDown(from);
  MouseMove(POINT{from.x + 10, from.y});
  MouseMove(to);
  MouseUp(to);
}

TEST_F(BarDragDropTest, ADragOntoAnotherButtonMovesIt) {
  StartBar(FiveButtons());
  const HICON icon0 = ButtonTable.records[0].hicon;
  Drag(CenterOf(ButtonHwnd(0)), CenterOf(ButtonHwnd(3)));
  EXPECT_EQ(Captions(), "12304");
  EXPECT_EQ(ButtonTable.records[3].hicon, icon0);
  EXPECT_EQ(Bar().Buttons[3]->Icon, icon0);
  Drag(CenterOf(ButtonHwnd(3)), CenterOf(ButtonHwnd(0)));
  EXPECT_EQ(Captions(), "01234");
}

TEST_F(BarDragDropTest, ADragEndingOnNoButtonChangesNothing) {
  StartBar(FiveButtons());
  const RECT bar = WindowRectOf(BarHwnd());
  const POINT from = CenterOf(ButtonHwnd(1));
  for (POINT to : {POINT{from.x, bar.top + 4}, POINT{bar.left, from.y}}) {
    Drag(from, to);
    EXPECT_EQ(Captions(), "01234");
  }
}

TEST_F(BarDragDropTest, ADragOffTheBarDeletesTheButtonAfterTheQuestion) {
  struct Case {
    std::string name;
    int confirm;
    std::vector<Step> steps;
    std::string left;
  };
  const Case cases[] = {{"Confirm off", 0, {}, "0234"},
                        {"Yes", 1, {[](HWND) { Key('Y'); }}, "0234"},
                        {"No", 1, {[](HWND) { Key('N'); }}, "01234"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    StartBar(FiveButtons(c.confirm));
    std::string title;
    std::vector<Step> steps = c.steps;
    if (!steps.empty()) {
      steps[0] = [&title, step = steps[0]](HWND box) {
        char text[64] = "";
        GetWindowText(box, text, sizeof text);
        title = text;
        step(box);
      };
    }
    Script(steps);
    const RECT bar = WindowRectOf(BarHwnd());
    Drag(CenterOf(ButtonHwnd(1)), POINT{bar.right + 40, bar.bottom + 40});
    EXPECT_TRUE(ScriptDone());
    EXPECT_EQ(Captions(), c.left);
    if (c.confirm) {
      EXPECT_EQ(title, "Delete Pelmora Button");
    }
    EXPECT_EQ(IsWindowVisible(ButtonHwnd(4)), c.left.size() == 5);
    TearDown();
  }
}

class DropFilesTest : public BarTest {
 protected:
  std::string Make(const std::string& relative, bool executable = false) {
    const std::filesystem::path path = dir_.Path() / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << (executable ? "#!/bin/sh\n" : "text\n");
    if (executable) chmod(path.c_str(), 0755);
    return path.string();
  }
  void Drop(const std::vector<std::string>& files) {
    Display().DropFiles(CenterOf(BarHwnd()), files);
    Pump();
  }
  TempDir dir_;
};

TEST_F(DropFilesTest, MakesAButtonOfEachProgramAndAssociatedDocument) {
  const std::string pad = Make("bin/notepad", true);
  WriteProfileString("Extensions", "txt", (pad + " ^.txt").c_str());
  const std::string dosDir = w16::DosPathFromUnix(dir_.Path().string());
  const std::string dosPad = w16::DosPathFromUnix(pad);
  struct Case {
    std::string file;
    std::string caption, cmdline, iconfile, workdir;
    int iconidx;
  };
  const Case cases[] = {
      {Make("win/NOTEPAD.EXE"), "Notepad", dosDir + "\\win\\NOTEPAD.EXE", "PROGMAN.EXE",
       dosDir + "\\win", 6},
      {Make("docs/readme.txt"), "Readme", dosPad + " " + dosDir + "\\docs\\readme.txt",
       "PROGMAN.EXE", dosDir + "\\docs", 6},
      {Make("X.BAT"), "X", dosDir + "\\X.BAT", "PROGMAN.EXE", dosDir, 6},
      {Make("tools/runme", true), "Runme", dosDir + "\\tools\\runme", "PROGMAN.EXE",
       dosDir + "\\tools", 6},
  };
  StartBar("[Options]\npos=0100,0100\nShowRun=0\nColumns=4\n");
  std::vector<std::string> files;
  for (const Case& c : cases) files.push_back(c.file);
  const std::string plain = dir_ / "plain.w16none";
  std::ofstream(plain) << '\x01';
  files.insert(files.begin() + 2, plain);  // no association: skipped
  Drop(files);
  ASSERT_EQ(ButtonTable.count, 4);
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    const ButtonRecord& record = ButtonTable.records[i];
    SCOPED_TRACE(c.file);
    EXPECT_EQ(record.caption, c.caption);
    EXPECT_EQ(record.cmdline, c.cmdline);
    EXPECT_EQ(record.iconfile, c.iconfile);
    EXPECT_EQ(record.iconidx, c.iconidx);
    EXPECT_EQ(record.workdir, c.workdir);
    EXPECT_EQ(record.runmin, 0);
    EXPECT_NE(record.hicon, 0);
    EXPECT_TRUE(IsWindowVisible(ButtonHwnd(i)));
  }
}

// Linux programs as they come: blanks in paths, long names, desktop entries, scripts and
// executable documents.
TEST_F(DropFilesTest, LinuxProgramsKeepTheirNamesAndQuoteBlanks) {
  const std::string pad = Make("bin dir/my pad", true);
  WriteProfileString("Extensions", "txt", (w16::DosPathFromUnix(pad) + " ^.txt").c_str());
  const std::string name = "A terminal emulator whose name is longer than the field";
  std::ofstream(dir_.Path() / "xterm.desktop")
      << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=xterm\n";
  const std::string dos = w16::DosPathFromUnix(dir_.Path().string());
  struct Case {
    std::string file;
    std::string caption, cmdline, workdir;
  };
  const Case cases[] = {
      {Make("My Apps/tool.sh", true), "Tool", "\"" + dos + "\\My Apps\\tool.sh\"",
       dos + "\\My Apps"},
      {Make("gnome-terminal", true), "Gnome-terminal", dos + "\\gnome-terminal", dos},
      {Make("MixedCase", true), "MixedCase", dos + "\\MixedCase", dos},
      {(dir_.Path() / "xterm.desktop").string(), name.substr(0, 40), dos + "\\xterm.desktop", dos},
      {Make("my notes.txt"), "My notes",
       "\"" + dos + "\\bin dir\\my pad\" " + dos + "\\my notes.txt", dos},
      {Make("deep/" + std::string(70, 'd') + "/prog", true), "Prog",
       dos + "\\deep\\" + std::string(70, 'd') + "\\prog", dos + "\\deep\\" + std::string(70, 'd')},
  };
  // An executable document (no ELF image, no #! line) goes through its association.
  const std::string plain = dir_ / "notes.w16none";
  std::ofstream(plain) << "words\n";
  chmod(plain.c_str(), 0755);
  StartBar("[Options]\npos=0100,0100\nShowRun=0\nColumns=4\n");
  std::vector<std::string> files{plain};
  for (const Case& c : cases) files.push_back(c.file);
  Drop(files);
  ASSERT_EQ(ButtonTable.count, int(std::size(cases)));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const ButtonRecord& record = ButtonTable.records[i];
    SCOPED_TRACE(c.file);
    EXPECT_EQ(record.caption, c.caption);
    EXPECT_EQ(record.cmdline, c.cmdline);
    EXPECT_EQ(record.workdir, c.workdir);
  }
}

// Names in any script stay as they are: a desktop entry's name in the user's language,
// cut to a caption on a character boundary, and file names in Cyrillic and CJK.
TEST_F(DropFilesTest, NamesInEveryScriptAreKept) {
  const char* messages = std::getenv("LC_MESSAGES");
  const std::string kept = messages ? messages : "";
  setenv("LC_MESSAGES", "ru_RU.UTF-8", 1);
  std::string russian;  // 25 letters, 50 bytes
  for (int i = 0; i < 25; ++i) russian += "\xD0\x96";
  std::ofstream(dir_.Path() / "calc.desktop")
      << "[Desktop Entry]\nType=Application\nName=Calculator\nName[ru]=" << russian
      << "\nExec=calc\n";
  const std::string dos = w16::DosPathFromUnix(dir_.Path().string());
  const std::string program = "\xD0\xBF\xD1\x80\xD0\xBE\xD0\xB3";  // прог
  const std::string desk = "\xE6\xA1\x8C\xE9\x9D\xA2";             // 桌面
  StartBar("[Options]\npos=0100,0100\nShowRun=0\nColumns=4\n");
  Drop({(dir_.Path() / "calc.desktop").string(), Make(program + ".sh", true),
        Make(desk + ".sh", true)});
  ASSERT_EQ(ButtonTable.count, 3);
  EXPECT_EQ(std::string(ButtonTable.records[0].caption), russian.substr(0, 40));
  EXPECT_EQ(std::string(ButtonTable.records[1].caption), program);
  EXPECT_EQ(std::string(ButtonTable.records[1].cmdline), dos + "\\" + program + ".sh");
  EXPECT_EQ(std::string(ButtonTable.records[2].caption), desk);
  if (messages)
    setenv("LC_MESSAGES", kept.c_str(), 1);
  else
    unsetenv("LC_MESSAGES");
}

TEST_F(DropFilesTest, AProgramInADriveRootGetsTheDriveAsWorkingDirectory) {
  const std::string edit = Make("EDIT.COM");
  std::ofstream(w16::WindowsDirectory() + "/W16.INI")
      << "[Drives]\nD=" << dir_.Path().string() << "\n";
  StartBar("[Options]\nShowRun=0\n");
  Bar().AddDroppedFile("D:\\EDIT.COM");
  ASSERT_EQ(ButtonTable.count, 1);
  EXPECT_STREQ(ButtonTable.records[0].workdir, "D:");
  EXPECT_STREQ(ButtonTable.records[0].caption, "Edit");
}

TEST_F(DropFilesTest, SkipsWhatDoesNotFitARecord) {
  const std::string longDir = std::string(60, 'a') + "/" + std::string(60, 'b');
  const std::string program = Make(longDir + "/long.exe");
  const std::string pad = Make(std::string(70, 'p') + "/notepad", true);
  WriteProfileString("Extensions", "txt", (pad + " ^.txt").c_str());
  const std::string document = Make("d/" + std::string(40, 'c') + "/x.txt");
  ASSERT_GT(w16::DosPathFromUnix(program).size(), 128u);
  ASSERT_LE(w16::DosPathFromUnix(document).size(), 128u);
  StartBar("[Options]\nShowRun=0\n");
  Drop({program, document, Make("ok.exe")});
  ASSERT_EQ(ButtonTable.count, 1);
  EXPECT_STREQ(ButtonTable.records[0].caption, "Ok");
}

TEST_F(DropFilesTest, FillsTheBarUpTo24Buttons) {
  std::string records;
  for (int i = 0; i < 22; ++i) records += RecordKeys(i, "R" + std::to_string(i), "W16-NONE");
  StartBar("[Options]\nShowRun=0\nColumns=6\n[Items]\nNumItems=22\n" + records);
  std::vector<std::string> files;
  for (const char* name : {"a.exe", "b.exe", "c.exe", "d.exe", "e.exe"})
    files.push_back(Make(name));
  Drop(files);
  ASSERT_EQ(ButtonTable.count, 24);
  EXPECT_STREQ(ButtonTable.records[22].caption, "A");
  EXPECT_STREQ(ButtonTable.records[23].caption, "B");
}

// A change is on disk as soon as it is made: a bar killed right after a drop, before any
// close, has the new button in its settings file.
TEST_F(DropFilesTest, ADroppedButtonIsInTheFileAtOnce) {
  StartBar("[Options]\npos=0100,0100\nShowRun=0\n");
  const std::string program = Make("tools/runme", true);
  Drop({program});
  ASSERT_EQ(ButtonTable.count, 1);
  const std::string onDisk = ReadText(w16::WindowsDirectory() + "/PELMORA.INI");
  EXPECT_NE(onDisk.find("NumItems=1\n"), std::string::npos) << onDisk;
  EXPECT_NE(onDisk.find("caption0=Runme\n"), std::string::npos) << onDisk;
}

// Every button dragged off the bar gives its icon back: after many drops and deletes each
// of their icons is gone (a second DestroyIcon finds nothing), so the handles never run out.
TEST_F(DropFilesTest, DeletedButtonsGiveTheirIconsBack) {
  StartBar("[Options]\npos=0100,0100\nShowRun=0\nConfirm=0\n");
  const std::string program = Make("tools/runme", true);
  std::vector<HICON> icons;
  for (int cycle = 0; cycle < 300; ++cycle) {
    Drop({program});
    ASSERT_EQ(ButtonTable.count, 1);
    icons.push_back(ButtonTable.records[0].hicon);
    const RECT bar = WindowRectOf(BarHwnd());
    Drag(CenterOf(ButtonHwnd(0)), POINT{bar.right + 40, bar.bottom + 40});
    ASSERT_EQ(ButtonTable.count, 0);
  }
  int alive = 0;
  for (HICON icon : icons) alive += DestroyIcon(icon) ? 1 : 0;
  EXPECT_EQ(alive, 0);
}

}  // namespace
}  // namespace bar_test
