// Feeds arbitrary bytes to the bitmap font reader, as a font file and, when they start as a
// gzip stream, uncompressed first: it must refuse or read, never crash or overrun.
#include <cstddef>
#include <cstdint>
#include <span>

#include "gdi/Gunzip.h"
#include "gdi/PcfFont.h"

namespace {

void Check(std::span<const uint8_t> bytes) {
  const std::optional<w16::PcfFont> font = w16::PcfFont::Read(bytes);
  if (!font) return;
  for (char32_t code : {0u, 0x20u, 0x41u, 0xE9u, 0x20ACu, 0xFFFFu, 0x10FFFFu}) {
    font->Has(code);
    const w16::Glyph glyph = font->GlyphOf(code);
    // A glyph is whole: one coverage byte per pixel.
    if (glyph.coverage.size() != std::size_t(glyph.width) * std::size_t(glyph.height))
      __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  Check(bytes);
  if (w16::IsGzip(bytes)) {
    if (const auto plain = w16::Gunzip(bytes, 1 << 20)) Check(*plain);
  }
  return 0;
}
