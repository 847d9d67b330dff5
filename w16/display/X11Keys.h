// Keys of the real keyboard as virtual-key codes.
#pragma once

#include <X11/X.h>

namespace w16 {

// The virtual-key code of a key's keysym (the unshifted one, except on the keypad, where
// Num Lock chooses between digits and movement), 0 for a key that has none. Letters and
// digits are their upper-case ASCII codes; the punctuation keys get the codes of a US
// layout.
int VirtualKeyOfKeysym(KeySym keysym);

// The one character a key typed, as the keyboard mapping gave it: a printable ASCII
// character, or 0 for anything else (control characters, longer or non-ASCII text).
char AsciiOfTyped(const char* text, int length);

}  // namespace w16
