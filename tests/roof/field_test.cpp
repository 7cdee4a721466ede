/*
 * Checks the height field of a roof: for a plan point it finds the edge that governs it, the
 * distance from that edge and the height this gives. The constructor sorts the outline's edges
 * into long and end ones, picks those that carry a slope and works out dmax, the greatest
 * distance; height, ridge and profile all rest on these. The tests follow that path, from edge
 * sorting through distances to heights, and finish with concave outlines. Expected heights are an
 * eave of 3000 plus distance times the tangent of the pitch.
 */
#include "roof/field.h"

#include "base/errors.h"
#include "geom/polygon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace RF = orvu::roof;
using orvu::Value;
using RF::Point;
using RF::Ring;

namespace {

// Edges are numbered by their first point: 0 is y = 0, 1 is x = 10000, 2 is y = 6000 and 3 is x =
// 0. The index lists below use these numbers.
const Ring R{{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}};
const double T30 = std::tan(30.0 * std::numbers::pi / 180.0);

// Values in extra overwrite the defaults, so a test can also replace the pitch of 30.
RF::Field field(const char* kind, Value extra = Value::object(), const Ring& ring = R) {
  Value p{{"kind", kind}, {"pitch", 30.0}};
  for (const auto& [k, v] : extra.items()) p[k] = v;
  return RF::Field(ring, p, 3000.0);
}

}  // namespace

