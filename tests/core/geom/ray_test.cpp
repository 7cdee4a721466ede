/*
 * Checks the distance along a ray from an origin to polygon outlines, first against one square,
 * then against outlines too small to have edges, then against lists of polygons. The result counts
 * in multiples of the direction vector, so it is a length only for a unit direction, and no hit is
 * an empty optional.
 */
#include "geom/ray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace G = orvu::geom;
using G::Point;
using G::Ring;

namespace {
const Ring SQUARE{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
}

TEST(GeomRay, AgainstSquare) {
  struct Case {
    const char* name;
    Point o, d;
    std::optional<double> t;
  };
  const Case cases[] = {
      {"inside +x", {5, 5}, {1, 0}, 5.0},
      {"long direction", {5, 5}, {2, 0}, 2.5},
      {"inside north", {5, 5}, {0, -1}, 5.0},
      {"outside facing away", {15, 5}, {1, 0}, std::nullopt},
      {"outside entering", {15, 5}, {-1, 0}, 5.0},
      {"origin on edge", {10, 5}, {1, 0}, 0.0},
      {"edge within slack behind", {10 + 5e-7, 5}, {1, 0}, 0.0},
      {"edge beyond slack behind", {10 + 2e-6, 5}, {1, 0}, std::nullopt},
      {"along a collinear edge", {-5, 0}, {1, 0}, 5.0},
      {"through a corner", {5, -5}, {1, 1}, 5.0},
      {"zero direction", {5, 5}, {0, 0}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Equality is exact, so these cases use directions whose t comes out without rounding; the
    // normalised diagonal below needs a tolerance.
    EXPECT_EQ(G::_ray_poly_t(c.o, c.d, SQUARE), c.t) << c.name;
    EXPECT_EQ(G::ray_exit_dist(c.o, c.d, SQUARE), c.t) << c.name;
  }
  // Direction (1, 1) reaches corner (10, 0) at t = 5; scaled to length one, the same hit is 5 *
  // sqrt(2).
  const auto diag = G::_ray_poly_t({5, -5}, G::norm({1, 1}), SQUARE);
  ASSERT_TRUE(diag);
  EXPECT_NEAR(*diag, 5 * std::sqrt(2.0), 1e-12);
}

TEST(GeomRay, DegenerateOutlines) {
  EXPECT_EQ(G::_ray_poly_t({0, 0}, {1, 0}, {{5, 0}}), std::nullopt);
  EXPECT_EQ(G::_ray_poly_t({0, 0}, {1, 0}, {}), std::nullopt);
  EXPECT_EQ(G::ray_hit_dist({0, 0}, {1, 0}, {}), std::nullopt);
}

TEST(GeomRay, HitDistTakesNearestPolygon) {
  const Ring far{{50, -5}, {60, -5}, {60, 5}, {50, 5}};
  const Ring near{{20, -5}, {30, -5}, {30, 5}, {20, 5}};
  const Ring behind{{-30, -5}, {-20, -5}, {-20, 5}, {-30, 5}};
  // The farther polygon comes first, so returning the first hit would give 50.
  EXPECT_EQ(G::ray_hit_dist({0, 0}, {1, 0}, {far, near}), 20.0);
  EXPECT_EQ(G::ray_hit_dist({0, 0}, {1, 0}, {behind, far}), 50.0);
  EXPECT_EQ(G::ray_hit_dist({0, 0}, {0, 1}, {far, near, behind}), std::nullopt);
}
