#include <gtest/gtest.h>
#include <w16/windows.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "display/SdlKeyMap.h"
#include "display/SdlUriList.h"

using namespace w16;

namespace {

struct UriCase {
  std::string text;
  std::vector<std::string> paths;
};

TEST(SdlUriList, LocalFilesAreDecodedAndEverythingElseLeftOut) {
  const UriCase cases[] = {
      {"file:///home/ann/notes.txt\r\n", {"/home/ann/notes.txt"}},
      {"file:///tmp/My%20Files/a%25b.exe", {"/tmp/My Files/a%b.exe"}},
      {"file://localhost/usr/bin/xterm\n", {"/usr/bin/xterm"}},
      {"# a comment\nfile:///a\n\nfile:///b\n", {"/a", "/b"}},
      {"file://elsewhere/etc/passwd", {}},  // another host's file is not a local path
      {"http://example.org/file", {}},      // not a file
      {"/plain/path", {}},                  // not a URI
      {"file:///bad%2", {}},                // cut-off escape
      {"file:///bad%zz", {}},               // not hex
      {"file:///nul%00byte", {}},           // would end the path early
      {std::string("file:///raw\0nul\nfile:///ok", 26), {"/ok"}},  // so would a raw one
      {"file://", {}},
      {"file:///ok\nfile:///bad%G0\n", {"/ok"}},  // one bad line does not spoil the others
  };
  for (const UriCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LocalPathsOfUriList(c.text), c.paths);
  }
}

TEST(SdlKeyMap, KeysBecomeVirtualKeys) {
  const std::pair<SDL_Keycode, int> cases[] = {
      {SDLK_a, 'A'},
      {SDLK_z, 'Z'},
      {SDLK_0, '0'},
      {SDLK_9, '9'},
      {SDLK_F1, VK_F1},
      {SDLK_F10, VK_F10},
      {SDLK_F12, VK_F12},
      {SDLK_RETURN, VK_RETURN},
      {SDLK_KP_ENTER, VK_RETURN},
      {SDLK_ESCAPE, VK_ESCAPE},
      {SDLK_SPACE, VK_SPACE},
      {SDLK_TAB, VK_TAB},
      {SDLK_LSHIFT, VK_SHIFT},
      {SDLK_RCTRL, VK_CONTROL},
      {SDLK_LALT, VK_MENU},
      {SDLK_DELETE, VK_DELETE},
      {SDLK_UP, VK_UP},
      {SDLK_PAGEDOWN, VK_NEXT},
      {SDLK_KP_0, VK_NUMPAD0},
      {SDLK_KP_9, VK_NUMPAD9},
      {SDLK_COMMA, 0xBC},
      {SDLK_SLASH, 0xBF},
      {SDLK_VOLUMEUP, 0},
  };
  for (const auto& [key, virtualKey] : cases) {
    SCOPED_TRACE(SDL_GetKeyName(key));
    EXPECT_EQ(VirtualKeyOf(key), virtualKey);
  }
}

TEST(SdlKeyMap, OnlySinglePrintableAsciiCharactersAreTyped) {
  EXPECT_EQ(AsciiOfText("a"), 'a');
  EXPECT_EQ(AsciiOfText("~"), '~');
  EXPECT_EQ(AsciiOfText(" "), ' ');
  EXPECT_EQ(AsciiOfText("\xC3\xA9"), 0);  // é in UTF-8
  EXPECT_EQ(AsciiOfText("ab"), 0);
  EXPECT_EQ(AsciiOfText(""), 0);
}

std::string RunWithoutDisplay(const std::string& choice, int* status) {
  std::string command = "env -u W16_DISPLAY -u DISPLAY";
  if (!choice.empty()) command += " W16_DISPLAY=" + choice;
  command += " " TEST_HELPER_DIR "/screen_size_probe 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  std::array<char, 256> buffer;
  while (fgets(buffer.data(), int(buffer.size()), pipe)) output += buffer.data();
  *status = pclose(pipe);
  return output;
}

TEST(SdlDisplayChoice, WithoutADisplayTheProgramSaysWhatToSet) {
  for (const std::string choice : {"", "sdl"}) {
    SCOPED_TRACE(choice);
    int status = 0;
    const std::string output = RunWithoutDisplay(choice, &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("set DISPLAY or W16_DISPLAY=headless"), std::string::npos) << output;
  }
}

TEST(SdlDisplayChoice, AnUnknownChoiceIsNamed) {
  int status = 0;
  const std::string output = RunWithoutDisplay("wayland", &status);
  EXPECT_NE(status, 0);
  EXPECT_NE(output.find("\"wayland\""), std::string::npos) << output;
}

}  // namespace
