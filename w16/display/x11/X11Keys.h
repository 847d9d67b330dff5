// Keys of the real keyboard as virtual-key codes.
#pragma once

#include <X11/X.h>

#include <string_view>

namespace w16 {

// The virtual-key code of a key's keysym (the unshifted one, except on the keypad, where
// Num Lock chooses between digits and movement), 0 for a key that has none. Letters and
// digits are their upper-case ASCII codes; the punctuation keys get the codes of a US
// layout.
int VirtualKeyOfKeysym(KeySym keysym);

// The one character a key typed, as the keyboard mapping gave it: a printable ASCII
// character, or 0 for anything else (control characters, longer or non-ASCII text).
char AsciiOfTyped(const char* text, int length);

// The one character that text an input method typed (UTF-8) gives in w16's code page,
// Windows-1252: 0 for control characters, longer text, or a character the code page lacks.
char AnsiOfTypedUtf8(std::string_view text);

// The virtual key of text an input method typed with no key of its own (a finished
// compose sequence, a server's commit).
constexpr int kVkTyped = 0xE5;

}  // namespace w16
