/*
 * Checks rotated rectangles, winding order, projection onto an axis, and two overlap tests that
 * differ on purpose. poly_overlap counts mere contact and follows the real outline, while
 * poly_overlap_area compares projections and needs more overlap than a given allowance.
 */
#include "geom/rect.h"

#include <gtest/gtest.h>

#include "support/geom_expect.h"

namespace G = orvu::geom;
using G::Point;
using G::Ring;

namespace {

Ring box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

using orvu::testing::expect_ring;

const Ring L_SHAPE{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};

}  // namespace

TEST(GeomRect, Corners) {
  EXPECT_EQ(G::rect_corners(0, 0, 0, 2, 4), (Ring{{-1, -2}, {1, -2}, {1, 2}, {-1, 2}}));
  // Turning by 90 degrees maps the offset (-1, -2) to (2, -1), so the first corner lands at (12,
  // 19).
  expect_ring(G::rect_corners(10, 20, 90, 2, 4), {{12, 19}, {12, 21}, {8, 21}, {8, 19}});
}

TEST(GeomRect, CcwPoly) {
  const Ring corners = G::rect_corners(3, 4, 30, 20, 10);
  EXPECT_EQ(G::ccw_poly(corners), corners);
  EXPECT_EQ(G::ccw_poly(Ring(corners.rbegin(), corners.rend())), corners);
  // The wrong winding is mended by reversing the whole list, so the former last point becomes the
  // first.
  EXPECT_EQ(G::ccw_poly({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), (Ring{{1, 0}, {1, 1}, {0, 1}, {0, 0}}));
  EXPECT_EQ(G::ccw_poly({}), Ring{});
}

TEST(GeomRect, ProjAxis) {
  // The axis is used at its given length: x = 10 projected on (2, 0) gives 20, not 10.
  const auto [lo, hi] = G::_proj_axis(box(0, 0, 10, 10), 2, 0);
  EXPECT_EQ(lo, 0.0);
  EXPECT_EQ(hi, 20.0);
}

TEST(GeomRect, PolyOverlapCountsContact) {
  const Ring s = box(0, 0, 10, 10);
  EXPECT_TRUE(G::poly_overlap(s, box(10, 0, 20, 10)));
  EXPECT_FALSE(G::poly_overlap(s, box(11, 0, 21, 10)));
  EXPECT_TRUE(G::poly_overlap(box(-50, -50, 50, 50), box(-5, -5, 5, 5)));
  EXPECT_TRUE(G::poly_overlap(box(-5, -5, 5, 5), box(-50, -50, 50, 50)));
  // A plus sign: no vertex inside the other, only the edge test finds it.
  EXPECT_TRUE(G::poly_overlap(box(-10, -1, 10, 1), box(-1, -10, 1, 10)));
  EXPECT_FALSE(G::poly_overlap(s, {}));
  EXPECT_FALSE(G::poly_overlap({}, s));
}

// The overlap must exceed the allowance strictly: a depth of 1 fails against 1.0 and a depth of 2
// passes. A gap acts as negative depth, so a gap of 0.5 still hits at -1.0 and one of 1.5 does
// not.
TEST(GeomRect, PolyOverlapAreaAllowance) {
  const Ring s = box(0, 0, 10, 10);
  struct Case {
    const char* name;
    Ring other;
    double min_overlap;
    bool hit;
  };
  const Case cases[] = {
      {"overlap equal to allowance", box(9, 0, 19, 10), 1.0, false},
      {"overlap beyond allowance", box(8, 0, 18, 10), 1.0, true},
      {"shared edge, default", box(10, 0, 20, 10), 0.05, false},
      {"shared edge, zero allowance", box(10, 0, 20, 10), 0.0, false},
      {"gap within negative allowance", box(10.5, 0, 20.5, 10), -1.0, true},
      {"gap beyond negative allowance", box(11.5, 0, 21.5, 10), -1.0, false},
      {"reversed orientation", Ring{{18, 10}, {18, 0}, {8, 0}, {8, 10}}, 1.0, true},
      {"empty", Ring{}, 0.05, false},
  };
  for (const auto& c : cases) EXPECT_EQ(G::poly_overlap_area(s, c.other, c.min_overlap), c.hit) << c.name;
  EXPECT_FALSE(G::poly_overlap_area({}, s));
}

// The repeated point adds an edge of zero length, which has no direction and must not change the
// answer.
TEST(GeomRect, PolyOverlapAreaRepeatedClosingPoint) {
  const Ring open = box(0, 0, 10, 10);
  Ring closed = open;
  closed.push_back(open.front());
  for (const Ring& other : {box(9, 0, 19, 10), box(8, 0, 18, 10), box(5, 5, 7, 7)})
    for (double allowance : {0.05, 1.0})
      EXPECT_EQ(G::poly_overlap_area(closed, other, allowance), G::poly_overlap_area(open, other, allowance));
}

// The L's edges give only the x and y axes, and its projections cover 0 to 20 on both, so the box
// at 12 to 18 counts as a hit although it lies in the empty notch.
TEST(GeomRect, NotchOfNonConvexOutline) {
  const Ring in_notch = box(12, 12, 18, 18);
  EXPECT_TRUE(G::poly_overlap_area(L_SHAPE, in_notch));
  EXPECT_FALSE(G::poly_overlap(L_SHAPE, in_notch));
}

// With no edges there is no axis that could separate the points, so they count as overlapping at
// any distance.
TEST(GeomRect, SinglePointsGiveNoAxis) { EXPECT_TRUE(G::poly_overlap_area({{0, 0}}, {{500, 500}})); }
