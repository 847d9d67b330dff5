// The faces that draw the characters a chosen font lacks (Cyrillic beside a bitmap
// Helvetica, CJK anywhere): found through fontconfig, DejaVu Sans first, at the chosen
// font's pixel size so that a line keeps its height.
#pragma once

#include "gdi/FontFace.h"

namespace w16 {

// A face that has the character, at the pixel size; nullptr when no installed font has it.
// Faces stay open for the process; a character no font has is asked about once.
FontFace* FallbackFace(char32_t code, int pixelSize, bool bold);

}  // namespace w16
