/*
 * Sets two segment tests side by side: segs_intersect gives the single meeting point,
 * seg_intersect only whether the segments touch. They part on collinear overlap, on zero-length
 * segments and within rounding distance, where there is contact but no point. The box test and the
 * crossing of unbounded lines are checked apart.
 */
#include "geom/intersect.h"

#include <gtest/gtest.h>

#include <optional>

namespace G = orvu::geom;
using G::Point;

TEST(GeomIntersect, BothTestsOnTheTabledConfigurations) {
  struct Case {
    const char* name;
    Point a, b, c, d;
    std::optional<Point> meet;
    bool touch;
  };
  const Point A{0, 0}, B{10, 0};
  const Case cases[] = {
      {"cross", A, {10, 10}, {0, 10}, {10, 0}, Point{5, 5}, true},
      {"T contact", A, B, {5, 0}, {5, 5}, Point{5, 0}, true},
      {"shared end", A, B, {10, 0}, {10, 10}, Point{10, 0}, true},
      {"collinear overlap", A, B, {5, 0}, {15, 0}, std::nullopt, true},
      {"collinear end to end", A, B, {10, 0}, {20, 0}, std::nullopt, true},
      {"collinear apart", A, B, {11, 0}, {20, 0}, std::nullopt, false},
      {"parallel", A, B, {0, 5}, {10, 5}, std::nullopt, false},
      {"on the line beyond the end", A, B, {12, 0}, {12, 5}, std::nullopt, false},
      {"a hair off the line", A, B, {5, 1e-12}, {5, 5}, std::nullopt, true},
      {"degenerate on segment", {5, 0}, {5, 0}, A, B, std::nullopt, true},
      {"degenerate off segment", {5, 1}, {5, 1}, A, B, std::nullopt, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(G::segs_intersect(c.a, c.b, c.c, c.d), c.meet) << c.name;
    EXPECT_EQ(G::seg_intersect(c.a, c.b, c.c, c.d), c.touch) << c.name;
  }
}

TEST(GeomIntersect, PointOnSegmentIsABoxTest) {
  // (10, 0) is off the diagonal but inside its bounding box, so callers must check collinearity
  // themselves.
  EXPECT_TRUE(G::_pt_on_seg({0, 0}, {10, 10}, {10, 0}));
  EXPECT_FALSE(G::_pt_on_seg({0, 0}, {10, 0}, {5, 7}));
  EXPECT_TRUE(G::_pt_on_seg({0, 0}, {10, 0}, {5, 1e-10}));
  EXPECT_FALSE(G::_pt_on_seg({0, 0}, {10, 0}, {5, 2e-9}));
}

TEST(GeomIntersect, LineIsect) {
  // The arguments are point and direction, twice: (5, -3) + 1.5 * (0, 2) = (5, 0).
  EXPECT_EQ(G::line_isect({0, 0}, {1, 0}, {5, -3}, {0, 2}), (Point{5, 0}));
  // Unbounded: the crossing may lie behind either start.
  EXPECT_EQ(G::line_isect({0, 0}, {1, 1}, {-4, 0}, {0, 1}), (Point{-4, -4}));
  EXPECT_EQ(G::line_isect({0, 0}, {1, 0}, {0, 5}, {2, 0}), std::nullopt);
  // A zero direction gives no line, hence no crossing.
  EXPECT_EQ(G::line_isect({0, 0}, {0, 0}, {0, 5}, {2, 1}), std::nullopt);
}
