#include "geom/wall_arc.h"

#include "geom/polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace G = orvu::geom;
using G::Point;

namespace {

const Point A{0, 0};
const Point B{1000, 0};
constexpr double PI = std::numbers::pi;

void expect_pt(const Point& got, const Point& want, double tol = 1e-3) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}

}  // namespace

TEST(WallArc, GeometryBelowHalfCircle) {
  const auto g = G::arc_geometry(A, B, 200);
  ASSERT_TRUE(g);
  EXPECT_NEAR(g->cx, 500, 1e-9);
  EXPECT_NEAR(g->cy, -525, 1e-9);
  EXPECT_NEAR(g->r, 725, 1e-9);
  EXPECT_NEAR(g->a1, 2.331809, 1e-6);
  EXPECT_NEAR(g->sweep, -1.522026, 1e-6);
  const double L = G::arc_length(A, B, 200);
  EXPECT_NEAR(L, 1103.468, 1e-3);
  expect_pt(G::arc_point(A, B, 200, L / 2), {500, 200});
  expect_pt(G::arc_dir(A, B, 200), {0.724138, 0.689655}, 1e-6);
  expect_pt(G::arc_dir(A, B, 200, L), {0.724138, -0.689655}, 1e-6);
  const auto out = G::arc_out_ends(A, B, 200, 240);
  expect_pt(out[0], {165.517, -173.793});
  expect_pt(out[1], {834.483, -173.793});
  EXPECT_NEAR(G::dist(out[0], {500, -525}), 485, 1e-9);

  const auto n = G::arc_geometry(A, B, -200);
  ASSERT_TRUE(n);
  EXPECT_NEAR(n->cy, 525, 1e-9);
  EXPECT_NEAR(n->sweep, 1.522026, 1e-6);
  expect_pt(G::arc_point(A, B, -200, G::arc_length(A, B, -200) / 2), {500, -200});
  const auto nout = G::arc_out_ends(A, B, -200, 240);
  expect_pt(nout[0], {-165.517, -173.793});
  expect_pt(nout[1], {1165.517, -173.793});
  EXPECT_NEAR(G::dist(nout[1], {500, 525}), 965, 1e-9);
}

TEST(WallArc, StraightAnswers) {
  EXPECT_FALSE(G::arc_geometry(A, B, 0.4));
  EXPECT_FALSE(G::arc_geometry(A, B, std::nan("")));
  EXPECT_DOUBLE_EQ(G::arc_length(A, B, 0.4), 1000);
  const auto g = G::arc_geometry(A, B, 0.5);
  ASSERT_TRUE(g);
  EXPECT_NEAR(g->r, 250000.25, 1e-6);

  // Clamped on an arc, not on a straight wall.
  expect_pt(G::arc_point(A, B, 200, -100), A, 1e-9);
  expect_pt(G::arc_point(A, B, 200, 5000), B, 1e-9);
  EXPECT_EQ(G::arc_point(A, B, 0, -100), (Point{-100, 0}));
  EXPECT_EQ(G::arc_point(A, B, 0, 1500), (Point{1500, 0}));
  EXPECT_EQ(G::arc_dir(A, B, 0, 700), (Point{1, 0}));

  // A zero chord has no geometry whatever the bulge.
  for (double bulge : {0.0, 300.0, -300.0}) {
    EXPECT_FALSE(G::arc_geometry({5, 5}, {5, 5}, bulge));
    EXPECT_EQ(G::arc_length({5, 5}, {5, 5}, bulge), 0.0);
    EXPECT_EQ(G::arc_point({5, 5}, {5, 5}, bulge, 40), (Point{5, 5}));
    EXPECT_EQ(G::arc_dir({5, 5}, {5, 5}, bulge), (Point{0, 0}));
  }
}

TEST(WallArc, DistPointArc) {
  struct Case {
    Point p;
    double bulge, s, d;
  };
  const Case cases[] = {
      {{500, 0}, 200, 551.734, 200},
      {{-200, 0}, 200, 0, 200},
      {{1200, 0}, 200, 1103.468, 200},
      {{500, -525}, 200, 1103.468, 725},  // the centre itself counts as angle 0, past the end
      {{300, 50}, 0, 0.3, 50},     // straight: a fraction of the chord
  };
  for (const Case& c : cases) {
    const auto r = G::dist_point_arc(c.p, A, B, c.bulge);
    EXPECT_NEAR(r.s, c.s, 1e-3) << c.p.x << "," << c.p.y;
    EXPECT_NEAR(r.distance, c.d, 1e-3) << c.p.x << "," << c.p.y;
  }
}

