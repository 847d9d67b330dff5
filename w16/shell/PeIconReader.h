// The icons of a Windows program or library in the 32- and 64-bit Portable Executable
// format: the icon groups of its resource section, in the order of its resource directory.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "shell/IconGroup.h"

namespace w16 {

// True when the bytes are an MZ file whose new header is a PE header.
bool LooksLikePe(std::span<const uint8_t> file);

// The file's icon resources; spans into file. No groups for a file without icons or one
// that is malformed where the icons would be.
IconResources ReadPeIcons(std::span<const uint8_t> file);

}  // namespace w16
