// fontconfig, opened when text first needs a character that its font lacks: most windows
// never draw one, and start-up does not pay for the library or its font cache.
#pragma once

#include <fontconfig/fontconfig.h>

namespace w16 {

struct Fontconfig {
  decltype(&FcPatternCreate) patternCreate;
  decltype(&FcPatternDestroy) patternDestroy;
  decltype(&FcPatternAddString) patternAddString;
  decltype(&FcPatternAddInteger) patternAddInteger;
  decltype(&FcPatternAddBool) patternAddBool;
  decltype(&FcPatternAddCharSet) patternAddCharSet;
  decltype(&FcPatternGetString) patternGetString;
  decltype(&FcPatternGetInteger) patternGetInteger;
  decltype(&FcCharSetCreate) charSetCreate;
  decltype(&FcCharSetAddChar) charSetAddChar;
  decltype(&FcCharSetDestroy) charSetDestroy;
  decltype(&FcConfigSubstitute) configSubstitute;
  decltype(&FcDefaultSubstitute) defaultSubstitute;
  decltype(&FcFontMatch) fontMatch;
  FcConfig* config;  // the user's configuration, loaded once for the process

  // The loaded library with its configuration; nullptr when either is missing.
  static const Fontconfig* Get();
};

}  // namespace w16
