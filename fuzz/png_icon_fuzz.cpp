// PNG pictures used as icons: any bytes must decode or be refused, never crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "shell/ArgbImage.h"
#include "shell/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto image = w16::DecodePng(std::span<const uint8_t>(data, size));
  if (image) w16::ScaleArgbImage(*image, w16::kIconSize, w16::kIconSize);
  return 0;
}
