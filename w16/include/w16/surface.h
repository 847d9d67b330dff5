// A 32-bit pixel buffer: what every window, bitmap and the screen are drawn into, and what
// screenshots of the headless display hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace w16 {

// Pixels are 0xAARRGGBB, row-major, top row first. Opaque pixels have alpha 0xFF.
//
// A surface has a scale: the device pixels each logical pixel takes across and down. Window
// surfaces and the bitmaps made for them have the display's scale, so that drawing at scale
// 2 is done at twice the resolution rather than magnified; Width and Height count device
// pixels.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, uint32_t fill = 0xFF000000u);

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Scale() const { return scale_; }
  int LogicalWidth() const { return width_ / scale_; }
  int LogicalHeight() const { return height_ / scale_; }
  uint32_t* Row(int y) { return pixels_.data() + std::size_t(y) * width_; }
  const uint32_t* Row(int y) const { return pixels_.data() + std::size_t(y) * width_; }
  uint32_t Pixel(int x, int y) const { return Row(y)[x]; }
  void SetPixel(int x, int y, uint32_t argb) { Row(y)[x] = argb; }

  // New size; the contents are undefined afterwards and are redrawn by their owner. Memory
  // left over from a much larger size is given back.
  void Resize(int width, int height, uint32_t fill = 0xFF000000u);
  // New logical size at a scale (1 or more); the contents are undefined as with Resize.
  void ResizeLogical(int width, int height, int scale, uint32_t fill = 0xFF000000u);

 private:
  int width_ = 0;
  int height_ = 0;
  int scale_ = 1;
  std::vector<uint32_t> pixels_;
};

// Writes the surface as a PNG file, RGBA with 8 bits per channel; false when the file
// cannot be written.
bool WritePng(const Surface& surface, const std::string& path);

}  // namespace w16
