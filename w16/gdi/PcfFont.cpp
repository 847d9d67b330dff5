#include "gdi/PcfFont.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "gdi/Gunzip.h"
#include "kernel/AsciiCase.h"
#include "kernel/FileBytes.h"

namespace w16 {

namespace {

constexpr uint32_t kProperties = 1 << 0;
constexpr uint32_t kAccelerators = 1 << 1;
constexpr uint32_t kMetrics = 1 << 2;
constexpr uint32_t kBitmaps = 1 << 3;
constexpr uint32_t kEncodings = 1 << 5;
constexpr uint32_t kBdfAccelerators = 1 << 8;

constexpr uint32_t kCompressedMetrics = 0x100;  // a table format's kind
constexpr uint32_t kMostSignificantByteFirst = 1 << 2;
constexpr uint32_t kMostSignificantBitFirst = 1 << 3;

constexpr std::size_t kMostTables = 64;
constexpr std::size_t kMostGlyphs = 65534;        // glyph numbers and "none" fit 16 bits
constexpr std::size_t kMostFileBytes = 32 << 20;  // uncompressed; the largest fonts are a few MB

// The file's own numbers (its table of contents, each table's format) are least significant
// byte first, whatever the tables' order.
uint32_t LittleEndian32(const uint8_t* bytes) {
  return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
         uint32_t(bytes[3]) << 24;
}

int RowPad(uint32_t format) {
  return 1 << (format & 3);
}
int ScanUnit(uint32_t format) {
  return 1 << ((format >> 4) & 3);
}

// One table of the file, read in the byte order its format names. Reading past its end
// marks the reader failed and gives zeros.
class TableReader {
 public:
  // A table said to run past the end of the file ends with it: some fonts the X server
  // ships say so of their last table.
  TableReader(std::span<const uint8_t> file, uint32_t offset, uint32_t size) {
    if (offset > file.size() || std::min<std::size_t>(size, file.size() - offset) < 4) {
      failed_ = true;
      return;
    }
    bytes_ = file.subspan(offset, std::min<std::size_t>(size, file.size() - offset));
    format_ = LittleEndian32(bytes_.data());
    at_ = 4;
  }

  bool Failed() const { return failed_; }
  uint32_t Format() const { return format_; }
  std::size_t Left() const { return failed_ ? 0 : bytes_.size() - at_; }
  std::span<const uint8_t> Rest() const { return failed_ ? bytes_.first(0) : bytes_.subspan(at_); }

  uint32_t Unsigned(int size) {
    if (failed_ || Left() < std::size_t(size)) {
      failed_ = true;
      return 0;
    }
    uint32_t value = 0;
    for (int i = 0; i < size; ++i) {
      const int shift = (format_ & kMostSignificantByteFirst) ? 8 * (size - 1 - i) : 8 * i;
      value |= uint32_t(bytes_[at_ + std::size_t(i)]) << shift;
    }
    at_ += std::size_t(size);
    return value;
  }
  uint8_t U8() { return uint8_t(Unsigned(1)); }
  uint16_t U16() { return uint16_t(Unsigned(2)); }
  int16_t I16() { return int16_t(Unsigned(2)); }
  int32_t I32() { return int32_t(Unsigned(4)); }
  uint32_t U32() { return Unsigned(4); }
  void Skip(std::size_t count) {
    if (Left() < count)
      failed_ = true;
    else
      at_ += count;
  }

 private:
  std::span<const uint8_t> bytes_;
  uint32_t format_ = 0;
  std::size_t at_ = 0;
  bool failed_ = false;
};

struct Property {
  std::string name;
  bool isString = false;
  int32_t value = 0;
  std::string text;
};

struct Accelerators {
  int32_t ascent = 0;
  int32_t descent = 0;
  int16_t maxWidth = 0;
};

// Whether a string property starts with one of the letters, in either case.
bool StartsWithLetter(const Property* property, std::string_view letters) {
  return property && property->isString && !property->text.empty() &&
         letters.find(AsciiLower(property->text.front())) != std::string_view::npos;
}

}  // namespace

// Reads the tables a font needs into a PcfFont.
class PcfReader {
 public:
  explicit PcfReader(std::span<const uint8_t> file) : file_(file) {}

