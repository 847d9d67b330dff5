#include <gtest/gtest.h>
#include <w16/windows.h>

#include <array>
#include <cstdio>
#include <cstring>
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

TEST(X11Keys, AKeyTypesTheCharacterOfItsKeysymInUtf8) {
  const struct {
    KeySym keysym;
    const char* mapped;  // what the keyboard mapping gave
    const char* text;
  } cases[] = {
      {XK_a, "a", "a"},
      {XK_asciitilde, "~", "~"},
      {XK_space, " ", " "},
      {XK_eacute, "\xE9", "\xC3\xA9"},      // a Latin-1 keysym
      {0x1000416, "", "\xD0\x96"},          // a Unicode keysym: Cyrillic Zhe
      {0x100684C, "", "\xE6\xA1\x8C"},      // and a CJK character
      {0x101F600, "", "\xF0\x9F\x98\x80"},  // and an emoji
      {XK_Return, "\r", ""},                // Return types no character of its own
      {XK_a, "\x01", ""},                   // Ctrl+A
      {XK_Delete, "\x7F", ""},
      {XK_Cyrillic_zhe, "", ""},  // a legacy keysym without the method
      {0x1000085, "", ""},        // a C1 control
      {0x100D800, "", ""},        // a surrogate is no character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keysym);
    EXPECT_EQ(TextOfKeysym(c.keysym, c.mapped, int(std::strlen(c.mapped))), c.text);
  }
}

TEST(X11Keys, TextAnInputMethodTypedKeepsEveryCharacterButControls) {
  const std::pair<std::string, std::string> cases[] = {
      {"a", "a"},
      {"\xC3\xA9", "\xC3\xA9"},
      {"\xD0\x94\xD0\xBE\xD0\xBA", "\xD0\x94\xD0\xBE\xD0\xBA"},  // longer text, Cyrillic
      {"\xE6\x97\xA5\xE6\x9C\xAC", "\xE6\x97\xA5\xE6\x9C\xAC"},  // CJK from a commit
      {"a\rb\x7F", "ab"},
      {"\xC2\x85x", "x"},  // a C1 control
      {"\xC3", "\xC3"},    // a byte that is no UTF-8 stays
      {"", ""},
  };
  for (const auto& [text, typed] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(TypedText(text), typed);
  }
}

TEST(X11Selections, TextsConvertBetweenUtf8AndLatin1) {
  EXPECT_EQ(Latin1OfUtf8("caf\xC3\xA9 \xC3\xBF"), "caf\xE9 \xFF");
  EXPECT_EQ(Latin1OfUtf8("\xE2\x82\xAC"
                         "5"),
            "?5");                            // the euro sign is not in Latin-1
  EXPECT_EQ(Latin1OfUtf8("x\xC3"), "x\xC3");  // a byte that is no UTF-8: its own letter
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
