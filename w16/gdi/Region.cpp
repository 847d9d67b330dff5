/*
 * Does set arithmetic on pixels by cutting rectangles apart and joining them again. Subtract
 * replaces each piece by what lies outside the cut, and Union subtracts the new rectangle before
 * appending it, so that pieces never overlap. Both then merge neighbours. Right and bottom edges
 * are exclusive throughout.
 */
#include "gdi/Region.h"

#include "pixels/Geometry.h"

#include <algorithm>

namespace w16 {
namespace {

bool Overlap(const RECT& a, const RECT& b) {
  return !w16::Empty(w16::Intersect(a, b));
}

// Appends the parts of piece that lie outside cut: at most four rectangles.
void AppendDifference(const RECT& piece, const RECT& cut, std::vector<RECT>& out) {
  // Must come first: the bands below are only right when middle is not empty.
  if (!Overlap(piece, cut)) {
    out.push_back(piece);
    return;
  }
  const RECT middle = w16::Intersect(piece, cut);
  // The top and bottom bands take the full width and the side parts only the middle rows, so none
  // overlap. Cutting (3,3,6,6) from (0,0,10,10) leaves (0,0,10,3), (0,6,10,10), (0,3,3,6) and
  // (6,3,10,6).
  if (piece.top < middle.top) out.push_back({piece.left, piece.top, piece.right, middle.top});
  if (middle.bottom < piece.bottom)
    out.push_back({piece.left, middle.bottom, piece.right, piece.bottom});
  if (piece.left < middle.left) out.push_back({piece.left, middle.top, middle.left, middle.bottom});
  if (middle.right < piece.right)
    out.push_back({middle.right, middle.top, piece.right, middle.bottom});
}

// Joins pairs of rectangles that share a whole edge, so repeated edits do not fragment.
void Coalesce(std::vector<RECT>& rects) {
  bool joined = true;
  // Starts over after each join, since the grown rectangle may now fit one already passed. Each
  // join removes a rectangle, so the loop ends.
  while (joined) {
    joined = false;
    for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        RECT& a = rects[i];
        const RECT& b = rects[j];
        const bool sameRows = a.top == b.top && a.bottom == b.bottom;
        const bool sameColumns = a.left == b.left && a.right == b.right;
        if (sameRows && (a.right == b.left || b.right == a.left)) {
          a.left = std::min(a.left, b.left);
          a.right = std::max(a.right, b.right);
        } else if (sameColumns && (a.bottom == b.top || b.bottom == a.top)) {
          a.top = std::min(a.top, b.top);
          a.bottom = std::max(a.bottom, b.bottom);
        } else {
          continue;
        }
        rects.erase(rects.begin() + std::ptrdiff_t(j));
        joined = true;
        break;
      }
    }
  }
}

}  // namespace

Region::Region(const RECT& rect) {
  if (!w16::Empty(rect)) rects_.push_back(rect);
}

RECT Region::Bounds() const {
  if (rects_.empty()) return RECT{0, 0, 0, 0};
  RECT bounds = rects_.front();
  for (const RECT& r : rects_) {
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  return bounds;
}

void Region::Union(const RECT& rect) {
  if (w16::Empty(rect)) return;
  // Clears the area first; appending straight away could cover pixels twice.
  Subtract(rect);
  rects_.push_back(rect);
  Coalesce(rects_);
}

void Region::Union(const Region& other) {
  // The loop below would otherwise change the list it is walking.
  if (&other == this) return;
  for (const RECT& r : other.rects_) Union(r);
}

void Region::Subtract(const RECT& rect) {
  if (w16::Empty(rect)) return;
  // One piece can become up to four, so results go into a new list.
  std::vector<RECT> result;
  result.reserve(rects_.size() + 4);
  for (const RECT& piece : rects_) AppendDifference(piece, rect, result);
  rects_ = std::move(result);
  Coalesce(rects_);
}

void Region::Subtract(const Region& other) {
  // Handled apart because Subtract(r) replaces the list being walked.
  if (&other == this) {
    rects_.clear();
    return;
  }
  for (const RECT& r : other.rects_) Subtract(r);
}

// An empty rectangle empties the region here, whereas Union and Subtract ignore one.
void Region::Intersect(const RECT& rect) {
  std::vector<RECT> result;
  for (const RECT& piece : rects_) {
    const RECT part = w16::Intersect(piece, rect);
    if (!w16::Empty(part)) result.push_back(part);
  }
  rects_ = std::move(result);
}

void Region::Intersect(const Region& other) {
  if (&other == this) return;
  std::vector<RECT> result;
  // Both lists are disjoint, so the overlaps of their pairs are too.
  for (const RECT& a : rects_) {
    for (const RECT& b : other.rects_) {
      const RECT part = w16::Intersect(a, b);
      if (!w16::Empty(part)) result.push_back(part);
    }
  }
  rects_ = std::move(result);
  Coalesce(rects_);
}

void Region::Offset(int dx, int dy) {
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
}

// A region of (0,0,10,10) contains (9,9) but not (10,9).
bool Region::Contains(POINT point) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) {
    return point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom;
  });
}

bool Region::Intersects(const RECT& rect) const {
  return std::any_of(rects_.begin(), rects_.end(), [&](const RECT& r) { return Overlap(r, rect); });
}

}  // namespace w16
