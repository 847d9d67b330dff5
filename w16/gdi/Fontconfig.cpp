#include "gdi/Fontconfig.h"

#include "kernel/LazyLibrary.h"

namespace w16 {

const Fontconfig* Fontconfig::Get() {
  return LoadLibraryOnce<Fontconfig>("libfontconfig.so.1", [](void* handle, Fontconfig& fc) {
    decltype(&FcInitLoadConfigAndFonts) load = nullptr;
    const bool bound = FindLibrarySymbol(handle, "FcInitLoadConfigAndFonts", load) &&
                       FindLibrarySymbol(handle, "FcPatternCreate", fc.patternCreate) &&
                       FindLibrarySymbol(handle, "FcPatternDestroy", fc.patternDestroy) &&
                       FindLibrarySymbol(handle, "FcPatternAddString", fc.patternAddString) &&
                       FindLibrarySymbol(handle, "FcPatternAddInteger", fc.patternAddInteger) &&
                       FindLibrarySymbol(handle, "FcPatternAddBool", fc.patternAddBool) &&
                       FindLibrarySymbol(handle, "FcPatternAddCharSet", fc.patternAddCharSet) &&
                       FindLibrarySymbol(handle, "FcPatternGetString", fc.patternGetString) &&
                       FindLibrarySymbol(handle, "FcPatternGetInteger", fc.patternGetInteger) &&
                       FindLibrarySymbol(handle, "FcCharSetCreate", fc.charSetCreate) &&
                       FindLibrarySymbol(handle, "FcCharSetAddChar", fc.charSetAddChar) &&
                       FindLibrarySymbol(handle, "FcCharSetDestroy", fc.charSetDestroy) &&
                       FindLibrarySymbol(handle, "FcConfigSubstitute", fc.configSubstitute) &&
                       FindLibrarySymbol(handle, "FcDefaultSubstitute", fc.defaultSubstitute) &&
                       FindLibrarySymbol(handle, "FcFontMatch", fc.fontMatch);
    if (!bound) return false;
    fc.config = load();
    return fc.config != nullptr;
  });
}

}  // namespace w16
