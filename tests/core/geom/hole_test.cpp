/*
 * Pins the corner points that hole_outline gives for each shape name, with their order and
 * starting point. Sizes are full extents about the centre; turning comes before the shift to the
 * given position.
 */
#include "geom/hole.h"

#include "geom/polygon.h"

#include <gtest/gtest.h>

#include "support/geom_expect.h"

#include <cmath>

namespace G = orvu::geom;
using G::Point;
using G::Ring;

namespace {

using orvu::testing::expect_ring;

// Half the size, 300, times sin 60°: the offset of the triangle's and hexagon's slanted corners.
const double H = 300 * std::sqrt(3.0) / 2;  // 259.8076...

}  // namespace

TEST(GeomHole, Shapes) {
  const Ring circle = G::hole_outline("circle", 600, 400);
  ASSERT_EQ(circle.size(), 36u);
  EXPECT_EQ(circle[0], (Point{300, 0}));
  EXPECT_NEAR(circle[9].x, 0, 1e-9);
  EXPECT_NEAR(circle[9].y, 200, 1e-9);
  EXPECT_NEAR(circle[18].x, -300, 1e-9);
  EXPECT_NEAR(circle[27].y, -200, 1e-9);
  EXPECT_GT(G::polygon_area(circle), 0);

  // A square takes its side from the first size, so 900 has no effect.
  EXPECT_EQ(G::hole_outline("square", 500, 900), (Ring{{-250, -250}, {250, -250}, {250, 250}, {-250, 250}}));
  expect_ring(G::hole_outline("triangle", 600, 1), {{0, -300}, {H, 150}, {-H, 150}});
  expect_ring(G::hole_outline("hexagon", 600, 1),
                   {{300, 0}, {150, H}, {-150, H}, {-300, 0}, {-150, -H}, {150, -H}});
  for (const char* shape : {"triangle", "hexagon"})
    EXPECT_GT(G::polygon_area(G::hole_outline(shape, 600, 1)), 0);
}

TEST(GeomHole, RectTurnedAndPlaced) {
  // Unknown names, "Circle" with its capital included, give a rectangle. Corner (-400, -200)
  // turned by 90 degrees is (200, -400), then (300, -200) after the shift.
  for (const char* shape : {"rect", "anything", "Circle"})
    expect_ring(G::hole_outline(shape, 800, 400, 90, 100, 200),
                     {{300, -200}, {300, 600}, {-100, 600}, {-100, -200}});
}

TEST(GeomHole, SizesBelowOneMillimetre) {
  EXPECT_EQ(G::hole_outline("square", 0, 5), (Ring{{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}));
  EXPECT_EQ(G::hole_outline("square", -20, 5), G::hole_outline("square", 0, 5));
  EXPECT_EQ(G::hole_outline("rect", 40, 0), (Ring{{-20, -0.5}, {20, -0.5}, {20, 0.5}, {-20, 0.5}}));
  // NaN counts as 1 mm, like a size below it.
  EXPECT_EQ(G::hole_outline("rect", std::nan(""), 2), (Ring{{-0.5, -1}, {0.5, -1}, {0.5, 1}, {-0.5, 1}}));
}

TEST(GeomHole, CircleSegmentCount) {
  EXPECT_TRUE(G::hole_outline("circle", 600, 400, 0, 0, 0, 0).empty());
  EXPECT_TRUE(G::hole_outline("circle", 600, 400, 0, 0, 0, -3).empty());
  // A single segment leaves the point at angle 0: 5 + 300 = 305.
  EXPECT_EQ(G::hole_outline("circle", 600, 400, 0, 5, 7, 1), (Ring{{305, 7}}));
}
