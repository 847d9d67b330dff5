/*
 * Checks region arithmetic against a plain model, a set of pixel coordinates. Each table case
 * applies one operation both to a Region and to such a set, then compares the two, so the way a
 * region splits itself into rectangles does not matter. The remaining tests cover what the model
 * leaves out: queries, region operands, offsets, and adjoining rectangles being merged again.
 */
#include "gdi/Region.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

#include "PixelCanvas.h"

namespace {

using w16::Region;

// The set of pixels a region covers, to compare regions whatever their rectangles.
std::set<std::pair<int, int>> Pixels(const Region& region) {
  std::set<std::pair<int, int>> pixels;
  // Inserting a pixel twice fails the test, so each conversion also checks that the region's
  // rectangles do not overlap.
  for (const RECT& r : region.Rects())
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) EXPECT_TRUE(pixels.insert({x, y}).second) << "overlap";
  return pixels;
}

std::set<std::pair<int, int>> Pixels(const RECT& r) {
  return Pixels(Region(r));
}

enum class Op { kUnion, kSubtract, kIntersect };

struct AlgebraCase {
  const char* name;
  RECT a;
  Op op;
  RECT b;
};

// Makes gtest print the case's name in failures instead of the raw bytes of the struct.
void PrintTo(const AlgebraCase& c, std::ostream* out) {
  *out << c.name;
}

class RegionAlgebra : public ::testing::TestWithParam<AlgebraCase> {};

TEST_P(RegionAlgebra, MatchesTheSetOfPixels) {
  const AlgebraCase& c = GetParam();
  Region region(c.a);
  std::set<std::pair<int, int>> expected = Pixels(c.a);
  const auto other = Pixels(c.b);
  switch (c.op) {
    case Op::kUnion:
      region.Union(c.b);
      expected.insert(other.begin(), other.end());
      break;
    case Op::kSubtract:
      region.Subtract(c.b);
      for (const auto& p : other) expected.erase(p);
      break;
    case Op::kIntersect: {
      region.Intersect(c.b);
      // Built apart from expected, which is still being searched while the common pixels are
      // gathered.
      std::set<std::pair<int, int>> both;
      for (const auto& p : other)
        if (expected.count(p)) both.insert(p);
      expected = both;
      break;
    }
  }
  EXPECT_EQ(Pixels(region), expected);
  EXPECT_EQ(region.Empty(), expected.empty());
  // No rectangle without area may be left in the list. UnionEmpty adds (5,5)-(5,9), which has zero
  // width and must leave no trace.
  for (const RECT& r : region.Rects()) EXPECT_TRUE(r.left < r.right && r.top < r.bottom);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegionAlgebra,
    ::testing::Values(AlgebraCase{"UnionDisjoint", {0, 0, 4, 4}, Op::kUnion, {10, 10, 12, 12}},
                      AlgebraCase{"UnionOverlap", {0, 0, 6, 6}, Op::kUnion, {3, 3, 9, 9}},
                      AlgebraCase{"UnionContained", {0, 0, 10, 10}, Op::kUnion, {2, 2, 4, 4}},
                      AlgebraCase{"UnionEmpty", {0, 0, 4, 4}, Op::kUnion, {5, 5, 5, 9}},
                      AlgebraCase{"SubtractHole", {0, 0, 10, 10}, Op::kSubtract, {3, 3, 6, 6}},
                      AlgebraCase{"SubtractCorner", {0, 0, 10, 10}, Op::kSubtract, {5, 5, 15, 15}},
                      AlgebraCase{"SubtractAll", {2, 2, 4, 4}, Op::kSubtract, {0, 0, 10, 10}},
                      AlgebraCase{"SubtractDisjoint", {0, 0, 3, 3}, Op::kSubtract, {3, 0, 6, 3}},
                      AlgebraCase{"SubtractBand", {0, 0, 10, 10}, Op::kSubtract, {-1, 4, 11, 6}},
                      AlgebraCase{"IntersectOverlap", {0, 0, 6, 6}, Op::kIntersect, {3, 3, 9, 9}},
                      AlgebraCase{"IntersectTouching", {0, 0, 3, 3}, Op::kIntersect, {3, 0, 6, 3}},
                      AlgebraCase{"IntersectInside", {0, 0, 10, 10}, Op::kIntersect, {2, 3, 4, 5}}),
    [](const auto& info) { return info.param.name; });

TEST(Region, CombinesRegionsAndAnswersQueries) {
  Region frame(RECT{0, 0, 10, 10});
  // Leaves a ring one pixel wide: 100 pixels less the 8 * 8 interior is 36.
  frame.Subtract(RECT{1, 1, 9, 9});
  EXPECT_EQ(Pixels(frame).size(), 100u - 64u);
  EXPECT_EQ(frame.Bounds(), (RECT{0, 0, 10, 10}));
  EXPECT_TRUE(frame.Contains(POINT{0, 5}));
  EXPECT_FALSE(frame.Contains(POINT{5, 5}));
  EXPECT_FALSE(frame.Contains(POINT{10, 0}));  // right edge is outside
  EXPECT_FALSE(frame.Intersects(RECT{2, 2, 8, 8}));
  // Overlaps the ring in column 9 and row 9, though most of this rectangle lies in the hole or
  // outside.
  EXPECT_TRUE(frame.Intersects(RECT{8, 8, 12, 12}));

  Region window(RECT{5, 5, 15, 15});
  window.Intersect(frame);
  // Column 9 gives y = 5 to 9, five pixels, and row 9 adds x = 5 to 8, four more.
  EXPECT_EQ(Pixels(window).size(), 5u + 4u);  // the bottom-right corner of the frame

  Region both = frame;
  both.Union(Region(RECT{2, 2, 8, 8}));
  // The 6 * 6 block sits in the hole without touching the ring, so nothing is counted twice.
  EXPECT_EQ(Pixels(both).size(), 36u + 36u);
  // The operand is the very object being changed, so Subtract must not lose its input halfway.
  both.Subtract(both);
  EXPECT_TRUE(both.Empty());
  EXPECT_EQ(both.Bounds(), (RECT{0, 0, 0, 0}));

  frame.Offset(100, -5);
  EXPECT_EQ(frame.Bounds(), (RECT{100, -5, 110, 5}));
}

TEST(Region, RepeatedEditsStayCompact) {
  Region region;
  // Each one-pixel strip touches the last, so the 100 unions must merge into a single 100 by 10
  // rectangle.
  for (int x = 0; x < 100; ++x) region.Union(RECT{x, 0, x + 1, 10});
  EXPECT_EQ(region.Rects().size(), 1u);
  // Removing the even columns leaves 50 separate strips; putting them back has to close every gap
  // and end in one rectangle again.
  for (int x = 0; x < 100; x += 2) region.Subtract(RECT{x, 0, x + 1, 10});
  for (int x = 0; x < 100; x += 2) region.Union(RECT{x, 0, x + 1, 10});
  EXPECT_EQ(region.Rects().size(), 1u);
}

}  // namespace
