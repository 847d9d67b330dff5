// Gzip-compressed files (the X server's fonts are kept so), uncompressed with zlib, which is
// opened when first needed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace w16 {

// Whether the bytes start as a gzip stream.
bool IsGzip(std::span<const uint8_t> bytes);

// The uncompressed contents; nothing for a damaged stream, one that uncompresses to more than
// maxBytes, or when zlib is missing.
std::optional<std::vector<uint8_t>> Gunzip(std::span<const uint8_t> bytes, std::size_t maxBytes);

}  // namespace w16
