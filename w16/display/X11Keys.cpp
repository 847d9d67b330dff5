#include "display/X11Keys.h"

#include <X11/keysym.h>
#include <w16/user.h>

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

}  // namespace w16
