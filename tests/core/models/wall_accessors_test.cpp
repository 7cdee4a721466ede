/*
 * Checks the geometry a wall derives from its end points, arc rise and end heights, including
 * zero-length walls, distances beyond the ends and tiny sample counts.
 */
#include "models/records.h"

#include <gtest/gtest.h>

namespace M = orvu::models;
using orvu::geom::Point;

TEST(WallGeometry, StraightWalls) {
  M::Wall w{.x1 = 0, .y1 = 0, .x2 = 1000, .y2 = 0};
  EXPECT_EQ(w.p1(), (Point{0, 0}));
  EXPECT_EQ(w.p2(), (Point{1000, 0}));
  EXPECT_EQ(w.length(), 1000.0);
  EXPECT_EQ(w.dir(), (Point{1, 0}));
  EXPECT_EQ(w.normal(), (Point{0, 1}));  // away from the body, which lies towards -y
  EXPECT_EQ(w.point(1500), (Point{1500, 0}));
  EXPECT_EQ(w.point(-100), (Point{-100, 0}));
  EXPECT_EQ(w.sample(), (std::vector<Point>{{0, 0}, {1000, 0}}));
  EXPECT_FALSE(w.arc_geom());
  // The centre line runs half a thickness into the body; w sets no thickness, so 90 comes from the
  // default.
  auto ax = w.axis();
  EXPECT_EQ(ax[0], (Point{0, -90}));
  EXPECT_EQ(ax[1], (Point{1000, -90}));
  w.arc = 0.4;
  EXPECT_FALSE(w.arc_geom());

  // Coinciding ends give a zero direction, not NaN, so every distance maps to the same point.
  M::Wall z{.x1 = 5, .y1 = 5, .x2 = 5, .y2 = 5};
  EXPECT_EQ(z.dir(), (Point{0, 0}));
  EXPECT_EQ(z.normal(2.0).x, 0.0);
  EXPECT_EQ(z.point(300), (Point{5, 5}));
  EXPECT_EQ(z.length(), 0.0);
  EXPECT_EQ(z.top_h(), 3000.0);
}

TEST(WallGeometry, RampTopHeights) {
  M::Wall w{.x1 = 0, .y1 = 0, .x2 = 4000, .y2 = 0, .height = 3000, .h2 = 1000};
  // Halfway, 3000 + (1000 - 3000) * 2000 / 4000 = 2000; beyond the ends the height is clamped,
  // whereas point() extrapolates.
  for (auto [s, h] : std::vector<std::pair<double, double>>{{0, 3000}, {2000, 2000}, {4000, 1000}, {-500, 3000},
                                                            {5000, 1000}})
    EXPECT_EQ(w.top_h(s), h) << s;
  // Zero means no ramp, not a slope down to nothing, which would give 1500 here.
  w.h2 = 0;
  EXPECT_EQ(w.top_h(2000), 3000.0);
  M::Wall tiny{.x1 = 0, .y1 = 0, .x2 = 0.5, .y2 = 0, .height = 3000, .h2 = 1000};
  EXPECT_EQ(tiny.top_h(0.25), 3000.0);
}

TEST(WallGeometry, ArcWallsSampleAlongTheArc) {
  M::Wall w{.x1 = 0, .y1 = 0, .x2 = 2000, .y2 = 0, .arc = 1000};
  ASSERT_TRUE(w.arc_geom());
  // Chord 2000 and rise 1000 give radius (1000² + 1000²) / (2 * 1000) = 1000.
  EXPECT_NEAR(w.length(), 3141.59, 0.01);  // a half circle of radius 1000
  auto pts = w.sample();
  ASSERT_EQ(pts.size(), 16u);
  EXPECT_EQ(pts.front(), w.point(0));
  EXPECT_EQ(w.sample(48).size(), 48u);
  EXPECT_NEAR(orvu::geom::dist(pts.back(), w.p2()), 0.0, 1e-6);
  Point mid = w.point(w.length() / 2);
  EXPECT_NEAR(std::abs(mid.y), 1000.0, 1e-6);
  Point d = w.dir(w.length() / 2), n = w.normal(w.length() / 2);
  EXPECT_NEAR(d.x * n.x + d.y * n.y, 0.0, 1e-12);
  EXPECT_TRUE(w.sample(0).empty());
  EXPECT_EQ(w.sample(1).size(), 1u);
}
