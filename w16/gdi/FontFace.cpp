#include "gdi/FontFace.h"

#include "gdi/FreeType.h"

namespace w16 {
namespace {

int Pixels(FT_Pos value26_6) {
  return int((value26_6 + 32) >> 6);
}

// Characters 0x80 to 0x9F of Windows-1252; 0 where the code page has no character.
constexpr uint16_t kAnsiHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

uint32_t UnicodeOfAnsi(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) return kAnsiHigh[c - 0x80];
  return c;
}

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int pixelSize) {
  const FreeType* ft = FreeType::Get();
  FT_Face face = nullptr;
  if (!ft || ft->newFace(ft->library, path.c_str(), 0, &face) != 0) return nullptr;
  const bool scalable = FT_IS_SCALABLE(face);
  const FT_Error sized = scalable ? ft->setPixelSizes(face, 0, FT_UInt(pixelSize))
                                  : (face->num_fixed_sizes > 0 ? ft->selectSize(face, 0) : 1);
  if (sized != 0 || ft->selectCharmap(face, FT_ENCODING_UNICODE) != 0) {
    ft->doneFace(face);
    return nullptr;
  }
  std::unique_ptr<FontFace> font(new FontFace);
  font->path_ = path;
  font->scalable_ = scalable;
  font->face_ = face;
  const FT_Size_Metrics& size = face->size->metrics;
  FontMetrics& m = font->metrics_;
  m.ascent = Pixels(size.ascender);
  m.descent = -Pixels(size.descender);
  m.pixelSize = scalable ? pixelSize : Pixels(face->available_sizes[0].y_ppem);
  m.maxCharWidth = Pixels(size.max_advance);
  m.bold = face->style_flags & FT_STYLE_FLAG_BOLD;
  m.italic = face->style_flags & FT_STYLE_FLAG_ITALIC;
  m.aveCharWidth = font->Advance('x');
  return font;
}

FontFace::~FontFace() {
  if (face_) FreeType::Get()->doneFace(static_cast<FT_Face>(face_));
}

const Glyph& FontFace::GlyphOf(unsigned char c) {
  std::optional<Glyph>& slot = glyphs_[c];
  if (!slot) slot = Render(c);
  return *slot;
}

Glyph FontFace::Render(unsigned char c) const {
  const FreeType* ft = FreeType::Get();
  auto face = static_cast<FT_Face>(face_);
  Glyph glyph;
  const FT_UInt index = ft->getCharIndex(face, UnicodeOfAnsi(c));
  const FT_Int32 flags = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME;
  if (ft->loadGlyph(face, index, flags) != 0) return glyph;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = int(bitmap.width);
  glyph.height = int(bitmap.rows);
  glyph.advance = Pixels(slot->advance.x);
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO && bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
    glyph.width = glyph.height = 0;
    return glyph;
  }
  glyph.coverage.resize(std::size_t(glyph.width) * glyph.height);
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      const bool on = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (row[x / 8] & (0x80 >> (x % 8)))
                                                              : row[x] >= 128;
      glyph.coverage[std::size_t(y) * glyph.width + x] = on ? 1 : 0;
    }
  }
  return glyph;
}

}  // namespace w16
