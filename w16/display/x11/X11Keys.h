// Keys of the real keyboard as virtual-key codes.
#pragma once

#include <X11/X.h>

#include <string>
#include <string_view>

namespace w16 {

// The virtual-key code of a key's keysym (the unshifted one, except on the keypad, where
// Num Lock chooses between digits and movement), 0 for a key that has none. Letters and
// digits are their upper-case ASCII codes; the punctuation keys get the codes of a US
// layout.
int VirtualKeyOfKeysym(KeySym keysym);

// What a key typed without an input method, in UTF-8: the character of its keysym (Latin-1
// and Unicode keysyms) unless the keyboard mapping made it a control character (Ctrl+A,
// Return); empty for anything else.
std::string TextOfKeysym(KeySym keysym, const char* mapped, int length);

// Text an input method typed (UTF-8) as w16 takes it: the characters without the control
// characters (C0, DEL, C1); bytes that are no UTF-8 stay as they came.
std::string TypedText(std::string_view text);

// The virtual key of text an input method typed with no key of its own (a finished
// compose sequence, a server's commit).
constexpr int kVkTyped = 0xE5;

}  // namespace w16
