/*
 * Translates keyboard input in two separate ways: key codes to virtual keys, and text input to a
 * single character. Keys in contiguous runs are mapped by arithmetic and the others by a search of
 * kKeys, with 0 as the answer for no match in both functions.
 */
#include "display/SdlKeyMap.h"

#include <w16/user.h>

namespace w16 {

namespace {

struct KeyPair {
  SDL_Keycode key;
  int virtualKey;
};

// The virtual-key codes of the US layout's punctuation keys.
constexpr int kVkSemicolon = 0xBA, kVkEquals = 0xBB, kVkComma = 0xBC, kVkMinus = 0xBD,
              kVkPeriod = 0xBE, kVkSlash = 0xBF, kVkBackquote = 0xC0, kVkLeftBracket = 0xDB,
              kVkBackslash = 0xDC, kVkRightBracket = 0xDD, kVkQuote = 0xDE;

// Several SDL keys may share one virtual key, as both shifts and both Enter keys do, so the result
// doesn't tell which was pressed.
constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},
    {SDLK_TAB, VK_TAB},
    {SDLK_RETURN, VK_RETURN},
    {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},
    {SDLK_SPACE, VK_SPACE},
    {SDLK_LSHIFT, VK_SHIFT},
    {SDLK_RSHIFT, VK_SHIFT},
    {SDLK_LCTRL, VK_CONTROL},
    {SDLK_RCTRL, VK_CONTROL},
    {SDLK_LALT, VK_MENU},
    {SDLK_RALT, VK_MENU},
    {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL},
    {SDLK_PAGEUP, VK_PRIOR},
    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},
    {SDLK_LEFT, VK_LEFT},
    {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},
    {SDLK_DOWN, VK_DOWN},
    {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},
    {SDLK_DELETE, VK_DELETE},
    {SDLK_HELP, VK_HELP},
    {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_KP_MULTIPLY, VK_MULTIPLY},
    {SDLK_KP_PLUS, VK_ADD},
    {SDLK_KP_MINUS, VK_SUBTRACT},
    {SDLK_KP_PERIOD, VK_DECIMAL},
    {SDLK_KP_DIVIDE, VK_DIVIDE},
    {SDLK_SEMICOLON, kVkSemicolon},
    {SDLK_EQUALS, kVkEquals},
    {SDLK_COMMA, kVkComma},
    {SDLK_MINUS, kVkMinus},
    {SDLK_PERIOD, kVkPeriod},
    {SDLK_SLASH, kVkSlash},
    {SDLK_BACKQUOTE, kVkBackquote},
    {SDLK_LEFTBRACKET, kVkLeftBracket},
    {SDLK_BACKSLASH, kVkBackslash},
    {SDLK_RIGHTBRACKET, kVkRightBracket},
    {SDLK_QUOTE, kVkQuote},
};

}  // namespace

int VirtualKeyOf(SDL_Keycode key) {
  // SDL's letter codes are lower-case ASCII: for SDLK_c the offset is 2, giving 'C'.
  if (key >= SDLK_a && key <= SDLK_z) return int('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return int(key);
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + int(key - SDLK_F1);
  // SDL orders the keypad digits 1 to 9 and then 0, so 0 can't be part of this range; SDLK_KP_5
  // gives VK_NUMPAD1 + 4.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD1 + int(key - SDLK_KP_1);
  if (key == SDLK_KP_0) return VK_NUMPAD0;
  for (const KeyPair& pair : kKeys)
    if (pair.key == key) return pair.virtualKey;
  return 0;
}

char AsciiOfText(const char* text) {
  // An empty text has first == 0 and fails the lower bound, so text[1] isn't read. A letter such
  // as é begins with the UTF-8 byte 0xC3 and fails the upper bound, while "ab" fails on its second
  // byte.
  const unsigned char first = static_cast<unsigned char>(text[0]);
  return first >= 0x20 && first < 0x7F && text[1] == 0 ? char(first) : 0;
}

}  // namespace w16
