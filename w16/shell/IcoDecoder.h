// Icon files (.ICO): a directory of images of one icon in several sizes and colour depths,
// each a device-independent bitmap with an AND mask or a PNG.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "shell/ArgbImage.h"

namespace w16 {

// True when the bytes start like an icon file's directory.
bool LooksLikeIco(std::span<const uint8_t> bytes);

// The image of the file that suits an icon of size pixels best (32 x 32, or 64 x 64 on a
// display at scale 2): that size, else the nearest larger size, else the nearest smaller;
// deeper colour first among equal sizes. Images that do not decode are passed over. Nothing
// when no image decodes.
std::optional<ArgbImage> DecodeIco(std::span<const uint8_t> bytes, int size = kIconSize);

}  // namespace w16