TEST(RoofField, EdgesByKindAndRidge) {
  const RF::Field hip = field("hip");
  EXPECT_EQ(hip.u, (Point{1, 0}));
  EXPECT_EQ(hip.v, (Point{-0.0, 1}));
  EXPECT_EQ(hip.long_ix, (std::vector<int>{0, 2}));
  EXPECT_EQ(hip.end_ix, (std::vector<int>{1, 3}));
  EXPECT_EQ(hip.w_ix, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(hip.esc, (std::vector<double>{1, 1, 1, 1}));
  // dmax falls a little short of the true half depth: 3000 less 6000 / 96 = 62.5. The gable turned
  // by 90 shows the same fraction, 5000 less 10000 / 96.
  EXPECT_DOUBLE_EQ(hip.dmax, 2937.5);

  const RF::Field turned = field("hip", {{"ridge_dir", "90"}});
  EXPECT_EQ(turned.long_ix, (std::vector<int>{1, 3}));
  EXPECT_EQ(turned.end_ix, (std::vector<int>{0, 2}));

  // (kind, ridge_dir, w_ix, dmax)
  struct Case {
    const char* kind;
    const char* dir;
    std::vector<int> w_ix;
    double dmax;
  };
  const Case cases[] = {{"gable", "auto", {0, 2}, 2937.5},       {"gable", "90", {1, 3}, 4895.833333333333},
                        {"half_hip", "auto", {0, 1, 2, 3}, 2937.5}, {"half_hip", "90", {0, 1, 2, 3}, 4817.5},
                        {"flat", "auto", {0, 1, 2, 3}, 9895.833333333334}, {"shed", "90", {0, 1, 2, 3}, 5937.5}};
  for (const Case& c : cases) {
    const RF::Field f = field(c.kind, {{"ridge_dir", c.dir}});
    EXPECT_EQ(f.w_ix, c.w_ix) << c.kind << c.dir;
    EXPECT_NEAR(f.dmax, c.dmax, 1e-6) << c.kind << c.dir;
  }
  const double st = 1.0 + (5.0 - 1.0) * 0.16;  // 1.64
  // s_len steepens the end slopes only. They are edges 1 and 3 here, and 0 and 2 once the ridge is
  // turned.
  EXPECT_EQ(field("half_hip", {{"s_len", 5}}).esc, (std::vector<double>{1.0, st, 1.0, st}));
  EXPECT_EQ(field("half_hip", {{"ridge_dir", "90"}}).esc, (std::vector<double>{st, 1.0, st, 1.0}));
  EXPECT_EQ(field("hip", {{"s_len", 1}}).s_steep, 1.0);
  EXPECT_EQ(field("hip", {{"s_len", 11}}).s_steep, 2.6);
  // A flat roof measures its distance along the ridge direction, x by default and y at 90, not
  // from the nearest edge.
  EXPECT_EQ(field("flat")._d({1234, 99}), 1234.0);
  EXPECT_EQ(field("flat", {{"ridge_dir", "90"}})._d({1234, 99}), 99.0);

  for (const Value& dir : {Value(90), Value(" 90 ")}) EXPECT_EQ(field("hip", {{"ridge_dir", dir}}).u, (Point{0, 1}));
  // The direction must read as 90 after trimming; "90.0" does not match and leaves the automatic
  // direction along x.
  EXPECT_EQ(field("hip", {{"ridge_dir", "90.0"}}).u, (Point{1, 0}));
  // An edge at exactly 60 degrees from the ridge runs with it.
  const RF::Field skew = field("hip", Value::object(), {{0, 0}, {10000, 0}, {10500, 500 * std::sqrt(3.0)}, {0, 1000}});
  EXPECT_EQ(skew.long_ix.size() + skew.end_ix.size(), 4u);
  // Missing or zero values take their defaults.
  const RF::Field zeros = field("hip", {{"s_len", 0}, {"flare_len", 0}, {"profile", 0}});
  // A zero s_len stands for the default 5, giving 1 + 4 x 0.16 = 1.64.
  EXPECT_DOUBLE_EQ(zeros.s_steep, 1.64);
  EXPECT_EQ(zeros.flare_len, 1200.0);
  EXPECT_EQ(zeros.profile, 1.0);
  // On a 9 mm sliver dmax is 1.0 and not near the half width of 4.5, so it stays above zero.
  EXPECT_EQ(field("hip", Value::object(), {{0, 0}, {9, 0}, {9, 5000}, {0, 5000}}).dmax, 1.0);
  EXPECT_THROW(field("hip", Value::object(), {{0, 0}, {1, 1}}), orvu::ValueError);
  // Bad numbers are refused while the field is built, not at the first height asked of it.
  EXPECT_THROW(field("hip", {{"flare", "lots"}}), orvu::ValueError);
}

TEST(RoofField, BandsAndGoverningEdges) {
  const RF::Field f = field("hip");
  const RF::EdgePlane& e0 = f.E[0];
  // An edge's band reaches 1 mm beyond its ends and 1 mm behind its line. Inside that margin a
  // point behind the line counts as distance 0; beyond it there is no value.
  EXPECT_EQ(f._plane_d({-1.0, 100}, e0), 100.0);
  EXPECT_FALSE(f._plane_d({-1.5, 100}, e0));
  EXPECT_EQ(f._plane_d({5000, -0.5}, e0), 0.0);
  EXPECT_FALSE(f._plane_d({5000, -1.5}, e0));
  // No band covers this point outside the corner, so the distance falls back to the straight line
  // to the outline, the root of 500² + 500².
  EXPECT_NEAR(f._d_sel({-500, -500}, {0, 1, 2, 3}), 707.1067811865476, 1e-9);
  EXPECT_EQ(f._best_in({-500, -500}, {0, 1, 2, 3}), -1);
  // The point is 1000 from both edge 0 and edge 1. The first in the list wins, so the order of the
  // indices decides ties.
  EXPECT_EQ(f._best_in({9000, 1000}, {0, 1, 2, 3}), 0);
  EXPECT_EQ(f._best_in({9000, 1000}, {1, 0}), 1);
  EXPECT_EQ(f.nearest_edge({9000, 1000}), 0);
  EXPECT_EQ(f.nearest_edge({9000, 1000}, std::vector<int>{}), 0);
  EXPECT_EQ(f.nearest_edge({-500, -500}), 0);
  // With edges 1 and 2 to choose from, edge 2 is nearer: about 6519 against 10512.
  EXPECT_EQ(f.nearest_edge({-500, -500}, std::vector<int>{1, 2}), 2);
}

TEST(RoofField, HeightProfiles) {
  const RF::Field hip = field("hip");
  EXPECT_NEAR(hip.z({5000, 3000}), 4732.05, 0.005);
  // The ridge is worked out from dmax and not from the highest point: 3000 + 2937.5 x 0.57735 =
  // 4695.97, some 36 below the surface at the centre.
  EXPECT_NEAR(hip.ridge_z(), 4695.97, 0.005);
  EXPECT_NEAR(hip.z({5000, 1000}), 3577.35, 0.005);

  const RF::Field m = field("mansard", {{"mansard", {1500.0, 0.42}}});
  // The first 1500 mm climb at the full pitch, 866.03, and the other 1500 at 0.42 of it, 363.73,
  // together 1229.76 above the eave.
  EXPECT_NEAR(m.z({5000, 3000}), 4229.76, 0.005);
  EXPECT_NEAR(m.z({5000, 1000}), 3577.35, 0.005);
  EXPECT_NEAR(m.ridge_z(), 4214.60, 0.005);
  // A pair that is incomplete, not a list, or has its break at 1 mm or less is ignored, which
  // leaves a single straight slope.
  for (const Value& odd : {Value{1500.0}, Value("x"), Value{1.0, 0.5}, Value{0, 0.5}})
    EXPECT_NEAR(field("mansard", {{"mansard", odd}}).z({5000, 3000}), 4732.05, 0.005) << odd.dump();

  const RF::Field curved = field("hip", {{"profile", 1.35}});
  // The curve keeps the height at dmax and sags below it: at half way 0.5 to the power 1.35 =
  // 0.392 of 1695.97 gives 665.31. Past dmax it stays level.
  EXPECT_NEAR(curved._G(curved.dmax), T30 * 2937.5, 1e-9);
  EXPECT_NEAR(curved._G(curved.dmax / 2), 665.31, 0.005);
  EXPECT_NEAR(curved._G(3000), 1695.97, 0.005);
  // An exponent this close to 1 is taken as straight, and the straight slope goes on climbing past
  // dmax.
  EXPECT_NEAR(field("hip", {{"profile", 1.0000005}})._G(3000), 1732.05, 0.005);

  const RF::Field fl = field("hip", {{"flare", 520}, {"flare_len", 1800}});
  EXPECT_NEAR(fl.z({0, 0}), 3520.0, 1e-9);
  // The corner lift fades with the square of the distance left: (1 - 900 / 1800)² = 0.25, and 0.25
  // x 520 = 130 at this point.
  EXPECT_NEAR(fl._flare_w({900, 0}), 0.25, 1e-12);
  EXPECT_NEAR(fl.z({900, 0}), 3130.0, 1e-9);
  EXPECT_EQ(fl._flare_w({5000, 3000}), 0.0);
  // The full 520 is added to the ridge figure, although the lift has faded to nothing at the
  // centre.
  EXPECT_NEAR(fl.ridge_z(), 5215.97, 0.005);
  EXPECT_EQ(field("hip", {{"flare", -5}})._flare_w({0, 0}), 0.0);

  EXPECT_NEAR(*hip.tilt({5000, 1000}, {0, 1}), 0.57735, 1e-5);
  // Close to the ridge the slope comes out below 0.57735, because it is measured over a stretch
  // that reaches the falling side.
  EXPECT_NEAR(*hip.tilt({5000, 2900}, {0, 1}), 0.26243, 1e-5);
  // Outside the outline drape hands back the given height instead of extending the surface.
  EXPECT_EQ(hip.drape({-100, 50}, 12.5), 12.5);
  EXPECT_EQ(hip.drape({5000, 1000}, 12.5), hip.z({5000, 1000}));
}

TEST(RoofField, NeverBelowTheEaveInside) {
  const Ring L{{0, 0}, {10000, 0}, {10000, 4000}, {4000, 4000}, {4000, 10000}, {0, 10000}};
  for (const char* kind : {"hip", "gable", "half_hip", "mansard", "flat", "shed"}) {
    const RF::Field f = field(kind, {{"mansard", {1500.0, 0.42}}, {"profile", 1.2}}, L);
    for (double x = 50; x < 10000; x += 370)
      for (double y = 50; y < 10000; y += 410)
        if (orvu::geom::point_in_poly({x, y}, L)) EXPECT_GE(f.z({x, y}), 3000.0) << kind << " " << x << "," << y;
  }
}

TEST(RoofField, NormalsPointInwardOnAConcaveOutlineInEitherWinding) {
  // A comb: the vertex mean lies outside the notches' side walls.
  Ring comb{{0, 0}, {10000, 0}, {10000, 6000}};
  // Adds three notches, 500 wide and 4000 deep, from right to left. The first pass repeats the
  // corner (10000, 6000), so the ring also holds two equal neighbours.
  for (int t = 3; t >= 0; --t) {
    const double x0 = t * 2500.0;
    comb.push_back({x0 + 2500, 6000});
    if (t > 0) comb.push_back({x0 + 1500, 6000}), comb.push_back({x0 + 1500, 2000}), comb.push_back({x0 + 1000, 2000}),
        comb.push_back({x0 + 1000, 6000});
  }
  comb.push_back({0, 6000});
  for (const bool reversed : {false, true}) {
    const Ring ring = reversed ? Ring(comb.rbegin(), comb.rend()) : comb;
    const RF::Field hip = field("hip", Value::object(), ring);
    for (const RF::EdgePlane& e : hip.E) {
      // Steps 10 mm from the edge's middle along its normal; landing inside the outline proves
      // that the normal points inward.
      const Point m{(e.a.x + e.b.x) / 2 + 10 * e.n.x, (e.a.y + e.b.y) / 2 + 10 * e.n.y};
      EXPECT_TRUE(orvu::geom::point_in_poly({m.x, m.y}, ring)) << reversed << " " << m.x << "," << m.y;
    }
    // The surface climbs at most the pitch between neighbouring points: no step at a notch wall.
    for (double x = 50; x + 100 < 10000; x += 100) {
      // y = 4000 is half way up the notches, so the sweep passes close to their side walls. Pairs
      // with a point in a notch are skipped.
      const double y = 4000;
      if (!orvu::geom::point_in_poly({x, y}, ring) || !orvu::geom::point_in_poly({x + 100, y}, ring)) continue;
      EXPECT_LE(std::fabs(hip.z({x + 100, y}) - hip.z({x, y})), 100 * T30 + 1e-6) << reversed << " x=" << x;
    }
  }
}
