// One font file at one pixel size, rendered without anti-aliasing, with its glyphs cached.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace w16 {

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
  // Opens the file: a bitmap font at its own size, or a scalable one at pixelSize.
  // nullptr when FreeType cannot read it.
  static std::unique_ptr<FontFace> Open(const std::string& path, int pixelSize);
  ~FontFace();

  const std::string& Path() const { return path_; }
  bool IsScalable() const { return scalable_; }
  const FontMetrics& Metrics() const { return metrics_; }

  // The glyph of a Windows-1252 character (the font's default glyph when it has none).
  const Glyph& GlyphOf(unsigned char c);
  int Advance(unsigned char c) { return GlyphOf(c).advance; }

 private:
  FontFace() = default;
  Glyph Render(unsigned char c) const;

  std::string path_;
  bool scalable_ = false;
  void* face_ = nullptr;  // FT_Face, kept out of this header
  FontMetrics metrics_;
  std::array<std::optional<Glyph>, 256> glyphs_;
};

// The Unicode code point of a Windows-1252 character.
uint32_t UnicodeOfAnsi(unsigned char c);

}  // namespace w16
