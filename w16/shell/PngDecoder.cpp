#include "shell/PngDecoder.h"

#include <png.h>

#include <bit>
#include <cstring>

namespace w16 {

bool LooksLikePng(std::span<const uint8_t> bytes) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, 8) == 0;
}

std::optional<ArgbImage> DecodePng(std::span<const uint8_t> bytes) {
  if (!LooksLikePng(bytes)) return std::nullopt;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  if (image.width == 0 || image.height == 0 || image.width > unsigned(kMaxDecodedSide) ||
      image.height > unsigned(kMaxDecodedSide)) {
    png_image_free(&image);
    return std::nullopt;
  }
  // 0xAARRGGBB words are B, G, R, A bytes in memory on a little-endian host.
  image.format = std::endian::native == std::endian::little ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  ArgbImage result{int(image.width), int(image.height),
                   std::vector<uint32_t>(std::size_t(image.width) * image.height)};
  if (!png_image_finish_read(&image, nullptr, result.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return result;
}

}  // namespace w16
