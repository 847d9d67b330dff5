#include <w16/resource.h>
#include <w16/shell.h>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "IconFixtures.h"
#include "gdi/GdiObjectCount.h"
#include "gdi/Icons.h"
#include "kernel/DosPath.h"
#include "shell/SvgRenderer.h"
#include "support/TempDir.h"

namespace {

using shell_test::IcoBytes;
using shell_test::Picture;
using shell_test::PngBytes;
using shell_test::WriteBytes;
using shell_test::WriteText;

constexpr UINT kCount = UINT(-1);
constexpr uint32_t kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF;

const char kTinyXpm[] =
    "/* XPM */\n"
    "static const char* tiny[] = {\n"
    "\"2 2 2 1\",\n"
    "\"r c #FF0000\",\n"
    "\". c None\",\n"
    "\"r.\",\n"
    "\"rr\"};\n";

// A 64-unit square, green on its left half and transparent on its right.
const char kGreenSvg[] =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">"
    "<rect x=\"0\" y=\"0\" width=\"32\" height=\"64\" fill=\"#00ff00\"/></svg>";

// A fake desktop: $XDG_DATA_HOME with applications and the hicolor theme.
class ExtractIconTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (dir_ / "system").c_str(), 1);
    WriteBytes(dir_ / "data/icons/hicolor/32x32/apps/w16-test-editor.png",
               PngBytes(Picture(32, 32, kGreen, kRed)));
    WriteBytes(dir_ / "system/icons/hicolor/48x48/apps/w16-test-viewer.png",
               PngBytes(Picture(48, 48, kBlue, kBlue)));
    WriteText(dir_ / "system/icons/hicolor/scalable/apps/w16-test-vector.svg", kGreenSvg);
  }
  void TearDown() override {
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
  }

  std::string Executable(const std::string& name) {
    const std::string path = dir_ / ("bin/" + name);
    WriteText(path, "#!/bin/sh\nexit 0\n");
    chmod(path.c_str(), 0755);
    return path;
  }
  void DesktopEntry(const std::string& file, const std::string& exec, const std::string& icon) {
    WriteText(dir_ / ("data/applications/" + file),
              "[Desktop Entry]\nType=Application\nName=X\nExec=" + exec + "\nIcon=" + icon + "\n");
  }

  // The pixels of an icon of the file; fails the test when there is none.
  std::vector<uint32_t> Pixels(const std::string& file, UINT index = 0) {
    const HICON icon = ExtractIcon(0, file.c_str(), index);
    EXPECT_NE(icon, 0) << file;
    const w16::IconImage* image = w16::IconImageOf(icon);
    if (image == nullptr) return {};
    std::vector<uint32_t> pixels(image->pixels.begin(), image->pixels.end());
    DestroyIcon(icon);
    return pixels;
  }

  TempDir dir_;
};

