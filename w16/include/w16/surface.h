// A 32-bit pixel buffer: what every window, bitmap and the screen are drawn into, and what
// screenshots of the headless display hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace w16 {

// Pixels are 0xAARRGGBB, row-major, top row first. Opaque pixels have alpha 0xFF.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, uint32_t fill = 0xFF000000u);

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint32_t* Row(int y) { return pixels_.data() + std::size_t(y) * width_; }
  const uint32_t* Row(int y) const { return pixels_.data() + std::size_t(y) * width_; }
  uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
  void SetPixel(int x, int y, uint32_t argb) { Row(y)[x] = argb; }

  // New size; the contents are undefined afterwards and are redrawn by their owner. Memory
  // left over from a much larger size is given back.
  void Resize(int width, int height, uint32_t fill = 0xFF000000u);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};

// Writes the surface as a PNG file, RGBA with 8 bits per channel; false when the file
// cannot be written.
bool WritePng(const Surface& surface, const std::string& path);

}  // namespace w16
