#include "shell/IcoDecoder.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "shell/PngDecoder.h"

namespace w16 {

namespace {

constexpr std::size_t kDirectoryHeaderSize = 6;
constexpr std::size_t kDirectoryEntrySize = 16;
constexpr std::size_t kInfoHeaderSize = 40;
constexpr int kMaxBitmapSide = 512;
// A damaged file may list thousands of entries pointing at the same broken data; the best
// few are tried, the rest would only cost time.
constexpr std::size_t kMaxImagesTried = 16;

uint16_t U16(std::span<const uint8_t> b, std::size_t at) {
  return uint16_t(b[at] | b[at + 1] << 8);
}
uint32_t U32(std::span<const uint8_t> b, std::size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
         uint32_t(b[at + 3]) << 24;
}

struct DirectoryEntry {
  int size;      // the larger side the directory claims (0 in the file means 256)
  int bitCount;  // the colour depth it claims, 0 when unknown
  std::span<const uint8_t> data;
};

// Bits per pixel of the directory entry, from its bit count or else its colour count.
int ClaimedDepth(std::span<const uint8_t> entry) {
  const int bitCount = U16(entry, 6);
  if (bitCount != 0) return bitCount;
  const int colours = entry[2];
  if (colours == 0) return 8;
  int bits = 1;
  while ((1 << bits) < colours) ++bits;
  return bits;
}

std::vector<DirectoryEntry> ReadDirectory(std::span<const uint8_t> bytes) {
  std::vector<DirectoryEntry> entries;
  const std::size_t count = U16(bytes, 4);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = kDirectoryHeaderSize + i * kDirectoryEntrySize;
    if (at + kDirectoryEntrySize > bytes.size()) break;
    const auto entry = bytes.subspan(at, kDirectoryEntrySize);
    const uint64_t length = U32(entry, 8);
    const uint64_t offset = U32(entry, 12);
    if (length == 0 || offset + length > bytes.size()) continue;
    const int width = entry[0] == 0 ? 256 : entry[0];
    const int height = entry[1] == 0 ? 256 : entry[1];
    entries.push_back({std::max(width, height), ClaimedDepth(entry),
                       bytes.subspan(std::size_t(offset), std::size_t(length))});
  }
  return entries;
}

// Order of preference for an icon of size pixels: exact size, then the nearest larger
// (shrinking keeps detail), then the nearest smaller; deeper colour first among equal sizes.
auto PreferenceFor(int size) {
  return [size](const DirectoryEntry& a, const DirectoryEntry& b) {
    auto key = [size](const DirectoryEntry& e) {
      return std::make_tuple(e.size != size, e.size < size, std::abs(e.size - size), -e.bitCount);
    };
    return key(a) < key(b);
  };
}

// A bitmap image: info header, colour table, XOR (colour) rows and AND (mask) rows, both
// bottom row first, each row padded to 4 bytes. The header's height counts both bitmaps.
std::optional<ArgbImage> DecodeBitmap(std::span<const uint8_t> data) {
  if (data.size() < kInfoHeaderSize) return std::nullopt;
  const uint32_t headerSize = U32(data, 0);
  const int32_t width = int32_t(U32(data, 4));
  const int32_t doubleHeight = int32_t(U32(data, 8));
  const int bitCount = U16(data, 14);
  const uint32_t compression = U32(data, 16);
  const uint32_t coloursUsed = U32(data, 32);
  if (headerSize < kInfoHeaderSize || headerSize > data.size()) return std::nullopt;
  if (width <= 0 || width > kMaxBitmapSide || doubleHeight < 2 ||
      doubleHeight > 2 * kMaxBitmapSide || compression != 0) {
    return std::nullopt;
  }
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32) {
    return std::nullopt;
  }
  const int height = doubleHeight / 2;
  std::size_t paletteSize = 0;
  if (bitCount <= 8) {
    paletteSize = coloursUsed != 0 ? coloursUsed : std::size_t(1) << bitCount;
    if (paletteSize > 256) return std::nullopt;
  }
  const std::size_t paletteAt = headerSize;
  const std::size_t colourAt = paletteAt + 4 * paletteSize;
  const std::size_t colourStride = (std::size_t(width) * bitCount + 31) / 32 * 4;
  const std::size_t maskAt = colourAt + colourStride * height;
  const std::size_t maskStride = (std::size_t(width) + 31) / 32 * 4;
  if (maskAt > data.size()) return std::nullopt;
  const bool hasMask = maskAt + maskStride * height <= data.size();
  if (!hasMask && bitCount != 32) return std::nullopt;

