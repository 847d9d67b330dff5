// Measuring and drawing runs of Windows-1252 text in a DC's selected font.
#pragma once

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
  int Advance(unsigned char c) const;
  int Width(std::string_view text) const;

  // Fills a logical rectangle with the background colour, inside limit (logical) if given.
  void FillBackground(RECT rect, const RECT* limit) const;

  // Draws the characters in the text colour with the top of their cells at y; character i
  // starts at x + offsets[i]. Underlines and strike-outs as the font asks. Only pixels
  // inside limit (logical) if given.
  void Draw(int x, int y, std::string_view text, const std::vector<int>& offsets,
            const RECT* limit) const;

  // A one-pixel line under the cell of the characters from x to right.
  void Underline(int x, int right, int y, const RECT* limit) const;

  // The start of every character when each advances by its own width.
  std::vector<int> Offsets(std::string_view text) const;

 private:
  void FillLine(int x, int right, int row, const RECT* limit) const;

  const DeviceContext& dc_;
  FontFace* face_;
  FontFace* deviceFace_;  // what draws: face_ at the target's scale
  bool underline_ = false;
  bool strikeOut_ = false;
  TEXTMETRIC metrics_{};
};

}  // namespace w16
