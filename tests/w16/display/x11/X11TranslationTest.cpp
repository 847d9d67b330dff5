#include <gtest/gtest.h>
#include <w16/windows.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

#include "display/x11/UriList.h"
#include "display/x11/X11Keys.h"
#include "display/x11/X11Selections.h"

using namespace w16;

namespace {

struct UriCase {
  std::string text;
  std::vector<std::string> paths;
};

TEST(UriList, LocalFilesAreDecodedAndEverythingElseLeftOut) {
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

TEST(X11Keys, KeysymsBecomeVirtualKeys) {
  const std::pair<KeySym, int> cases[] = {
      {XK_a, 'A'},
      {XK_z, 'Z'},
      {XK_Q, 'Q'},  // with Caps Lock the unshifted keysym is still the letter
      {XK_0, '0'},
      {XK_9, '9'},
      {XK_F1, VK_F1},
      {XK_F10, VK_F10},
      {XK_F12, VK_F12},
      {XK_Return, VK_RETURN},
      {XK_KP_Enter, VK_RETURN},
      {XK_Escape, VK_ESCAPE},
      {XK_space, VK_SPACE},
      {XK_Tab, VK_TAB},
      {XK_ISO_Left_Tab, VK_TAB},  // Shift+Tab on many layouts
      {XK_Shift_L, VK_SHIFT},
      {XK_Control_R, VK_CONTROL},
      {XK_Alt_L, VK_MENU},
      {XK_Delete, VK_DELETE},
      {XK_Up, VK_UP},
      {XK_Next, VK_NEXT},
      {XK_KP_0, VK_NUMPAD0},
      {XK_KP_9, VK_NUMPAD9},
      {XK_KP_Home, VK_HOME},  // the keypad without Num Lock moves
      {XK_KP_Delete, VK_DELETE},
      {XK_comma, 0xBC},
      {XK_slash, 0xBF},
      {XF86XK_AudioRaiseVolume, 0},
      {XK_eacute, 0},
  };
  for (const auto& [keysym, virtualKey] : cases) {
    SCOPED_TRACE(keysym);
    EXPECT_EQ(VirtualKeyOfKeysym(keysym), virtualKey);
  }
}

TEST(X11Keys, OnlySinglePrintableAsciiCharactersAreTyped) {
  EXPECT_EQ(AsciiOfTyped("a", 1), 'a');
  EXPECT_EQ(AsciiOfTyped("~", 1), '~');
  EXPECT_EQ(AsciiOfTyped(" ", 1), ' ');
  EXPECT_EQ(AsciiOfTyped("\xE9", 1), 0);  // é in ISO 8859-1
  EXPECT_EQ(AsciiOfTyped("\r", 1), 0);    // Return types no character of its own
  EXPECT_EQ(AsciiOfTyped("\x01", 1), 0);  // Ctrl+A
  EXPECT_EQ(AsciiOfTyped("ab", 2), 0);
  EXPECT_EQ(AsciiOfTyped("", 0), 0);
}

TEST(X11Keys, TextAnInputMethodTypedIsOneCharacterOfTheCodePage) {
  const std::pair<std::string, char> cases[] = {
      {"a", 'a'},
      {"\xC3\xA9", '\xE9'},      // é
      {"\xE2\x82\xAC", '\x80'},  // the euro sign, which Windows-1252 has
      {"\xC5\x93", '\x9C'},      // œ
      {"\xC2\xA0", '\xA0'},      // no-break space
      {"\xC2\x80", 0},           // a control character of Latin-1
      {"\xE4\xB8\xAD", 0},       // a character the code page lacks
      {"\r", 0},
      {"\x7F", 0},
      {"ab", 0},    // longer text
      {"\xC3", 0},  // cut off
      {"", 0},
  };
  for (const auto& [text, character] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(AnsiOfTypedUtf8(text), character);
  }
}

TEST(X11Selections, TextsConvertBetweenUtf8AndLatin1) {
  EXPECT_EQ(Latin1OfUtf8("caf\xC3\xA9 \xC3\xBF"), "caf\xE9 \xFF");
  EXPECT_EQ(Latin1OfUtf8("\xE2\x82\xAC"
                         "5"),
            "?5");                         // the euro sign is not in Latin-1
  EXPECT_EQ(Latin1OfUtf8("x\xC3"), "x?");  // a cut-off sequence
  EXPECT_EQ(Utf8OfLatin1("caf\xE9"), "caf\xC3\xA9");
  EXPECT_EQ(Utf8OfLatin1(Latin1OfUtf8("plain")), "plain");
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

TEST(X11DisplayChoice, WithoutADisplayTheProgramSaysWhatToSet) {
  for (const std::string choice : {"", "x11"}) {
    SCOPED_TRACE(choice);
    int status = 0;
    const std::string output = RunWithoutDisplay(choice, &status);
    EXPECT_NE(status, 0);
    EXPECT_NE(output.find("set DISPLAY or W16_DISPLAY=headless"), std::string::npos) << output;
  }
}

TEST(X11DisplayChoice, AnUnknownChoiceIsNamed) {
  int status = 0;
  const std::string output = RunWithoutDisplay("wayland", &status);
  EXPECT_NE(status, 0);
  EXPECT_NE(output.find("\"wayland\""), std::string::npos) << output;
}

}  // namespace
