// A bitmap font in the X server's own format (PCF), read without FreeType: the dialogs'
// fonts are such files, and FreeType's code is several times the size of this reader.
// Metrics and glyphs come out as FreeType gives them for the same file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "gdi/FontFace.h"

namespace w16 {

class PcfFont {
 public:
  // The font in these bytes (the file's contents, uncompressed); nothing for a file that is
  // not a PCF font, is damaged, or whose characters are not Unicode (ISO 10646 or Latin-1).
  static std::optional<PcfFont> Read(std::span<const uint8_t> bytes);
  // The same for a file, gzip-compressed (.pcf.gz) or not.
  static std::optional<PcfFont> Open(const std::string& path);

  // As FontFace reports them; aveCharWidth is left to the caller.
  const FontMetrics& Metrics() const { return metrics_; }
  bool Has(char32_t code) const { return GlyphIndex(code) >= 0; }
  // The character's glyph, the font's default one when it has none.
  Glyph GlyphOf(char32_t code) const;

 private:
  struct GlyphMetrics {
    int16_t left = 0, right = 0, width = 0, ascent = 0, descent = 0;
  };
  struct Code {
    char32_t code;
    uint16_t glyph;
  };
  int GlyphIndex(char32_t code) const;  // -1 for none

  FontMetrics metrics_;
  std::vector<GlyphMetrics> glyphs_;
  std::vector<uint32_t> bitmapOffsets_;  // into bitmaps_, one for each glyph
  std::vector<uint8_t> bitmaps_;         // as the file has them
  uint32_t bitmapFormat_ = 0;            // their padding, bit and byte order
  std::vector<Code> codes_;              // the characters with a glyph, by code
  int defaultGlyph_ = 0;

  friend class PcfReader;
};

}  // namespace w16
