#include "gdi/PcfFont.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <string>
#include <vector>

#include "gdi/FreeType.h"
#include "gdi/Gunzip.h"
#include "kernel/FileBytes.h"

namespace {

using w16::Glyph;
using w16::PcfFont;

std::vector<std::string> PcfFilesIn(const std::string& dir) {
  std::vector<std::string> files;
  if (DIR* listing = opendir(dir.c_str())) {
    while (const dirent* item = readdir(listing)) {
      const std::string name = item->d_name;
      if (name.ends_with(".pcf.gz") || name.ends_with(".pcf")) files.push_back(dir + "/" + name);
    }
    closedir(listing);
  }
  return files;
}

// The face as FreeType reads it, at its one size, with a Unicode character map.
class FreeTypeFace {
 public:
  explicit FreeTypeFace(const std::string& path) : ft_(w16::FreeType::Get()) {
    if (ft_ && ft_->newFace(ft_->library, path.c_str(), 0, &face_) == 0 &&
        (ft_->selectSize(face_, 0) != 0 || ft_->selectCharmap(face_, FT_ENCODING_UNICODE) != 0)) {
      ft_->doneFace(face_);
      face_ = nullptr;
    }
  }
  ~FreeTypeFace() {
    if (face_) ft_->doneFace(face_);
  }
  FT_Face operator->() const { return face_; }
  explicit operator bool() const { return face_ != nullptr; }
  bool Has(char32_t code) const { return ft_->getCharIndex(face_, code) != 0; }
  Glyph GlyphOf(char32_t code) const {
    Glyph glyph;
    if (ft_->loadGlyph(face_, ft_->getCharIndex(face_, code),
                       FT_LOAD_RENDER | FT_LOAD_MONOCHROME) != 0)
      return glyph;
    const FT_GlyphSlot slot = face_->glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = int(slot->bitmap.width);
    glyph.height = int(slot->bitmap.rows);
    glyph.advance = int(slot->advance.x >> 6);
    for (int y = 0; y < glyph.height; ++y) {
      for (int x = 0; x < glyph.width; ++x)
        glyph.coverage.push_back(
            (slot->bitmap.buffer[y * slot->bitmap.pitch + x / 8] >> (7 - x % 8)) & 1);
    }
    return glyph;
  }

 private:
  const w16::FreeType* ft_;
  FT_Face face_ = nullptr;
};

bool SameGlyph(const Glyph& a, const Glyph& b) {
  return a.left == b.left && a.top == b.top && a.width == b.width && a.height == b.height &&
         a.advance == b.advance && a.coverage == b.coverage;
}

// Every bitmap font of the X server's folders reads as FreeType reads it: the same metrics,
// the same characters, the same glyphs, the default one for a character the font lacks.
TEST(PcfFont, ReadsTheServersFontsAsFreeTypeDoes) {
  std::vector<std::string> files = PcfFilesIn("/usr/share/fonts/X11/100dpi");
  for (const std::string& file : PcfFilesIn("/usr/share/fonts/X11/75dpi")) files.push_back(file);
  if (files.empty()) GTEST_SKIP() << "no bitmap fonts installed";
  ASSERT_NE(w16::FreeType::Get(), nullptr);
  std::vector<char32_t> codes;
  for (char32_t code = 0; code < 0x250; ++code) codes.push_back(code);
  for (char32_t code = 0x2000; code < 0x2070; ++code) codes.push_back(code);
  for (char32_t code : {0x20ACu, 0x2122u, 0x4E2Du, 0xFFFDu, 0x1F600u}) codes.push_back(code);
  int compared = 0;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const FreeTypeFace reference(file);
    const std::optional<PcfFont> font = PcfFont::Open(file);
    ASSERT_EQ(font.has_value(), bool(reference));
    if (!font) continue;
    ++compared;
    const w16::FontMetrics& m = font->Metrics();
    EXPECT_EQ(m.ascent, (reference->size->metrics.ascender + 32) >> 6);
    EXPECT_EQ(m.descent, -((reference->size->metrics.descender + 32) >> 6));
    EXPECT_EQ(m.maxCharWidth, (reference->size->metrics.max_advance + 32) >> 6);
    EXPECT_EQ(m.pixelSize, (reference->available_sizes[0].y_ppem + 32) >> 6);
    EXPECT_EQ(m.bold, (reference->style_flags & FT_STYLE_FLAG_BOLD) != 0);
    EXPECT_EQ(m.italic, (reference->style_flags & FT_STYLE_FLAG_ITALIC) != 0);
    for (char32_t code : codes) {
      ASSERT_EQ(font->Has(code), reference.Has(code)) << std::hex << uint32_t(code);
      ASSERT_TRUE(SameGlyph(font->GlyphOf(code), reference.GlyphOf(code)))
          << std::hex << uint32_t(code);
    }
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
