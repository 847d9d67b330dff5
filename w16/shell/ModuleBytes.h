// Bounds-checked little-endian reads from the bytes of a Windows program file: any offset
// a file gives may point anywhere.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace w16 {

class ModuleBytes {
 public:
  explicit ModuleBytes(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  std::optional<uint16_t> U16(uint64_t at) const {
    if (!Fits(at, 2)) return std::nullopt;
    return uint16_t(bytes_[at] | bytes_[at + 1] << 8);
  }
  std::optional<uint32_t> U32(uint64_t at) const {
    if (!Fits(at, 4)) return std::nullopt;
    return uint32_t(*U16(at)) | uint32_t(*U16(at + 2)) << 16;
  }
  // The count bytes at at, or an empty span when they are not all in the file.
  std::span<const uint8_t> Span(uint64_t at, uint64_t count) const {
    if (!Fits(at, count)) return {};
    return bytes_.subspan(std::size_t(at), std::size_t(count));
  }
  bool Fits(uint64_t at, uint64_t count) const {
    return at <= bytes_.size() && count <= bytes_.size() - at;
  }
  std::size_t size() const { return bytes_.size(); }

 private:
  std::span<const uint8_t> bytes_;
};

}  // namespace w16
