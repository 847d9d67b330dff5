// Measuring and drawing runs of text in a DC's selected font. Text is UTF-8, decoded into
// characters first (a byte that is no UTF-8 is its Windows-1252 letter); a character the
// font lacks is drawn from a fallback face at the font's pixel size.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gdi/DeviceContext.h"
#include "gdi/FontFace.h"

namespace w16 {

class TextPainter {
 public:
  explicit TextPainter(const DeviceContext& dc);

  const TEXTMETRIC& Metrics() const { return metrics_; }
  int Height() const { return metrics_.tmHeight; }
  // The characters of a text, as drawing takes them.
  static std::u32string Characters(std::string_view text);

  int Advance(char32_t c) const;
  int Width(std::string_view text) const;

  // Fills a logical rectangle with the background colour, inside limit (logical) if given.
  void FillBackground(RECT rect, const RECT* limit) const;

  // Draws the characters in the text colour with the top of their cells at y; character i
  // starts at x + offsets[i]. Underlines and strike-outs as the font asks. Only pixels
  // inside limit (logical) if given.
  void Draw(int x, int y, std::u32string_view characters, const std::vector<int>& offsets,
            const RECT* limit) const;

  // A one-pixel line under the cell of the characters from x to right.
  void Underline(int x, int right, int y, const RECT* limit) const;

  // The start of every character when each advances by its own width.
  std::vector<int> Offsets(std::u32string_view characters) const;

 private:
  void FillLine(int x, int right, int row, const RECT* limit) const;
  // The face that draws the character: the font's own, else a fallback that has it, else
  // the font's own with its default glyph.
  FontFace* FaceFor(char32_t c) const;
  const Glyph& GlyphOf(char32_t c) const { return FaceFor(c)->GlyphOf(c); }

  const DeviceContext& dc_;
  FontFace* face_;
  bool underline_ = false;
  bool strikeOut_ = false;
  TEXTMETRIC metrics_{};
};

}  // namespace w16