TEST_F(ExtractIconTest, CountsTheIconsOfEveryKindOfFile) {
  WriteBytes(dir_ / "icons/app.ico",
             IcoBytes({{Picture(16, 16, kRed, kRed), 4}, {Picture(32, 32, kRed, kRed), 8}}));
  WriteBytes(dir_ / "icons/broken.ico", {0, 0, 1, 0, 1, 0, 32, 32});
  WriteBytes(dir_ / "icons/picture.png", PngBytes(Picture(64, 64, kRed, kRed)));
  WriteBytes(dir_ / "icons/broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0});
  WriteText(dir_ / "icons/tiny.xpm", kTinyXpm);
  WriteText(dir_ / "icons/readme.txt", "just text\n");
  WriteText(dir_ / "icons/program.exe", "MZ\x90");  // a DOS header cut short
  WriteText(dir_ / "icons/by-name.desktop", "[Desktop Entry]\nIcon=w16-test-editor\n");
  WriteText(dir_ / "icons/by-path.desktop",
            "[Desktop Entry]\nIcon=" + (dir_ / "icons/tiny.xpm") + "\n");
  WriteText(dir_ / "icons/vector.desktop", "[Desktop Entry]\nIcon=w16-test-vector\n");
  WriteText(dir_ / "icons/missing.desktop", "[Desktop Entry]\nIcon=w16-test-no-such-icon\n");
  WriteText(dir_ / "icons/no-group.desktop", "Icon=w16-test-editor\n");
  std::filesystem::create_directories(dir_ / "icons/folder.ico");

  const struct {
    const char* file;
    int count;
  } cases[] = {
      {"app.ico", 1},        {"broken.ico", 0},      {"picture.png", 1},
      {"broken.png", 0},     {"tiny.xpm", 1},        {"readme.txt", 0},
      {"program.exe", 0},    {"by-name.desktop", 1}, {"by-path.desktop", 1},
      {"vector.desktop", 1}, {"missing.desktop", 0}, {"no-group.desktop", 0},
      {"folder.ico", 0},     {"absent.ico", 0},
  };
  for (const auto& c : cases) {
    const std::string path = dir_ / ("icons/" + std::string(c.file));
    EXPECT_EQ(ExtractIcon(0, path.c_str(), kCount), c.count) << c.file;
    const HICON first = ExtractIcon(0, path.c_str(), 0);
    EXPECT_EQ(first != 0, c.count > 0) << c.file;
    EXPECT_EQ(ExtractIcon(0, path.c_str(), UINT(c.count)), 0) << c.file << ": index past the end";
    if (first != 0) DestroyIcon(first);
  }
}

TEST_F(ExtractIconTest, IconsAreThirtyTwoPixelPicturesOfTheFile) {
  WriteBytes(dir_ / "big.png", PngBytes(Picture(64, 64, kGreen, kGreen)));
  WriteBytes(dir_ / "app.ico",
             IcoBytes({{Picture(16, 16, kBlue, kBlue), 4}, {Picture(32, 32, kGreen, kRed), 8}}));
  WriteText(dir_ / "tiny.xpm", kTinyXpm);

  EXPECT_EQ(Pixels(dir_ / "big.png"), std::vector<uint32_t>(32 * 32, kGreen));
  const auto ico = Pixels(dir_ / "app.ico");
  ASSERT_EQ(ico.size(), 32u * 32u);
  EXPECT_EQ(ico[0], kRed);
  EXPECT_EQ(ico[33], kGreen);
  const auto xpm = Pixels(dir_ / "tiny.xpm");
  ASSERT_EQ(xpm.size(), 32u * 32u);
  EXPECT_EQ(xpm[0], kRed);
  EXPECT_EQ(xpm[31] >> 24, 0u);  // top-right quarter is transparent
  EXPECT_EQ(xpm[31 * 32 + 31], kRed);
}

TEST_F(ExtractIconTest, DosPathsResolveWithoutRegardToCase) {
  WriteBytes(dir_ / "Icons/app.ico", IcoBytes({{Picture(32, 32, kRed, kRed), 4}}));
  std::string dos = w16::DosPathFromUnix((dir_ / "Icons/app.ico"));
  for (char& c : dos) c = char(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(ExtractIcon(0, dos.c_str(), kCount), 1) << dos;
}

TEST_F(ExtractIconTest, LinuxProgramsShowTheIconOfTheDesktopEntryThatRunsThem) {
  const std::string editor = Executable("w16-test-editor");
  const std::string viewer = Executable("w16-test-viewer");
  const std::string lonely = Executable("w16-test-lonely");
  DesktopEntry("editor.desktop", "\"" + editor + "\" %U", "w16-test-editor");
  DesktopEntry("viewer.desktop", "w16-test-viewer --fullscreen %f", "w16-test-viewer");

  EXPECT_EQ(ExtractIcon(0, editor.c_str(), kCount), 1);
  EXPECT_EQ(Pixels(editor)[0], kRed);
  EXPECT_EQ(ExtractIcon(0, viewer.c_str(), kCount), 1);
  EXPECT_EQ(Pixels(viewer)[0], kBlue);  // the 48 px icon, shrunk
  EXPECT_EQ(ExtractIcon(0, lonely.c_str(), kCount), 0);
  EXPECT_EQ(ExtractIcon(0, lonely.c_str(), 0), 0);
}

TEST_F(ExtractIconTest, SvgIconsAreDrawnAtThirtyTwoPixelsAndPreferredToOtherSizes) {
  WriteText(dir_ / "icons/plain.svg", kGreenSvg);
  const auto drawn = Pixels(dir_ / "icons/plain.svg");
  ASSERT_EQ(drawn.size(), 32u * 32u);
  EXPECT_EQ(drawn[0], kGreen);
  EXPECT_EQ(drawn[31] >> 24, 0u);
  // The theme has the icon at 16 and 48 pixels and scalable: the scalable one is drawn.
  WriteBytes(dir_ / "data/icons/hicolor/16x16/apps/w16-test-vector.png",
             PngBytes(Picture(16, 16, kRed, kRed)));
  WriteBytes(dir_ / "data/icons/hicolor/48x48/apps/w16-test-vector.png",
             PngBytes(Picture(48, 48, kBlue, kBlue)));
  WriteText(dir_ / "icons/vector.desktop", "[Desktop Entry]\nIcon=w16-test-vector\n");
  EXPECT_EQ(Pixels(dir_ / "icons/vector.desktop")[0], kGreen);
  WriteText(dir_ / "icons/broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
  EXPECT_EQ(ExtractIcon(0, (dir_ / "icons/broken.svg").c_str(), kCount), 0);
}

// Drawing an SVG parses the whole document (and the parser keeps some of each document for
// good): a file is drawn once while it stays as it was, however often its icon is asked
// for, and again once it changes.
TEST_F(ExtractIconTest, AnSvgFileIsDrawnOncePerVersion) {
  const std::string file = dir_ / "icons/once.svg";
  // Entity declarations, as drawing programs write them.
  const std::string withEntities =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY ns \"http://www.w3.org/2000/svg\">"
      "<!ENTITY green \"#00ff00\">]>\n" +
      std::string(kGreenSvg).replace(std::string(kGreenSvg).find("#00ff00"), 7, "&green;");
  WriteText(file, withEntities);
  const std::size_t before = w16::SvgRenderer::DocumentsDrawn();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ExtractIcon(0, file.c_str(), kCount), 1);
    EXPECT_EQ(Pixels(file)[0], kGreen);
  }
  EXPECT_EQ(w16::SvgRenderer::DocumentsDrawn(), before + 1);
  std::string blue = kGreenSvg;
  blue.replace(blue.find("#00ff00"), 7, "#0000ff");
  WriteText(file, blue);
  EXPECT_EQ(Pixels(file)[0], kBlue);
  EXPECT_EQ(w16::SvgRenderer::DocumentsDrawn(), before + 2);
}

TEST_F(ExtractIconTest, BareNamesAreFoundWhereWinExecFindsPrograms) {
  const std::string editor = Executable("w16-test-editor");
  DesktopEntry("editor.desktop", editor, "w16-test-editor");
  const char* path = std::getenv("PATH");
  const std::string oldPath = path ? path : "";
  setenv("PATH", (dir_ / "bin").c_str(), 1);
  for (const char* name : {"w16-test-editor", "W16-TEST-EDITOR.EXE"}) {
    EXPECT_EQ(ExtractIcon(0, name, kCount), 1) << name;
  }
  EXPECT_EQ(ExtractIcon(0, "w16-test-no-such-program", kCount), 0);
  setenv("PATH", oldPath.c_str(), 1);
}

TEST_F(ExtractIconTest, ProgmanIsTheBuiltInLibraryInAnyCaseAndPathForm) {
  const std::string windows = w16::WindowsDirectory();
  for (const std::string& name :
       std::vector<std::string>{"PROGMAN.EXE", "progman.exe", "C:\\WINDOWS\\PROGMAN.EXE",
                                "c:\\windows\\Progman.Exe", windows + "/PROGMAN.EXE"}) {
    EXPECT_EQ(ExtractIcon(0, name.c_str(), kCount), 7) << name;
    EXPECT_EQ(ExtractIcon(0, name.c_str(), 7), 0) << name;
  }
  for (const char* name : {"C:\\OTHER\\PROGMAN.EXE", "PROGMAN.EX", "NOTPROGMAN.EXE"}) {
    EXPECT_EQ(ExtractIcon(0, name, kCount), 0) << name;
  }
}

TEST_F(ExtractIconTest, ProgmanIconSixIsAWindowWithABlueTitleBar) {
  const auto program = Pixels("PROGMAN.EXE", 6);
  ASSERT_EQ(program.size(), 32u * 32u);
  EXPECT_EQ(program[6 * 32 + 16], 0xFF000080u);   // title bar
  EXPECT_EQ(program[20 * 32 + 16], 0xFFFFFFFFu);  // client area
  EXPECT_EQ(program[0] >> 24, 0u);                // transparent corner
  for (UINT index = 0; index < 7; ++index) {
    const HICON icon = ExtractIcon(0, "PROGMAN.EXE", index);
    ASSERT_NE(icon, 0) << index;
    DestroyIcon(icon);
  }
}

TEST_F(ExtractIconTest, EveryCallMakesANewIconTheCallerDestroys) {
  const std::size_t before = w16::LiveIconCount();
  const HICON a = ExtractIcon(0, "PROGMAN.EXE", 6);
  const HICON b = ExtractIcon(0, "PROGMAN.EXE", 6);
  EXPECT_NE(a, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(w16::LiveIconCount(), before + 2);
  EXPECT_TRUE(DestroyIcon(a));
  EXPECT_TRUE(DestroyIcon(b));
  EXPECT_EQ(w16::LiveIconCount(), before);
  EXPECT_EQ(ExtractIcon(0, "PROGMAN.EXE", kCount), 7);
  EXPECT_EQ(w16::LiveIconCount(), before);  // counting makes no icon
}

TEST_F(ExtractIconTest, NoFileNameHasNoIcons) {
  EXPECT_EQ(ExtractIcon(0, nullptr, kCount), 0);
  EXPECT_EQ(ExtractIcon(0, "", kCount), 0);
  EXPECT_EQ(ExtractIcon(0, "", 0), 0);
}

}  // namespace
