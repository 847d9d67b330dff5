// The icons of a 16-bit Windows program or library (the New Executable format): the icon
// groups of its resource table, in table order.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "shell/IconGroup.h"

namespace w16 {

// True when the bytes are an MZ file whose new header is an NE header.
bool LooksLikeNe(std::span<const uint8_t> file);

// The file's icon resources; spans into file. No groups for a file without icons or one
// that is malformed where the icons would be.
IconResources ReadNeIcons(std::span<const uint8_t> file);

}  // namespace w16
