// A set of pixels as a list of disjoint rectangles: clip regions and update regions.
#pragma once

#include <w16/types.h>

#include <vector>

namespace w16 {

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rect);

  bool Empty() const { return rects_.empty(); }
  RECT Bounds() const;  // empty rectangle (0,0,0,0) for an empty region
  const std::vector<RECT>& Rects() const { return rects_; }

  void Union(const RECT& rect);
  void Union(const Region& other);
  void Subtract(const RECT& rect);
  void Subtract(const Region& other);
  void Intersect(const RECT& rect);
  void Intersect(const Region& other);
  void Offset(int dx, int dy);
  void Clear() { rects_.clear(); }

  bool Contains(POINT point) const;
  bool Intersects(const RECT& rect) const;

 private:
  std::vector<RECT> rects_;  // disjoint, none empty
};

}  // namespace w16
