// PNG pictures, as icon files and as the compressed images inside icon files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "shell/ArgbImage.h"

namespace w16 {

// Pictures larger than this on either side are refused rather than decoded.
inline constexpr int kMaxDecodedSide = 2048;

// True when the bytes start with the PNG signature.
bool LooksLikePng(std::span<const uint8_t> bytes);

// The picture, or nothing for data that is not a whole, valid PNG of a sane size.
std::optional<ArgbImage> DecodePng(std::span<const uint8_t> bytes);

}  // namespace w16
