#include "roof/build_part.h"
#include "roof/lines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace RF = orvu::roof;
using orvu::Value;
using RF::Point;

TEST(RoofLines, Simplify) {
  using V = std::vector<Point>;
  // (points, tol, kept)
  const std::tuple<V, double, V> cases[] = {
      {{{0, 0}, {5, 0}, {10, 0}}, 1.0, {{0, 0}, {10, 0}}},
      {{{0, 0}, {5, 25.5}, {10, 0}}, 25.0, {{0, 0}, {5, 25.5}, {10, 0}}},
      {{{0, 0}, {5, 25.0}, {10, 0}}, 25.0, {{0, 0}, {10, 0}}},
      {{{0, 0}, {1, 1}}, 0.0, {{0, 0}, {1, 1}}},
      {{{0, 0}, {5, 5}, {10, 0}, {0, 0}}, 1.0, {{0, 0}, {0, 0}}},
      // Nested corners are found in both halves.
      {{{0, 0}, {1, 3}, {2, 0}, {3, 0}, {4, 10}, {5, 0}}, 1.0, {{0, 0}, {1, 3}, {3, 0}, {4, 10}, {5, 0}}},
  };
  for (const auto& [pts, tol, want] : cases) EXPECT_EQ(RF::_simplify(pts, tol), want);
  // A zigzag of 30,000 corners nests one span per corner: no depth limit,
  // every corner kept.
  std::vector<Point> zig;
  for (int k = 0; k < 30000; ++k) zig.push_back({double(k), k % 2 ? 100.0 : 0.0});
  EXPECT_EQ(RF::_simplify(zig, 1.0).size(), zig.size());
}

TEST(RoofLines, StraightRuns) {
  using V = std::vector<Point>;
  const std::tuple<V, double, std::vector<V>> cases[] = {
      {{}, 8.0, {{}}},
      {{{1, 1}}, 8.0, {{{1, 1}}}},
      {{{0, 0}, {5, 0}}, 8.0, {{{0, 0}, {5, 0}}}},
      {{{0, 0}, {10, 0}, {10, 10}}, 8.0, {{{0, 0}, {10, 0}}, {{10, 0}, {10, 10}}}},
      {{{0, 0}, {0.5, 0}, {10, 0}}, 8.0, {{{0, 0}, {10, 0}}}},
      {{{0, 0}, {0.5, 0}, {0.5, 0.5}}, 8.0, {}},
      // A bend of exactly 45 degrees at tol 45 does not cut; at 44.9 it does.
      {{{0, 0}, {10, 0}, {20, 10}}, 45.0 + 1e-9, {{{0, 0}, {10, 0}, {20, 10}}}},
      {{{0, 0}, {10, 0}, {20, 10}}, 44.9, {{{0, 0}, {10, 0}}, {{10, 0}, {20, 10}}}},
  };
  for (const auto& [pl, tol, want] : cases) EXPECT_EQ(RF::_straight_runs(pl, tol), want);
}

TEST(RoofLines, DezZ) {
  const RF::Ring r{{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}};
  const RF::Field fld(r, Value{{"kind", "gable"}, {"pitch", 30.0}}, 3000.0);
  EXPECT_DOUBLE_EQ(RF::_dist(RF::P3{1, 2, 3}, RF::P3{1, 2, 900}), 0.0);
  // Two points: unchanged even across a jump.
  const std::vector<RF::P3> two{{100, 100, 0}, {200, 100, 9000}};
  EXPECT_EQ(RF::_dez_z(two, fld), two);
  // Heights on the surface: no segment too steep.
  std::vector<RF::P3> on;
  for (double y : {500.0, 1500.0, 2500.0}) on.push_back({5000, y, fld.z({5000, y})});
  EXPECT_EQ(RF::_dez_z(on, fld), on);
  // Across the eave the field jumps: the whole line becomes a ramp between
  // its end heights, by plan arc length, x and y kept.
  const RF::Field h(r, Value{{"kind", "hip"}, {"pitch", 30.0}}, 3000.0);
  std::vector<RF::P3> over;
  for (double x : {9700.0, 9900.0, 10100.0, 10300.0}) over.push_back({x, 20.0, h.z({x, 20.0})});
  const auto ramp = RF::_dez_z(over, h);
  ASSERT_NE(ramp, over);
  for (std::size_t i = 0; i < over.size(); ++i) {
    EXPECT_EQ(ramp[i].x, over[i].x);
    EXPECT_EQ(ramp[i].y, over[i].y);
    EXPECT_NEAR(ramp[i].z, over[0].z + (over[3].z - over[0].z) * (over[i].x - 9700.0) / 600.0, 1e-6);
  }
  // A steep segment over a smooth surface is no jump.
  const std::vector<RF::P3> steep{{5000, 500, 0}, {5000, 1500, 9000}, {5000, 2500, 0}};
  EXPECT_EQ(RF::_dez_z(steep, fld), steep);
}

