// FreeType, opened when the first font face is: a window that shows no text never loads it
// nor the libraries it brings.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

namespace w16 {

struct FreeType {
  decltype(&FT_New_Face) newFace;
  decltype(&FT_Set_Pixel_Sizes) setPixelSizes;
  decltype(&FT_Select_Size) selectSize;
  decltype(&FT_Select_Charmap) selectCharmap;
  decltype(&FT_Done_Face) doneFace;
  decltype(&FT_Get_Char_Index) getCharIndex;
  decltype(&FT_Load_Glyph) loadGlyph;
  FT_Library library;  // one for the process, never released: faces may live until exit

  // The loaded library; nullptr when it is missing or incomplete.
  static const FreeType* Get();
};

}  // namespace w16
