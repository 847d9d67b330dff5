#include "display/x11/X11Keys.h"

#include <X11/keysym.h>
#include <w16/user.h>

#include <cstdint>

#include "kernel/Utf8.h"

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

std::string TextOfKeysym(KeySym keysym, const char* mapped, int length) {
  std::string text;
  if (length == 1 && (static_cast<unsigned char>(mapped[0]) < 0x20 || mapped[0] == 0x7F))
    return text;
  char32_t code = 0;
  if ((keysym >= 0x20 && keysym < 0x7F) || (keysym >= 0xA0 && keysym <= 0xFF)) {
    code = char32_t(keysym);
  } else if ((keysym & 0xFF000000) == 0x01000000) {
    code = char32_t(keysym & 0x00FFFFFF);  // a Unicode keysym
  }
  const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (!control && !surrogate && code <= 0x10FFFF) AppendUtf8(text, code);
  return text;
}

std::string TypedText(std::string_view text) {
  std::string typed;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    const bool control = c.valid && (c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0));
    if (!control) typed.append(text, at, c.length);
    at += c.length;
  }
  return typed;
}

}  // namespace w16
