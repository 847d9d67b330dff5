#include "gdi/FontFace.h"

#include "gdi/FreeType.h"
#include "gdi/PcfFont.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace w16 {
namespace {

int Pixels(FT_Pos value26_6) {
  return int((value26_6 + 32) >> 6);
}

// A scalable face's bitmap strike within a pixel of the size, the nearest; -1 for none. Its
// glyphs are drawn for the screen, crisper than outlines rendered without anti-aliasing.
int StrikeNear(FT_Face face, int pixelSize) {
  if (!FT_IS_SCALABLE(face)) return -1;
  int best = -1;
  for (int i = 0; i < face->num_fixed_sizes; ++i) {
    const int distance = std::abs(Pixels(face->available_sizes[i].y_ppem) - pixelSize);
    if (distance <= 1 &&
        (best < 0 || distance < std::abs(Pixels(face->available_sizes[best].y_ppem) - pixelSize)))
      best = i;
  }
  return best;
}

bool IsPcfName(std::string_view path) {
  return path.ends_with(".pcf") || path.ends_with(".pcf.gz");
}

}  // namespace

std::unique_ptr<FontFace> FontFace::Open(const std::string& path, int pixelSize, int faceIndex) {
  if (faceIndex == 0 && IsPcfName(path)) {
    if (std::optional<PcfFont> pcf = PcfFont::Open(path)) {
      std::unique_ptr<FontFace> font(new FontFace);
      font->path_ = path;
      font->metrics_ = pcf->Metrics();
      font->pcf_ = std::make_unique<PcfFont>(std::move(*pcf));
      font->metrics_.aveCharWidth = font->Advance('x');
      return font;
    }
  }
  const FreeType* ft = FreeType::Get();
  FT_Face face = nullptr;
  if (!ft || ft->newFace(ft->library, path.c_str(), faceIndex, &face) != 0) return nullptr;
  const int strike = StrikeNear(face, pixelSize);
  const bool scalable = FT_IS_SCALABLE(face) && strike < 0;
  const FT_Error sized = scalable      ? ft->setPixelSizes(face, 0, FT_UInt(pixelSize))
                         : strike >= 0 ? ft->selectSize(face, strike)
                         : face->num_fixed_sizes > 0 ? ft->selectSize(face, 0)
                                                     : 1;
  if (sized != 0 || ft->selectCharmap(face, FT_ENCODING_UNICODE) != 0) {
    ft->doneFace(face);
    return nullptr;
  }
  std::unique_ptr<FontFace> font(new FontFace);
  font->path_ = path;
  font->scalable_ = scalable;
  font->face_ = face;
  font->faceCount_ = int(face->num_faces);
  const FT_Size_Metrics& size = face->size->metrics;
  FontMetrics& m = font->metrics_;
  m.ascent = Pixels(size.ascender);
  m.descent = -Pixels(size.descender);
  m.pixelSize = scalable ? pixelSize : Pixels(face->available_sizes[std::max(strike, 0)].y_ppem);
  m.maxCharWidth = Pixels(size.max_advance);
  m.bold = face->style_flags & FT_STYLE_FLAG_BOLD;
  m.italic = face->style_flags & FT_STYLE_FLAG_ITALIC;
  m.aveCharWidth = font->Advance('x');
  return font;
}

FontFace::~FontFace() {
  if (face_) FreeType::Get()->doneFace(static_cast<FT_Face>(face_));
}

bool FontFace::Has(char32_t code) const {
  if (pcf_) return pcf_->Has(code);
  return FreeType::Get()->getCharIndex(static_cast<FT_Face>(face_), code) != 0;
}

const Glyph& FontFace::GlyphOf(char32_t code) {
  if (code < latinGlyphs_.size()) {
    std::optional<Glyph>& slot = latinGlyphs_[code];
    if (!slot) slot = Render(code);
    return *slot;
  }
  auto found = otherGlyphs_.find(code);
  if (found == otherGlyphs_.end()) found = otherGlyphs_.emplace(code, Render(code)).first;
  return found->second;
}

Glyph FontFace::Render(char32_t code) const {
  if (pcf_) return pcf_->GlyphOf(code);
  const FreeType* ft = FreeType::Get();
  auto face = static_cast<FT_Face>(face_);
  Glyph glyph;
  const FT_UInt index = ft->getCharIndex(face, code);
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
