#include "gdi/FreeType.h"

#include <mutex>

#include "kernel/LibrarySymbol.h"

namespace w16 {

const FreeType* FreeType::Get() {
  static std::once_flag once;
  static FreeType freeType;
  static bool usable = false;
  std::call_once(once, [] {
    void* handle = dlopen("libfreetype.so.6", RTLD_NOW | RTLD_LOCAL);
    decltype(&FT_Init_FreeType) init = nullptr;
    usable = handle != nullptr && FindLibrarySymbol(handle, "FT_Init_FreeType", init) &&
             FindLibrarySymbol(handle, "FT_New_Face", freeType.newFace) &&
             FindLibrarySymbol(handle, "FT_Set_Pixel_Sizes", freeType.setPixelSizes) &&
             FindLibrarySymbol(handle, "FT_Select_Size", freeType.selectSize) &&
             FindLibrarySymbol(handle, "FT_Select_Charmap", freeType.selectCharmap) &&
             FindLibrarySymbol(handle, "FT_Done_Face", freeType.doneFace) &&
             FindLibrarySymbol(handle, "FT_Get_Char_Index", freeType.getCharIndex) &&
             FindLibrarySymbol(handle, "FT_Load_Glyph", freeType.loadGlyph) &&
             init(&freeType.library) == 0;
  });
  return usable ? &freeType : nullptr;
}

}  // namespace w16
