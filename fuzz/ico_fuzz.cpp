// Icon files from anywhere on disk: any bytes must decode or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/IcoDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto image = w16::DecodeIco(std::span<const uint8_t>(data, size));
  if (image && image->pixels.size() != std::size_t(image->width) * image->height) __builtin_trap();
  return 0;
}
