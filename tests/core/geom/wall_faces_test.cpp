#include "geom/wall_faces.h"

#include "base/errors.h"

#include <gtest/gtest.h>

#include "support/geom_expect.h"

#include <cmath>

namespace G = orvu::geom;
using G::Point;
using G::Ring;

namespace {

using orvu::testing::expect_ring;

}  // namespace

TEST(WallFaces, OutNormalSideAndStrip) {
  EXPECT_EQ(G::wall_out_normal({0, 0}, {1000, 0}), (Point{0, -1}));
  EXPECT_EQ(G::wall_out_normal({0, 0}, {0, 1000}), (Point{1, 0}));
  // Drawn the other way, the body lies on the other side of the same line.
  EXPECT_EQ(G::wall_out_normal({1000, 0}, {0, 0}), (Point{0, 1}));
  EXPECT_EQ(G::wall_out_normal({5, 5}, {5, 5}), (Point{0, 0}));

  expect_ring(G::wall_strip({0, 0}, {1000, 0}, 200, 10), {{0, 10}, {1000, 10}, {1000, -210}, {0, -210}});
  const Ring plain = G::wall_strip({0, 0}, {1000, 0}, 200);
  expect_ring(plain, {{0, 0}, {1000, 0}, {1000, -200}, {0, -200}});
  EXPECT_DOUBLE_EQ(G::polygon_area(plain), -1000.0 * 200.0);
  // A slanted wall keeps the signed area -length * (t + 2 pad).
  EXPECT_NEAR(G::polygon_area(G::wall_strip({10, 20}, {310, 420}, 120, 5)), -500.0 * 130.0, 1e-6);
  // Zero length: no error, the band collapses onto its ends.
  expect_ring(G::wall_strip({3, 4}, {3, 4}, 200), {{3, 4}, {3, 4}, {3, 4}, {3, 4}});
}

TEST(WallFaces, Axis) {
  const auto ax = G::wall_axis({0, 0}, {1000, 0}, 200);
  EXPECT_EQ(ax[0], (Point{0, -100}));
  EXPECT_EQ(ax[1], (Point{1000, -100}));
  const auto z = G::wall_axis({7, 8}, {7, 8}, 200);
  EXPECT_EQ(z[0], (Point{7, 8}));
  EXPECT_EQ(z[1], (Point{7, 8}));
}

TEST(WallFaces, PointInConvexWithTolerance) {
  const Ring sq{{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  const Ring cw(sq.rbegin(), sq.rend());
  struct Case {
    Point p;
    bool inside;
  };
  const Case cases[] = {
      {{50, 50}, true}, {{100.4, 50}, true}, {{100.6, 50}, false}, {{150, 0}, false}, {{-0.4, -0.4}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(G::pt_in_convex(sq, c.p), c.inside) << c.p.x << "," << c.p.y;
    EXPECT_EQ(G::pt_in_convex(cw, c.p), c.inside) << c.p.x << "," << c.p.y;
  }
  EXPECT_FALSE(G::pt_in_convex(sq, {101.5, 50}, 1.0));
  EXPECT_TRUE(G::pt_in_convex(sq, {101.5, 50}, 2.0));
  EXPECT_TRUE(G::pt_in_convex({}, {1e6, -1e6}));
  EXPECT_TRUE(G::pt_in_convex({{5, 5}}, {1e6, -1e6}));
}

TEST(WallFaces, BboxAndLineCrossing) {
  EXPECT_EQ(G::poly_bbox({{3, 4}}), (G::Bbox{3, 4, 3, 4}));
  EXPECT_EQ(G::poly_bbox({{3, 4}, {-1, 9}, {2, -5}}), (G::Bbox{-1, -5, 3, 9}));
  EXPECT_THROW(G::poly_bbox({}), orvu::ValueError);

  const auto x = G::line_isect({0, 0}, {1, 0}, {5, 5}, {0, 1});
  ASSERT_TRUE(x);
  EXPECT_EQ(*x, (Point{5, 0}));
  // Not limited to the segments: crossing beyond both starting points.
  const auto y = G::line_isect({0, 0}, {1, 1}, {10, 0}, {0, 3});
  ASSERT_TRUE(y);
  EXPECT_EQ(*y, (Point{10, 10}));
  EXPECT_FALSE(G::line_isect({0, 0}, {1, 0}, {0, 5}, {2, 0}));
  // The threshold is absolute on the directions as passed: tiny perpendicular ones count as parallel.
  EXPECT_FALSE(G::line_isect({0, 0}, {1e-7, 0}, {5, 5}, {0, 1e-7}));
}
