// Keys of the real keyboard as virtual-key codes.
#pragma once

#include <SDL.h>

namespace w16 {

// The virtual-key code of an SDL key, 0 for a key that has none. Letters and digits are
// their upper-case ASCII codes; the punctuation keys get the codes of a US layout.
int VirtualKeyOf(SDL_Keycode key);

// The one ASCII character a text input event carries, 0 when it carries anything else.
char AsciiOfText(const char* text);

}  // namespace w16
