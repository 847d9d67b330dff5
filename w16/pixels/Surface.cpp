#include <w16/surface.h>

namespace w16 {

Surface::Surface(int width, int height, uint32_t fill) { Resize(width, height, fill); }

void Surface::Resize(int width, int height, uint32_t fill) {
  width_ = width > 0 ? width : 0;
  height_ = height > 0 ? height : 0;
  pixels_.assign(std::size_t(width_) * height_, fill);
}

}  // namespace w16
