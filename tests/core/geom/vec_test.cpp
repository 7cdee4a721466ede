/*
 * Checks the basic vector and segment helpers, with stress on their thresholds: when a vector is
 * too short to normalise, when a segment counts as a point, and which functions clamp to the
 * segment's ends.
 */
#include "geom/vec.h"

#include <gtest/gtest.h>

#include <cmath>

namespace G = orvu::geom;
using G::Point;

TEST(GeomVec, DistanceAndLength) {
  EXPECT_EQ(G::dist({0, 0}, {3, 4}), 5.0);
  EXPECT_EQ(G::seg_len({0, 0}, {3, 4}), 5.0);
}

TEST(GeomVec, NormThreshold) {
  EXPECT_EQ(G::norm({3, 4}), (Point{0.6, 0.8}));
  EXPECT_EQ(G::norm({0, 0}), (Point{0.0, 0.0}));
  EXPECT_EQ(G::norm({5e-10, 0}), (Point{0.0, 0.0}));
  // The limit itself is still normalised; only shorter vectors become zero.
  EXPECT_EQ(G::norm({1e-9, 0}), (Point{1.0, 0.0}));
}

TEST(GeomVec, DotPerpRotate) {
  EXPECT_EQ(G::dot({1, 2}, {3, 4}), 11.0);
  const Point p = G::perp({1.0, 0.0});
  EXPECT_EQ(p, (Point{0.0, 1.0}));
  // Equality treats -0.0 and 0.0 alike, so the sign of the negated y needs its own check.
  EXPECT_TRUE(std::signbit(p.x));
  EXPECT_EQ(G::rotate({1, 0}, 90), (Point{6.123233995736766e-17, 1.0}));
  EXPECT_NEAR(G::rotate({1, 0}, -90).y, -1.0, 1e-15);
  EXPECT_EQ(G::rotate({2.5, -7.25}, 0), (Point{2.5, -7.25}));
}

TEST(GeomVec, LinePointNotClamped) {
  const Point a{1.5, -2}, b{11.5, 3};
  EXPECT_EQ(G::line_point_from_t(a, b, 0.0), a);
  EXPECT_EQ(G::line_point_from_t(a, b, 1.0), b);
  // Past the end the line simply continues: 1.5 + 1.5 * 10 = 16.5 and -2 + 1.5 * 5 = 5.5.
  EXPECT_EQ(G::line_point_from_t(a, b, 1.5), (Point{16.5, 5.5}));
}

TEST(GeomVec, PointSegT) {
  struct Case {
    Point p;
    double t, d;
  };
  // Past either end t clamps to 1 or 0, so (-4, 3) is measured to the start: 5, not 3.
  const Case cases[] = {{{5, 3}, 0.5, 3.0}, {{15, 0}, 1.0, 5.0}, {{-4, 3}, 0.0, 5.0}};
  for (const auto& c : cases) {
    const auto r = G::point_seg_t(c.p, {0, 0}, {10, 0});
    EXPECT_EQ(r.t, c.t);
    EXPECT_EQ(r.distance, c.d);
    EXPECT_EQ(G::dist_point_seg(c.p, {0, 0}, {10, 0}), c.d);
  }
}

TEST(GeomVec, DegenerateSegmentThreshold) {
  const Point p{3, 4}, a{0, 0};
  // A length of 3e-5 squares to 9e-10 and is treated as the single point a.
  for (const Point b : {Point{0, 0}, Point{3e-5, 0}}) {
    const auto r = G::point_seg_t(p, a, b);
    EXPECT_EQ(r.t, 0.0);
    EXPECT_EQ(r.distance, 5.0);
    EXPECT_EQ(G::project_point_seg(p, a, b), a);
  }
  // 1e-4 mm long: L2 = 1e-8, a real segment, so p projects onto its far end.
  EXPECT_EQ(G::point_seg_t(p, a, {1e-4, 0}).t, 1.0);
}

TEST(GeomVec, ProjectionAgreesWithDistance) {
  const Point segs[][2] = {{{0, 0}, {10, 0}}, {{1, 1}, {1, 1}}, {{-3, 2}, {7, 9}}};
  const Point pts[] = {{5, 3}, {-4, 7}, {12, -1}};
  for (const auto& s : segs)
    for (const Point& p : pts)
      EXPECT_EQ(G::dist(p, G::project_point_seg(p, s[0], s[1])), G::dist_point_seg(p, s[0], s[1]));
}