TEST(WallArc, StripPolygon) {
  const auto poly = G::arc_strip_poly(A, B, 200, 240);
  ASSERT_EQ(poly.size(), 20u);
  expect_pt(poly[0], A, 1e-9);
  expect_pt(poly[9], B, 1e-9);
  expect_pt(poly[10], {834.483, -173.793});
  expect_pt(poly[19], {165.517, -173.793});
  // Same point order as a straight band: negative signed area.
  EXPECT_LT(G::polygon_area(poly), 0.0);
  expect_pt(G::arc_strip_poly(A, B, 200, 240, 10)[0], {-6.897, 7.241});

  const auto flat = G::arc_strip_poly(A, B, 0.3, 240, 10);
  const G::Ring want{{0, 10}, {1000, 10}, {1000, -250}, {0, -250}};
  ASSERT_EQ(flat.size(), 4u);
  for (int i = 0; i < 4; ++i) expect_pt(flat[i], want[i], 1e-9);

  // Segment count: 8 for short arcs, 64 at most for long ones.
  EXPECT_EQ(G::arc_strip_poly(A, {100, 0}, 20, 100).size(), 18u);
  EXPECT_EQ(G::arc_strip_poly(A, {20000, 0}, 4000, 100).size(), 130u);
}

// A bulge of half the chord or more still runs through its apex, on the bulge's own side.
TEST(WallArc, HalfCircleAndBeyondFollowTheApex) {
  for (double sign : {1.0, -1.0}) {
    SCOPED_TRACE(sign);
    // Half circle: radius 500 about the chord's middle.
    const auto h = G::arc_geometry(A, B, 500 * sign);
    ASSERT_TRUE(h);
    EXPECT_NEAR(h->r, 500, 1e-9);
    EXPECT_NEAR(h->sweep, -sign * PI, 1e-9);
    const double hl = G::arc_length(A, B, 500 * sign);
    EXPECT_NEAR(hl, 500 * PI, 1e-6);
    expect_pt(G::arc_point(A, B, 500 * sign, hl / 2), {500, 500 * sign}, 1e-6);
    expect_pt(G::arc_point(A, B, 500 * sign, hl), B, 1e-6);
    // The body of a positive bulge lies inside the circle (out face radius r - t).
    const auto he = G::arc_out_ends(A, B, 500 * sign, 100);
    expect_pt(he[0], {sign > 0 ? 100.0 : -100.0, 0}, 1e-6);

    // Deeper than a half circle: bulge 700 on a chord of 1000.
    const double bulge = 700 * sign;
    const auto g = G::arc_geometry(A, B, bulge);
    ASSERT_TRUE(g);
    const double r = (700.0 * 700 + 500.0 * 500) / 1400;
    EXPECT_NEAR(g->r, r, 1e-9);
    EXPECT_GT(std::abs(g->sweep), PI);
    EXPECT_LT(g->sweep * sign, 0.0);
    const double L = G::arc_length(A, B, bulge);
    EXPECT_NEAR(L, r * 2 * std::atan2(500, r - 700), 1e-6);
    expect_pt(G::arc_point(A, B, bulge, L / 2), {500, bulge}, 1e-6);
    expect_pt(G::arc_point(A, B, bulge, L), B, 1e-6);
    // Every point of the reference curve lies on the apex side of the chord or on it.
    for (int i = 1; i < 20; ++i) EXPECT_GT(G::arc_point(A, B, bulge, L * i / 20).y * sign, 0.0);
    // Travel starts away from the chord, toward the apex side; the chord's far side is never used.
    EXPECT_LT(G::arc_dir(A, B, bulge).x, 0.0);

    // Points on the arc beyond the half-way turn are found where they are.
    for (double f : {0.1, 0.5, 0.8, 0.95}) {
      const Point q = G::arc_point(A, B, bulge, L * f);
      const auto hit = G::dist_point_arc(q, A, B, bulge);
      EXPECT_NEAR(hit.s, L * f, 1e-6) << f;
      EXPECT_NEAR(hit.distance, 0.0, 1e-6) << f;
    }
    // A point in the gap below the chord goes to the nearer end.
    const auto below_start = G::dist_point_arc({400, -sign * 300}, A, B, bulge);
    EXPECT_NEAR(below_start.s, 0.0, 1e-9);
    const auto below_end = G::dist_point_arc({600, -sign * 300}, A, B, bulge);
    EXPECT_NEAR(below_end.s, L, 1e-9);

    // The band follows the same arc: the out face lies inside the circle for a positive bulge,
    // outside for a negative one, and the band's area is that of the ring sector (less the
    // chords' shortfall, under 2 % at 16 segments).
    const auto band = G::arc_strip_poly(A, B, bulge, 100);
    const double mid_r = sign > 0 ? r - 50 : r + 50;
    const double sector = mid_r * std::abs(g->sweep) * 100;
    EXPECT_LT(std::abs(G::polygon_area(band)), sector);
    EXPECT_GT(std::abs(G::polygon_area(band)), 0.98 * sector);
    EXPECT_EQ(band.size(), static_cast<size_t>(2 * (std::floor(L / 120) + 1)));
  }
}
