// A raster operation: how pattern (P), source (S) and destination (D) pixels combine.
//
// The operation is its truth table over one bit each of P, S and D, the index that is
// byte 2 of a ternary ROP code: the result for P = 0xF0, S = 0xCC, D = 0xAA. Binary
// mixing modes (SetROP2) are the same tables without S.
#pragma once

#include <cstdint>

namespace w16 {

class RasterOp {
 public:
  explicit constexpr RasterOp(uint8_t index) : index_(index) {}
  static constexpr RasterOp FromRop3(uint32_t rop) { return RasterOp(uint8_t(rop >> 16)); }
  // R2_BLACK (1) to R2_WHITE (16): mode − 1 is the table over P = 0b1100, D = 0b1010.
  static constexpr RasterOp FromRop2(int mode) {
    const unsigned table = unsigned(mode - 1) & 0xF;
    uint8_t index = 0;
    for (int i = 0; i < 8; ++i) {
      const unsigned p = (0xF0u >> i) & 1, d = (0xAAu >> i) & 1;
      if ((table >> (p * 2 + d)) & 1) index |= uint8_t(1u << i);
    }
    return RasterOp(index);
  }

  bool UsesSource() const { return ((index_ >> 2) ^ index_) & 0x33; }
  bool UsesPattern() const { return ((index_ >> 4) ^ index_) & 0x0F; }
  bool IsNop() const { return index_ == 0xAA; }

  // The combined RGB pixel, always opaque.
  uint32_t Apply(uint32_t p, uint32_t s, uint32_t d) const {
    uint32_t out;
    switch (index_) {
      case 0x00:
        out = 0;
        break;
      case 0xFF:
        out = ~0u;
        break;
      case 0xCC:
        out = s;
        break;
      case 0xF0:
        out = p;
        break;
      case 0x55:
        out = ~d;
        break;
      case 0x5A:
        out = p ^ d;
        break;
      case 0x66:
        out = s ^ d;
        break;
      case 0x88:
        out = s & d;
        break;
      case 0xEE:
        out = s | d;
        break;
      default:
        out = Generic(p, s, d);
        break;
    }
    return out | 0xFF000000u;
  }

 private:
  uint32_t Generic(uint32_t p, uint32_t s, uint32_t d) const {
    uint32_t out = 0;
    for (int i = 0; i < 8; ++i) {
      if (!((index_ >> i) & 1)) continue;
      const uint32_t pt = ((0xF0 >> i) & 1) ? p : ~p;
      const uint32_t st = ((0xCC >> i) & 1) ? s : ~s;
      const uint32_t dt = ((0xAA >> i) & 1) ? d : ~d;
      out |= pt & st & dt;
    }
    return out;
  }

  uint8_t index_;
};

}  // namespace w16
