/*
 * Binds FreeType's functions at run time into one struct of pointers that callers use in place of
 * linked symbols.
 */
#include "gdi/FreeType.h"

#include "kernel/LazyLibrary.h"

namespace w16 {

const FreeType* FreeType::Get() {
  return LoadLibraryOnce<FreeType>("libfreetype.so.6", [](void* handle, FreeType& freeType) {
    decltype(&FT_Init_FreeType) init = nullptr;
    // Each && stops at the first missing symbol, so init runs last, once every pointer is filled;
    // a nonzero FreeType error fails the load as well.
    return FindLibrarySymbol(handle, "FT_Init_FreeType", init) &&
           FindLibrarySymbol(handle, "FT_New_Face", freeType.newFace) &&
           FindLibrarySymbol(handle, "FT_Set_Pixel_Sizes", freeType.setPixelSizes) &&
           FindLibrarySymbol(handle, "FT_Select_Size", freeType.selectSize) &&
           FindLibrarySymbol(handle, "FT_Select_Charmap", freeType.selectCharmap) &&
           FindLibrarySymbol(handle, "FT_Done_Face", freeType.doneFace) &&
           FindLibrarySymbol(handle, "FT_Get_Char_Index", freeType.getCharIndex) &&
           FindLibrarySymbol(handle, "FT_Load_Glyph", freeType.loadGlyph) &&
           init(&freeType.library) == 0;
  });
}

}  // namespace w16
