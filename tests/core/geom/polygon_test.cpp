/*
 * Checks the area, centroid, bounds, outline distance and inside test of rings given as corner
 * lists. Area is signed, positive for the order of SQUARE, and the closing side is implied, so
 * repeating the first corner changes neither area nor centroid while the area is not zero. An
 * empty ring gives plain answers where one exists and throws ValueError where none does.
 */
#include "geom/polygon.h"

#include "base/errors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace G = orvu::geom;
using G::Point;
using G::Ring;

namespace {
const Ring SQUARE{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
const double INF = std::numeric_limits<double>::infinity();
}  // namespace

TEST(GeomPolygon, AreaAndCentroid) {
  struct Case {
    Ring ring;
    double area;
    Point centroid;
  };
  // With zero area the centroid falls back to the mean of the corners, and a repeated corner
  // counts again: (0 + 10 + 20 + 0) / 4 = 7.5.
  const Case cases[] = {
      {SQUARE, 100.0, {5.0, 5.0}},
      {{{0, 10}, {10, 10}, {10, 0}, {0, 0}}, -100.0, {5.0, 5.0}},
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, 100.0, {5.0, 5.0}},
      {{{0, 0}, {30, 0}, {0, 30}}, 450.0, {10.0, 10.0}},
      {{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}}, 300.0, {25.0 / 3, 25.0 / 3}},
      {{{0, 0}, {10, 0}, {20, 0}}, 0.0, {10.0, 0.0}},
      {{{0, 0}, {10, 0}, {20, 0}, {0, 0}}, 0.0, {7.5, 0.0}},
      {{{0, 0}, {10, 4}}, 0.0, {5.0, 2.0}},
      {{{3, 4}}, 0.0, {3.0, 4.0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(G::polygon_area(c.ring), c.area);
    const Point p = G::polygon_centroid(c.ring);
    EXPECT_NEAR(p.x, c.centroid.x, 1e-12);
    EXPECT_NEAR(p.y, c.centroid.y, 1e-12);
  }
}

TEST(GeomPolygon, EmptyRing) {
  const Ring empty;
  EXPECT_EQ(G::polygon_area(empty), 0.0);
  EXPECT_FALSE(G::point_in_poly({0, 0}, empty));
  EXPECT_EQ(G::dist_point_poly({0, 0}, empty), INF);
  EXPECT_THROW(G::polygon_centroid(empty), orvu::ValueError);
  EXPECT_THROW(G::polygon_bbox(empty), orvu::ValueError);
  EXPECT_THROW(G::polygon_min_x(empty), orvu::ValueError);
  EXPECT_THROW(G::polygon_min_y(empty), orvu::ValueError);
}

TEST(GeomPolygon, BboxAndLeastCoordinates) {
  const Ring r{{5, -1}, {-2, 8}, {9, 3}};
  EXPECT_EQ(G::polygon_bbox(r), (G::Bbox{-2, -1, 9, 8}));
  EXPECT_EQ(G::polygon_min_x(r), -2.0);
  EXPECT_EQ(G::polygon_min_y(r), -1.0);
  EXPECT_EQ(G::polygon_bbox({{3, 4}}), (G::Bbox{3, 4, 3, 4}));
}

TEST(GeomPolygon, DistanceToOutline) {
  EXPECT_EQ(G::dist_point_poly({5, 5}, SQUARE), 5.0);
  // The nearest point is the corner (10, 10), 3 and 4 away, so the distance is 5.
  EXPECT_EQ(G::dist_point_poly({13, 14}, SQUARE), 5.0);
  // A single point has no side to measure to, even though it lies 5 away.
  EXPECT_EQ(G::dist_point_poly({0, 0}, {{3, 4}}), INF);
  EXPECT_EQ(G::dist_point_poly({5, 5}, {{0, 0}, {10, 4}}), G::dist_point_seg({5, 5}, {0, 0}, {10, 4}));
}

TEST(GeomPolygon, InsideTestOnSquareBoundary) {
  struct Case {
    Point p;
    bool inside;
  };
  // The left and lower sides belong to the square, the right and upper ones do not, so squares
  // laid side by side never both claim a point.
  const Case cases[] = {{{5, 5}, true},   {{0, 5}, true},  {{10, 5}, false}, {{5, 0}, true},
                        {{5, 10}, false}, {{0, 0}, true},  {{10, 0}, false}, {{10, 10}, false},
                        {{0, 10}, false}, {{11, 5}, false}};
  for (const auto& c : cases) EXPECT_EQ(G::point_in_poly(c.p, SQUARE), c.inside) << c.p.x << "," << c.p.y;
  EXPECT_FALSE(G::point_in_poly({3, 4}, {{3, 4}}));
}

TEST(GeomPolygon, FigureEightIsEvenOdd) {
  const Ring eight{{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  // The two lobes run in opposite directions, and their areas of 25 cancel.
  EXPECT_EQ(G::polygon_area(eight), 0.0);
  EXPECT_TRUE(G::point_in_poly({2, 5}, eight));
  EXPECT_TRUE(G::point_in_poly({8, 5}, eight));
  EXPECT_FALSE(G::point_in_poly({5, 2}, eight));
  EXPECT_FALSE(G::point_in_poly({5, 8}, eight));
}
