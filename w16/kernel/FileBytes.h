// Reading outside files whole, but only regular files and only up to a size cap, so a
// FIFO never blocks and a huge file is never loaded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace w16 {

// The contents of a regular file of at most maxBytes bytes; nothing for anything else
// (missing, unreadable, not a regular file, or larger than the cap).
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path, std::size_t maxBytes);

// The same as text.
std::optional<std::string> ReadFileText(const std::string& path, std::size_t maxBytes);

// The first count bytes of a regular file (fewer for a shorter one); empty for anything else.
std::vector<uint8_t> ReadFileHead(const std::string& path, std::size_t count);

// True for an existing regular file (after links).
bool IsRegularFile(const std::string& path);

}  // namespace w16
