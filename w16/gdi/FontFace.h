// One font file at one pixel size, rendered without anti-aliasing, with its glyphs cached.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace w16 {

class PcfFont;

// A glyph's coverage as one byte (0 or 1) per pixel, placed relative to the pen position
// on the baseline: its top left pixel is at (x + left, baseline - top).
struct Glyph {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;
};

struct FontMetrics {
  int pixelSize = 0;  // the em height: tmHeight less the internal leading
  int ascent = 0;
  int descent = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  bool bold = false;
  bool italic = false;
};

class FontFace {
 public:
  // Opens face faceIndex of the file (a collection holds several): a bitmap font at its own
  // size, a scalable one at its bitmap strike within a pixel of pixelSize when it has one,
  // else at pixelSize. nullptr when it cannot be read. The X server's bitmap fonts (.pcf,
  // .pcf.gz) are read without FreeType.
  static std::unique_ptr<FontFace> Open(const std::string& path, int pixelSize, int faceIndex = 0);
  ~FontFace();

  const std::string& Path() const { return path_; }
  // Whether glyphs are drawn from outlines: false for a bitmap font or a chosen strike.
  bool IsScalable() const { return scalable_; }
  // How many faces the face's file holds.
  int FaceCount() const { return faceCount_; }
  const FontMetrics& Metrics() const { return metrics_; }

  // Whether the font has a glyph of its own for the character.
  bool Has(char32_t code) const;
  // The glyph of a character (the font's default glyph when it has none).
  const Glyph& GlyphOf(char32_t code);
  int Advance(char32_t code) { return GlyphOf(code).advance; }

 private:
  FontFace() = default;
  Glyph Render(char32_t code) const;

  std::string path_;
  bool scalable_ = false;
  int faceCount_ = 1;
  void* face_ = nullptr;          // FT_Face, kept out of this header
  std::unique_ptr<PcfFont> pcf_;  // instead, for a bitmap font of the X server
  FontMetrics metrics_;
  std::array<std::optional<Glyph>, 256> latinGlyphs_;  // the first 256 code points
  std::unordered_map<char32_t, Glyph> otherGlyphs_;
};

}  // namespace w16