namespace {

const RF::Ring RECT{{0, 0}, {10000, 0}, {10000, 6000}, {0, 6000}};
const RF::Ring L_RING{{0, 0}, {10000, 0}, {10000, 4000}, {4000, 4000}, {4000, 10000}, {0, 10000}};

RF::Field field_of(const char* kind, const RF::Ring& r = RECT) {
  return RF::Field(r, Value{{"kind", kind}, {"pitch", 30.0}}, 3000.0);
}

}  // namespace

TEST(RoofLines, Crease) {
  const RF::Field g = field_of("gable");
  using S = std::pair<Point, Point>;
  // (segment, ia, ib, answer); -1 for an absent index.
  struct Case {
    S seg;
    int ia, ib;
    std::optional<bool> want;
  } cases[] = {
      {{{4000, 3000}, {4100, 3000}}, 0, 2, false},         // on the ridge
      {{{4000, 3000}, {4100, 3000}}, 2, 0, false},         // swapped edges
      {{{4100, 3000}, {4000, 3000}}, -1, -1, false},       // probes on the perpendicular
      {{{4000, 1000}, {4100, 1000}}, -1, -1, std::nullopt}, // inside one plane
      {{{4000, 10}, {4100, 10}}, -1, -1, std::nullopt},    // even 15.2 mm leaves the ring
      {{{4000, 3000}, {4100, 3000}}, 0, 0, std::nullopt},  // equal normals
      {{{4000, 3000}, {4000, 3000}}, -1, -1, std::nullopt}, // zero length
  };
  for (const auto& c : cases) {
    const auto ia = c.ia < 0 ? std::nullopt : std::optional<int>(c.ia);
    const auto ib = c.ib < 0 ? std::nullopt : std::optional<int>(c.ib);
    EXPECT_EQ(RF::_crease(g, RECT, c.seg, ia, ib), c.want) << c.seg.first.y << " " << c.ia;
  }
  // On a hip near the corner: the probes across the hip at (60, 60) leave
  // the ring at 380, 228 and 133 mm; those at 76 mm lie inside and find
  // the hip. At (5, 5) even the 15.2 mm probes leave it.
  const RF::Field h = field_of("hip");
  EXPECT_EQ(RF::_crease(h, RECT, {{50, 50}, {70, 70}}), false);
  EXPECT_EQ(RF::_crease(h, RECT, {{0, 0}, {10, 10}}), std::nullopt);
}

TEST(RoofLines, Watershed) {
  EXPECT_TRUE(RF::_watershed(RF::Ring{{0, 0}, {1, 0}}, field_of("hip")).empty());
  const RF::Ring thin{{0, 0}, {10000, 0}, {10000, 199.9}, {0, 199.9}};
  EXPECT_TRUE(RF::_watershed(thin, field_of("hip", thin)).empty());
  // A gable: one ridge line along y = 3000, flag false.
  const auto gl = RF::_watershed(RECT, field_of("gable"));
  ASSERT_FALSE(gl.empty());
  for (const auto& [pl, valley] : gl) {
    EXPECT_FALSE(valley);
    for (const auto& q : pl) EXPECT_NEAR(q.y, 3000.0, 100.0);
  }
  // A hip: ridge and hips, no valley; every point on the surface.
  const RF::Field h = field_of("hip");
  const auto hl = RF::_watershed(RECT, h);
  EXPECT_GE(hl.size(), 3u);
  for (const auto& [pl, valley] : hl) {
    EXPECT_FALSE(valley);
    EXPECT_GE(pl.size(), 2u);
  }
  // An L part: its valley comes from the inner corner's ray.
  const auto part = RF::_build(0, Value{{"kind", "hip"}, {"pitch", 30.0}}, L_RING, 3000.0);
  EXPECT_TRUE(std::any_of(part->valleys.begin(), part->valleys.end(), [](const auto& l) { return l.second; }));
}

TEST(RoofLines, ValleyRays) {
  EXPECT_TRUE(RF::_valley_rays(RECT, field_of("hip")).empty());
  const RF::Field l = field_of("hip", L_RING);
  const auto v = RF::_valley_rays(L_RING, l);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_TRUE(v[0].second);
  const auto& pl = v[0].first;
  EXPECT_EQ(pl.front().x, 4000.0);
  EXPECT_EQ(pl.front().y, 4000.0);
  for (const auto& q : pl) EXPECT_NEAR(q.x - q.y, 0.0, 1e-6);  // at 45 degrees to both edges
  // The last point: the last sample no other eave edge is nearer to.
  // Other edges come nearer past 4000 / (1 + sqrt 2) along each axis: the
  // 13th sample (2340 mm) is the last.
  EXPECT_EQ(pl.size(), 14u);
  EXPECT_NEAR(pl.back().x, 4000.0 - 2340.0 / std::sqrt(2.0), 1e-6);
  EXPECT_EQ(pl.back().z, l.z({pl.back().x, pl.back().y}));
  RF::Ring cw(L_RING.rbegin(), L_RING.rend());
  const auto vc = RF::_valley_rays(cw, l);
  ASSERT_EQ(vc.size(), 1u);
  EXPECT_EQ(vc[0].first.size(), pl.size());
  // Fewer than four points: none.
  EXPECT_TRUE(RF::_valley_rays(RF::Ring{{0, 0}, {1000, 0}, {0, 1000}}, l).empty());
}