  auto paletteColour = [&](std::size_t index) -> uint32_t {
    if (index >= paletteSize) return 0xFF000000u;
    const std::size_t at = paletteAt + 4 * index;
    return 0xFF000000u | uint32_t(data[at + 2]) << 16 | uint32_t(data[at + 1]) << 8 | data[at];
  };
  auto colourOf = [&](int x, std::size_t row) -> uint32_t {
    const auto bits = data.subspan(row, colourStride);
    switch (bitCount) {
      case 1:
        return paletteColour((bits[x / 8] >> (7 - x % 8)) & 1);
      case 4:
        return paletteColour((bits[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F);
      case 8:
        return paletteColour(bits[x]);
      case 24:
        return 0xFF000000u | uint32_t(bits[3 * x + 2]) << 16 | uint32_t(bits[3 * x + 1]) << 8 |
               bits[3 * x];
      default:
        return uint32_t(bits[4 * x + 3]) << 24 | uint32_t(bits[4 * x + 2]) << 16 |
               uint32_t(bits[4 * x + 1]) << 8 | bits[4 * x];
    }
  };

  ArgbImage image{width, height, std::vector<uint32_t>(std::size_t(width) * height)};
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    const std::size_t row = colourAt + colourStride * std::size_t(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const uint32_t colour = colourOf(x, row);
      anyAlpha = anyAlpha || (colour >> 24) != 0;
      image.pixels[std::size_t(y) * width + x] = colour;
    }
  }
  // A 32-bit image with an alpha channel carries its own transparency; every other image
  // (and a 32-bit one whose alpha is all zero) takes it from the AND mask: 1 = transparent.
  const bool useMask = bitCount != 32 || !anyAlpha;
  if (useMask && !hasMask) return std::nullopt;
  if (!useMask) return image;
  for (int y = 0; y < height; ++y) {
    const auto mask = data.subspan(maskAt + maskStride * std::size_t(height - 1 - y), maskStride);
    for (int x = 0; x < width; ++x) {
      uint32_t& pixel = image.pixels[std::size_t(y) * width + x];
      const bool transparent = (mask[x / 8] >> (7 - x % 8)) & 1;
      pixel = transparent ? 0 : (pixel | 0xFF000000u);
    }
  }
  return image;
}

}  // namespace

bool LooksLikeIco(std::span<const uint8_t> bytes) {
  return bytes.size() >= kDirectoryHeaderSize && U16(bytes, 0) == 0 && U16(bytes, 2) == 1 &&
         U16(bytes, 4) != 0;
}

std::optional<ArgbImage> DecodeIco(std::span<const uint8_t> bytes, int size) {
  if (!LooksLikeIco(bytes)) return std::nullopt;
  std::vector<DirectoryEntry> entries = ReadDirectory(bytes);
  std::stable_sort(entries.begin(), entries.end(), PreferenceFor(size));
  if (entries.size() > kMaxImagesTried) entries.resize(kMaxImagesTried);
  for (const DirectoryEntry& entry : entries) {
    auto image = LooksLikePng(entry.data) ? DecodePng(entry.data) : DecodeBitmap(entry.data);
    if (image) return image;
  }
  return std::nullopt;
}

}  // namespace w16
