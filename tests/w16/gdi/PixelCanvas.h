// A white surface with a DC on it, and pixel queries for exact-rectangle assertions. The
// size and origin are logical; at a scale above 1 the surface holds that many device pixels
// for each, and the queries speak device pixels.
#pragma once

#include <gtest/gtest.h>
#include <w16/windows.h>

#include <ostream>

#include <w16/surface.h>
#include "gdi/Region.h"
#include "gdi/SurfaceDC.h"

// Compares edges, not areas, so two empty rectangles at different places are unequal; an expected
// "nothing" has to be written as (0,0,0,0), the value Bounds gives.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
  return out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u, kRed = 0xFFFF0000u,
                   kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu, kGrey = 0xFFC0C0C0u;

class PixelCanvas {
 public:
  PixelCanvas(int width, int height, POINT origin = {0, 0}, int scale = 1)
      : surface_(Made(width, height, scale)),
        dc_(w16::CreateSurfaceDC(&surface_, origin, w16::Region(RECT{0, 0, width, height}))) {}
  ~PixelCanvas() { w16::DestroySurfaceDC(dc_); }
  PixelCanvas(const PixelCanvas&) = delete;
  PixelCanvas& operator=(const PixelCanvas&) = delete;

  HDC dc() const { return dc_; }
  w16::Surface& surface() { return surface_; }
  const w16::Surface& surface() const { return surface_; }
  uint32_t At(int x, int y) const { return surface_.Pixel(x, y); }

  int Count(uint32_t color) const { return Count(surface_, color); }
  RECT Bounds(uint32_t color) const { return Bounds(surface_, color); }

  // True when exactly the pixels of rect have the colour.
  bool IsExactly(uint32_t color, const RECT& rect) const {
    // Equal bounds alone would accept holes, so the count has to match the area too: (2,3)-(9,7)
    // needs 7 * 4 = 28 pixels.
    return Bounds(color) == rect &&
           Count(color) == (rect.right - rect.left) * (rect.bottom - rect.top);
  }

  static int Count(const w16::Surface& s, uint32_t color) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) n += s.Pixel(x, y) == color;
    return n;
  }
  // The smallest rectangle holding every pixel of the colour; (0,0,0,0) for none.
  static RECT Bounds(const w16::Surface& s, uint32_t color) {
    // Starts inside out, so the first match sets all four edges. A match stores at least x + 1 = 1
    // in right, so right == 0 means none was found.
    RECT r{s.Width(), s.Height(), 0, 0};
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x)
        if (s.Pixel(x, y) == color) {
          r.left = std::min(r.left, x);
          r.top = std::min(r.top, y);
          r.right = std::max(r.right, x + 1);
          r.bottom = std::max(r.bottom, y + 1);
        }
    return r.right == 0 ? RECT{0, 0, 0, 0} : r;
  }

 private:
  static w16::Surface Made(int width, int height, int scale) {
    w16::Surface surface;
    surface.ResizeLogical(width, height, scale, kWhite);
    return surface;
  }

  w16::Surface surface_;
  HDC dc_;
};