  std::optional<PcfFont> Read() {
    if (!ReadTableOfContents()) return std::nullopt;
    PcfFont font;
    std::vector<Property> properties;
    Accelerators accelerators;
    if (!ReadProperties(properties) ||
        !ReadAccelerators(Has(kBdfAccelerators) ? kBdfAccelerators : kAccelerators, accelerators) ||
        !ReadMetrics(font) || !ReadBitmaps(font) || !ReadEncodings(font) || !IsUnicode(properties))
      return std::nullopt;
    FontMetrics& m = font.metrics_;
    m.ascent = accelerators.ascent;
    m.descent = accelerators.descent;
    m.maxCharWidth = accelerators.maxWidth;
    m.pixelSize = PixelSize(properties, accelerators);
    m.bold = StartsWithLetter(Find(properties, "WEIGHT_NAME"), "b");
    m.italic = StartsWithLetter(Find(properties, "SLANT"), "oi");  // oblique, italic
    return font;
  }

 private:
  struct Table {
    uint32_t type, size, offset;
  };

  bool ReadTableOfContents() {
    if (file_.size() < 8 || std::memcmp(file_.data(), "\1fcp", 4) != 0) return false;
    const uint32_t count = LittleEndian32(file_.data() + 4);
    if (count > kMostTables || file_.size() < 8 + std::size_t(count) * 16) return false;
    for (uint32_t i = 0; i < count; ++i) {
      const uint8_t* entry = file_.data() + 8 + std::size_t(i) * 16;  // type, format, size, offset
      tables_.push_back(
          {LittleEndian32(entry), LittleEndian32(entry + 8), LittleEndian32(entry + 12)});
    }
    return true;
  }

  bool Has(uint32_t type) const {
    return std::any_of(tables_.begin(), tables_.end(),
                       [type](const Table& t) { return t.type == type; });
  }

  std::optional<TableReader> Open(uint32_t type) const {
    for (const Table& table : tables_) {
      if (table.type == type) return TableReader(file_, table.offset, table.size);
    }
    return std::nullopt;
  }

  bool ReadProperties(std::vector<Property>& properties) const {
    std::optional<TableReader> table = Open(kProperties);
    if (!table) return false;
    const uint32_t count = table->U32();
    if (table->Failed() || count > table->Left() / 9) return false;
    std::vector<uint32_t> nameAt(count);
    properties.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
      nameAt[i] = table->U32();
      properties[i].isString = table->U8() != 0;
      properties[i].value = table->I32();
    }
    if (count & 3) table->Skip(4 - (count & 3));
    const uint32_t stringBytes = table->U32();
    if (table->Failed() || stringBytes > table->Left()) return false;
    const std::span<const uint8_t> strings = table->Rest().first(stringBytes);
    const auto stringAt = [&](uint32_t at) {
      if (at >= strings.size()) return std::string();
      const auto begin = strings.begin() + std::ptrdiff_t(at);
      return std::string(begin, std::find(begin, strings.end(), uint8_t(0)));
    };
    for (uint32_t i = 0; i < count; ++i) {
      properties[i].name = stringAt(nameAt[i]);
      if (properties[i].isString) properties[i].text = stringAt(uint32_t(properties[i].value));
    }
    return true;
  }

  bool ReadAccelerators(uint32_t type, Accelerators& accelerators) const {
    std::optional<TableReader> table = Open(type);
    if (!table) return false;
    table->Skip(8);  // flags: overlap, constant metrics, terminal font and the like
    accelerators.ascent = std::clamp<int32_t>(table->I32(), -0x7FFF, 0x7FFF);
    accelerators.descent = std::clamp<int32_t>(table->I32(), -0x7FFF, 0x7FFF);
    table->Skip(4 + 12 + 4);  // the overlap, the least bounds, the greatest bounds' bearings
    accelerators.maxWidth = table->I16();
    return !table->Failed();
  }

