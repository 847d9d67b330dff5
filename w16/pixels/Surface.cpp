#include <w16/surface.h>

namespace w16 {

Surface::Surface(int width, int height, uint32_t fill) {
  Resize(width, height, fill);
}

void Surface::Resize(int width, int height, uint32_t fill) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  const std::size_t count = std::size_t(width_) * height_;
  // A surface that shrank to well under what it holds gives the rest back.
  if (count < pixels_.capacity() / 2)
    pixels_ = std::vector<uint32_t>(count, fill);
  else
    pixels_.assign(count, fill);
}

void Surface::ResizeLogical(int width, int height, int scale, uint32_t fill) {
  scale_ = scale > 0 ? scale : 1;
  Resize(width * scale_, height * scale_, fill);
}

}  // namespace w16
