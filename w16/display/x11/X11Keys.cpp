#include "display/x11/X11Keys.h"

#include <X11/keysym.h>
#include <w16/user.h>

#include <cstdint>

#include "gdi/FontFace.h"

namespace w16 {

namespace {

struct KeyPair {
  KeySym keysym;
  int virtualKey;
};

// The virtual-key codes of the US layout's punctuation keys.
constexpr int kVkSemicolon = 0xBA, kVkEquals = 0xBB, kVkComma = 0xBC, kVkMinus = 0xBD,
              kVkPeriod = 0xBE, kVkSlash = 0xBF, kVkBackquote = 0xC0, kVkLeftBracket = 0xDB,
              kVkBackslash = 0xDC, kVkRightBracket = 0xDD, kVkQuote = 0xDE;

constexpr KeyPair kKeys[] = {
    {XK_BackSpace, VK_BACK},
    {XK_Tab, VK_TAB},
    {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},
    {XK_KP_Enter, VK_RETURN},
    {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},
    {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL},
    {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},
    {XK_Meta_L, VK_MENU},
    {XK_ISO_Level3_Shift, VK_MENU},
    {XK_Pause, VK_PAUSE},
    {XK_Menu, VK_APPS},
    {XK_Caps_Lock, VK_CAPITAL},
    {XK_Prior, VK_PRIOR},
    {XK_Next, VK_NEXT},
    {XK_End, VK_END},
    {XK_Home, VK_HOME},
    {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},
    {XK_Right, VK_RIGHT},
    {XK_Down, VK_DOWN},
    {XK_Print, VK_SNAPSHOT},
    {XK_Insert, VK_INSERT},
    {XK_Delete, VK_DELETE},
    {XK_Help, VK_HELP},
    {XK_Num_Lock, VK_NUMLOCK},
    {XK_Scroll_Lock, VK_SCROLL},
    {XK_KP_Home, VK_HOME},
    {XK_KP_End, VK_END},
    {XK_KP_Prior, VK_PRIOR},
    {XK_KP_Next, VK_NEXT},
    {XK_KP_Left, VK_LEFT},
    {XK_KP_Up, VK_UP},
    {XK_KP_Right, VK_RIGHT},
    {XK_KP_Down, VK_DOWN},
    {XK_KP_Insert, VK_INSERT},
    {XK_KP_Delete, VK_DELETE},
    {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},
    {XK_KP_Subtract, VK_SUBTRACT},
    {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},
    {XK_semicolon, kVkSemicolon},
    {XK_equal, kVkEquals},
    {XK_comma, kVkComma},
    {XK_minus, kVkMinus},
    {XK_period, kVkPeriod},
    {XK_slash, kVkSlash},
    {XK_grave, kVkBackquote},
    {XK_bracketleft, kVkLeftBracket},
    {XK_backslash, kVkBackslash},
    {XK_bracketright, kVkRightBracket},
    {XK_apostrophe, kVkQuote},
};

}  // namespace

int VirtualKeyOfKeysym(KeySym keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return int('A' + (keysym - XK_a));
  if (keysym >= XK_A && keysym <= XK_Z) return int(keysym);
  if (keysym >= XK_0 && keysym <= XK_9) return int(keysym);
  if (keysym >= XK_F1 && keysym <= XK_F12) return VK_F1 + int(keysym - XK_F1);
  if (keysym >= XK_KP_0 && keysym <= XK_KP_9) return VK_NUMPAD0 + int(keysym - XK_KP_0);
  for (const KeyPair& pair : kKeys)
    if (pair.keysym == keysym) return pair.virtualKey;
  return 0;
}

char AsciiOfTyped(const char* text, int length) {
  if (length != 1) return 0;
  const unsigned char typed = static_cast<unsigned char>(text[0]);
  return typed >= 0x20 && typed < 0x7F ? char(typed) : 0;
}

namespace {

// The code point of a text that holds exactly one; nothing otherwise.
bool OnlyCodePoint(std::string_view text, uint32_t* code) {
  if (text.empty()) return false;
  const unsigned char lead = static_cast<unsigned char>(text[0]);
  const std::size_t length = lead < 0x80                   ? 1
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                             : lead >= 0xE0                ? 3
                             : lead >= 0xC2                ? 2
                                                           : 0;
  if (length == 0 || text.size() != length) return false;
  *code = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return false;
    *code = (*code << 6) | (next & 0x3F);
  }
  return true;
}

}  // namespace

char AnsiOfTypedUtf8(std::string_view text) {
  uint32_t code = 0;
  if (!OnlyCodePoint(text, &code) || code < 0x20 || code == 0x7F) return 0;
  for (unsigned c = 0x20; c <= 0xFF; ++c)
    if (c != 0x7F && UnicodeOfAnsi(static_cast<unsigned char>(c)) == code) return char(c);
  return 0;
}

}  // namespace w16