  bool ReadMetrics(PcfFont& font) const {
    std::optional<TableReader> table = Open(kMetrics);
    if (!table) return false;
    const bool compressed = (table->Format() & 0xFFFFFF00) == kCompressedMetrics;
    const std::size_t count = compressed ? table->U16() : table->U32();
    if (table->Failed() || count == 0 || count > kMostGlyphs ||
        count > table->Left() / (compressed ? 5 : 12))
      return false;
    font.glyphs_.resize(count);
    for (PcfFont::GlyphMetrics& glyph : font.glyphs_) {
      int16_t fields[5];
      for (int16_t& field : fields) field = compressed ? int16_t(table->U8() - 0x80) : table->I16();
      if (!compressed) table->Skip(2);  // attributes
      glyph = {fields[0], fields[1], fields[2], fields[3], fields[4]};
      // A glyph of impossible size is drawn as nothing, as its neighbours still are.
      if (glyph.right < glyph.left || glyph.ascent + glyph.descent < 0) glyph = {};
    }
    return !table->Failed();
  }

  bool ReadBitmaps(PcfFont& font) const {
    std::optional<TableReader> table = Open(kBitmaps);
    if (!table) return false;
    const uint32_t count = table->U32();
    if (table->Failed() || count != font.glyphs_.size() || count > table->Left() / 4) return false;
    font.bitmapOffsets_.resize(count);
    for (uint32_t& offset : font.bitmapOffsets_) offset = table->U32();
    uint32_t sizes[4];
    for (uint32_t& size : sizes) size = table->U32();
    const uint32_t size = sizes[table->Format() & 3];
    if (table->Failed() || size > table->Left()) return false;
    const std::span<const uint8_t> data = table->Rest().first(size);
    font.bitmaps_.assign(data.begin(), data.end());
    font.bitmapFormat_ = table->Format();
    return true;
  }

  bool ReadEncodings(PcfFont& font) const {
    std::optional<TableReader> table = Open(kEncodings);
    if (!table) return false;
    const int firstCol = table->I16(), lastCol = table->I16();
    const int firstRow = table->I16(), lastRow = table->I16();
    const uint16_t defaultChar = table->U16();
    if (table->Failed() || firstCol < 0 || firstCol > lastCol || lastCol > 0xFF || firstRow < 0 ||
        firstRow > lastRow || lastRow > 0xFF)
      return false;
    const int columnCount = lastCol - firstCol + 1;
    const std::size_t columns = std::size_t(columnCount);
    const std::size_t cells = columns * std::size_t(lastRow - firstRow + 1);
    if (cells > table->Left() / 2) return false;
    font.codes_.reserve(font.glyphs_.size());
    for (std::size_t cell = 0; cell < cells; ++cell) {
      const uint16_t glyph = table->U16();
      if (glyph != 0xFFFF)
        font.codes_.push_back(
            {char32_t((firstRow + int(cell / columns)) << 8 | (firstCol + int(cell % columns))),
             glyph});
    }
    // Characters without a glyph of their own show the default character's; one missing or
    // out of range gives way to the first character of the table, then to the first glyph.
    int row = defaultChar >> 8, col = defaultChar & 0xFF;
    if (row < firstRow || row > lastRow || col < firstCol || col > lastCol) {
      row = firstRow;
      col = firstCol;
    }
    const int glyph = font.GlyphIndex(char32_t(row << 8 | col));
    font.defaultGlyph_ = glyph >= 0 && std::size_t(glyph) < font.glyphs_.size() ? glyph : 0;
    return !table->Failed();
  }

  static const Property* Find(const std::vector<Property>& properties, const char* name) {
    for (const Property& property : properties) {
      if (property.name == name) return &property;
    }
    return nullptr;
  }

  // Unicode: ISO 10646, Latin-1 (its first 256 characters) and ASCII.
  static bool IsUnicode(const std::vector<Property>& properties) {
    const Property* registry = Find(properties, "CHARSET_REGISTRY");
    const Property* encoding = Find(properties, "CHARSET_ENCODING");
    if (!registry || !encoding || !registry->isString || !encoding->isString) return false;
    return EqualIgnoringCase(registry->text, "ISO10646") ||
           (EqualIgnoringCase(registry->text, "ISO8859") && encoding->text == "1") ||
           (EqualIgnoringCase(registry->text, "ISO646.1991") &&
            EqualIgnoringCase(encoding->text, "IRV"));
  }

