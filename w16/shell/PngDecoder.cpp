#include "shell/PngDecoder.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "kernel/LazyLibrary.h"

namespace w16 {

namespace {

// libpng's simplified reader, opened with dlopen when the first PNG is decoded so that a
// bar whose icons hold no PNG never maps libpng and zlib.
struct PngLibrary {
  decltype(&png_image_begin_read_from_memory) beginRead = nullptr;
  decltype(&png_image_finish_read) finishRead = nullptr;
  decltype(&png_image_free) freeImage = nullptr;
};

const PngLibrary* Library() {
  return LoadLibraryOnce<PngLibrary>("libpng16.so.16", [](void* handle, PngLibrary& library) {
    return FindLibrarySymbol(handle, "png_image_begin_read_from_memory", library.beginRead) &&
           FindLibrarySymbol(handle, "png_image_finish_read", library.finishRead) &&
           FindLibrarySymbol(handle, "png_image_free", library.freeImage);
  });
}

// Whether every chunk's length fits in the bytes after its header. libpng sets aside a
// chunk's stated length before it reads the chunk, so a damaged file of a few dozen bytes
// could have it ask for gigabytes; such a file is refused first.
bool ChunksFit(std::span<const uint8_t> bytes) {
  constexpr std::size_t kSignatureBytes = 8, kHeaderBytes = 8, kCrcBytes = 4;
  std::size_t at = kSignatureBytes;
  while (bytes.size() - at >= kHeaderBytes) {
    const uint8_t* header = bytes.data() + at;
    const std::size_t length = std::size_t(header[0]) << 24 | std::size_t(header[1]) << 16 |
                               std::size_t(header[2]) << 8 | std::size_t(header[3]);
    const std::size_t left = bytes.size() - at - kHeaderBytes;
    if (length > left) return false;
    if (std::memcmp(header + 4, "IEND", 4) == 0) break;
    at += kHeaderBytes + std::min(left, length + kCrcBytes);
  }
  return true;
}

}  // namespace

bool LooksLikePng(std::span<const uint8_t> bytes) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

std::optional<ArgbImage> DecodePng(std::span<const uint8_t> bytes) {
  if (!LooksLikePng(bytes) || !ChunksFit(bytes)) return std::nullopt;
  const PngLibrary* png = Library();
  if (!png) return std::nullopt;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png->beginRead(&image, bytes.data(), bytes.size())) return std::nullopt;
  if (image.width == 0 || image.height == 0 || image.width > unsigned(kMaxDecodedSide) ||
      image.height > unsigned(kMaxDecodedSide)) {
    png->freeImage(&image);
    return std::nullopt;
  }
  // 0xAARRGGBB words are B, G, R, A bytes in memory on a little-endian host.
  image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  ArgbImage result{int(image.width), int(image.height),
                   std::vector<uint32_t>(std::size_t(image.width) * image.height)};
  if (!png->finishRead(&image, nullptr, result.pixels.data(), 0, nullptr)) {
    png->freeImage(&image);
    return std::nullopt;
  }
  return result;
}

}  // namespace w16
