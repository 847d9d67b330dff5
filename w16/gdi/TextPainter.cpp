#include "gdi/TextPainter.h"

#include "gdi/FallbackFonts.h"
#include "gdi/GdiHandles.h"
#include "gdi/Paint.h"
#include "kernel/Utf8.h"

namespace w16 {
namespace {

// Metrics of the system font when no font file could be found at all: text then takes
// its usual room but shows nothing.
constexpr int kFallbackHeight = 16, kFallbackAscent = 13, kFallbackWidth = 7;

TEXTMETRIC MetricsOf(const FontFace* face, const LOGFONT* logFont) {
  TEXTMETRIC tm{};
  if (face) {
    const FontMetrics& m = face->Metrics();
    tm.tmAscent = m.ascent;
    tm.tmDescent = m.descent;
    tm.tmHeight = m.ascent + m.descent;
    tm.tmInternalLeading = std::max(0, tm.tmHeight - m.pixelSize);
    tm.tmAveCharWidth = m.aveCharWidth;
    tm.tmMaxCharWidth = m.maxCharWidth;
    tm.tmWeight = m.bold ? FW_BOLD : FW_NORMAL;
    tm.tmItalic = m.italic;
  } else {
    tm.tmAscent = kFallbackAscent;
    tm.tmDescent = kFallbackHeight - kFallbackAscent;
    tm.tmHeight = kFallbackHeight;
    tm.tmAveCharWidth = tm.tmMaxCharWidth = kFallbackWidth;
    tm.tmWeight = FW_NORMAL;
  }
  if (logFont) {
    tm.tmUnderlined = logFont->lfUnderline;
    tm.tmStruckOut = logFont->lfStrikeOut;
  }
  tm.tmFirstChar = 0x20;
  tm.tmLastChar = 0xFF;
  tm.tmDefaultChar = 0x80;
  tm.tmBreakChar = 0x20;
  // "Variable pitch" is the bit being clear in Windows' own encoding of this field.
  tm.tmPitchAndFamily = FF_SWISS | 0x01;
  tm.tmCharSet = ANSI_CHARSET;
  tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
  return tm;
}

}  // namespace

TextPainter::TextPainter(const DeviceContext& dc) : dc_(dc) {
  const Font* font = FindFont(dc.Attributes().font);
  face_ = font ? font->Face() : nullptr;
  if (font) {
    underline_ = font->logFont.lfUnderline;
    strikeOut_ = font->logFont.lfStrikeOut;
  }
  metrics_ = MetricsOf(face_, font ? &font->logFont : nullptr);
}

std::u32string TextPainter::Characters(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = DecodeUtf8(text, at);
    characters += c.code;
    at += c.length;
  }
  return characters;
}

FontFace* TextPainter::FaceFor(char32_t c) const {
  if (c < 0x80 || face_->Has(c)) return face_;
  const FontMetrics& metrics = face_->Metrics();
  FontFace* fallback = FallbackFace(c, metrics.pixelSize, metrics.bold);
  return fallback ? fallback : face_;
}

int TextPainter::Advance(char32_t c) const {
  return face_ ? GlyphOf(c).advance : kFallbackWidth;
}

int TextPainter::Width(std::string_view text) const {
  int width = 0;
  for (char32_t c : Characters(text)) width += Advance(c);
  return width;
}

std::vector<int> TextPainter::Offsets(std::u32string_view characters) const {
  std::vector<int> offsets;
  offsets.reserve(characters.size());
  int x = 0;
  for (char32_t c : characters) {
    offsets.push_back(x);
    x += Advance(c);
  }
  return offsets;
}

void TextPainter::FillBackground(RECT rect, const RECT* limit) const {
  if (limit) rect = Intersect(rect, *limit);
  PaintRect(dc_, rect, RasterOp(0xF0), dc_.PixelOf(dc_.Attributes().bkColor));
}

void TextPainter::FillLine(int x, int right, int row, const RECT* limit) const {
  RECT line{x, row, right, row + 1};
  if (limit) line = Intersect(line, *limit);
  PaintRect(dc_, line, RasterOp(0xF0), dc_.PixelOf(dc_.Attributes().textColor));
}

void TextPainter::Underline(int x, int right, int y, const RECT* limit) const {
  const int row = y + std::min(metrics_.tmAscent + 1, metrics_.tmHeight - 1);
  FillLine(x, right, row, limit);
}

void TextPainter::Draw(int x, int y, std::u32string_view text, const std::vector<int>& offsets,
                       const RECT* limit) const {
  if (!face_ || text.empty()) return;
  const uint32_t color = dc_.PixelOf(dc_.Attributes().textColor);
  const POINT origin = dc_.Origin();
  Surface& target = dc_.Target();
  const int baseline = y + metrics_.tmAscent;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Glyph& glyph = GlyphOf(text[i]);
    const int left = x + offsets[i] + glyph.left, top = baseline - glyph.top;
    RECT box{left, top, left + glyph.width, top + glyph.height};
    if (limit) box = Intersect(box, *limit);
    ForEachClipped(dc_, Moved(box, origin), [&](const RECT& piece) {
      for (int py = piece.top; py < piece.bottom; ++py) {
        const uint8_t* coverage =
            glyph.coverage.data() + std::size_t(py - origin.y - top) * glyph.width;
        uint32_t* row = target.Row(py);
        for (int px = piece.left; px < piece.right; ++px)
          if (coverage[px - origin.x - left]) row[px] = color;
      }
    });
  }
  if (underline_ || strikeOut_) {
    const int right = x + offsets.back() + Advance(text.back());
    if (underline_) Underline(x, right, y, limit);
    if (strikeOut_) FillLine(x, right, baseline - metrics_.tmAscent / 3, limit);
  }
}

}  // namespace w16