  // The em height in pixels: PIXEL_SIZE, else POINT_SIZE (decipoints) at RESOLUTION_Y.
  static int PixelSize(const std::vector<Property>& properties, const Accelerators& accelerators) {
    if (const Property* pixels = Find(properties, "PIXEL_SIZE"); pixels && !pixels->isString)
      return pixels->value;
    const Property* points = Find(properties, "POINT_SIZE");
    const Property* resolution = Find(properties, "RESOLUTION_Y");
    if (points && !points->isString && resolution && !resolution->isString)
      return int((int64_t(points->value) * resolution->value + 3613) / 7227);
    return accelerators.ascent + accelerators.descent;
  }

  std::span<const uint8_t> file_;
  std::vector<Table> tables_;
};

std::optional<PcfFont> PcfFont::Read(std::span<const uint8_t> bytes) {
  return PcfReader(bytes).Read();
}

std::optional<PcfFont> PcfFont::Open(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path, kMostFileBytes);
  if (!bytes) return std::nullopt;
  if (IsGzip(*bytes)) {
    bytes = Gunzip(*bytes, kMostFileBytes);
    if (!bytes) return std::nullopt;
  }
  return Read(*bytes);
}

int PcfFont::GlyphIndex(char32_t code) const {
  const auto found = std::lower_bound(codes_.begin(), codes_.end(), code,
                                      [](const Code& each, char32_t c) { return each.code < c; });
  return found != codes_.end() && found->code == code ? found->glyph : -1;
}

Glyph PcfFont::GlyphOf(char32_t code) const {
  int index = GlyphIndex(code);
  if (index < 0) index = defaultGlyph_;
  Glyph glyph;
  if (std::size_t(index) >= glyphs_.size()) return glyph;  // the font names a glyph it lacks
  const GlyphMetrics& metrics = glyphs_[std::size_t(index)];
  const int width = metrics.right - metrics.left;
  const int height = metrics.ascent + metrics.descent;
  const int pad = RowPad(bitmapFormat_);
  const int rowBytes = (width + 8 * pad - 1) / (8 * pad) * pad;
  const std::size_t pitch = std::size_t(rowBytes);
  const std::size_t offset = bitmapOffsets_[std::size_t(index)];
  const std::size_t bytes = pitch * std::size_t(height);
  if (offset > bitmaps_.size() || bytes > bitmaps_.size() - offset) return glyph;
  std::vector<uint8_t> rows(bitmaps_.begin() + std::ptrdiff_t(offset),
                            bitmaps_.begin() + std::ptrdiff_t(offset + bytes));
  // The rows as the most significant bit first, the leftmost pixel in the first byte.
  const bool msbBits = bitmapFormat_ & kMostSignificantBitFirst;
  const bool msbBytes = bitmapFormat_ & kMostSignificantByteFirst;
  if (!msbBits) {
    for (uint8_t& b : rows) {
      b = uint8_t((b * 0x0202020202ULL & 0x010884422010ULL) % 1023);
    }
  }
  const std::size_t unit = std::size_t(ScanUnit(bitmapFormat_));
  if (msbBytes != msbBits && unit > 1) {
    for (std::size_t at = 0; at + unit <= rows.size(); at += unit)
      std::reverse(rows.begin() + std::ptrdiff_t(at), rows.begin() + std::ptrdiff_t(at + unit));
  }
  glyph.left = metrics.left;
  glyph.top = metrics.ascent;
  glyph.width = width;
  glyph.height = height;
  glyph.advance = metrics.width;
  glyph.coverage.resize(std::size_t(width) * std::size_t(height));
  for (int y = 0; y < height; ++y) {
    const uint8_t* row = rows.data() + std::size_t(y) * pitch;
    for (int x = 0; x < width; ++x)
      glyph.coverage[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
          (row[x / 8] & (0x80 >> (x % 8))) ? 1 : 0;
  }
  return glyph;
}

}  // namespace w16
