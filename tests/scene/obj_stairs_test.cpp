// Stairs: step counts and rises, flight and landing layout, rails, circular treads.

#include "furmat/matcolor.h"
#include "view3d/obj_stairs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace V = orvu::view3d;
namespace F = orvu::furmat;

namespace {

const V::MatColor MAIN = F::mc(QColor(180, 160, 130), "oak");
const V::MatColor ACC = F::mc(QColor(90, 90, 95), "metal");

// Plan bounds and height range of one face.
struct Bounds {
  double x0 = 1e300, y0 = 1e300, z0 = 1e300, x1 = -1e300, y1 = -1e300, z1 = -1e300;
};
Bounds bounds_of(const V::Face& f) {
  Bounds b;
  for (const auto& p : f.pts) {
    b.x0 = std::min(b.x0, p[0]), b.x1 = std::max(b.x1, p[0]);
    b.y0 = std::min(b.y0, p[1]), b.y1 = std::max(b.y1, p[1]);
    b.z0 = std::min(b.z0, p[2]), b.z1 = std::max(b.z1, p[2]);
  }
  return b;
}

// Bounds of faces[i0, i1): one box is five faces.
Bounds bounds_of(const std::vector<V::Face>& fs, std::size_t i0, std::size_t i1) {
  Bounds b;
  for (std::size_t i = i0; i < i1; ++i) {
    const Bounds f = bounds_of(fs[i]);
    b.x0 = std::min(b.x0, f.x0), b.x1 = std::max(b.x1, f.x1);
    b.y0 = std::min(b.y0, f.y0), b.y1 = std::max(b.y1, f.y1);
    b.z0 = std::min(b.z0, f.z0), b.z1 = std::max(b.z1, f.z1);
  }
  return b;
}

using Fn = void (*)(std::vector<V::Face>&, double, double, double, double, double, double, const V::MatColor&,
                    const V::MatColor&);

}  // namespace

TEST(Stairs, StepCountsRisesAndFaceCounts) {
  struct Case {
    Fn fn;
    double w, d, h;
    std::size_t faces;
    double first_tread;  // top of the first step block or tread
  };
  auto straight = [](int n) { return std::size_t(5 * n + 10 * n + 10 * ((n + 2) / 3)); };
  const Case cases[] = {
      {V::_mk_stair, 1000, 3000, 1000, straight(6), 1000.0 / 6},
      {V::_mk_stair, 1000, 3000, 2800, straight(15), 2800.0 / 15},
      {V::_mk_stair, 1000, 3000, 3000, straight(16), 187.5},
      {V::_mk_stair_l, 2000, 2000, 2800, 10 * 7 + 10, 200.0},
      {V::_mk_stair_l, 2000, 2000, 1440, 10 * 4 + 10, 180.0},
      {V::_mk_stair_u, 2000, 3000, 2800, 10 * 7 + 10, 200.0},
      {V::_mk_stair_u, 2000, 3000, 1000, 10 * 4 + 10, 125.0},
      {V::_mk_steps, 1000, 900, 450, 15, 150.0},
      {V::_mk_stair_spiral, 1800, 1800, 1000, 3 * 10 + 5, 100.0},
      {V::_mk_stair_spiral, 1800, 1800, 2800, 3 * 18 + 5, 2800.0 / 18},
      {V::_mk_stair_spiral, 1800, 1800, 3000, 3 * 20 + 5, 150.0},
      {V::_mk_stair_curve, 2400, 3000, 1000, 4 * 8, 125.0},
      {V::_mk_stair_curve, 2400, 3000, 2800, 4 * 16, 175.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.d << "x" << c.h << " faces " << c.faces);
    std::vector<V::Face> fs;
    c.fn(fs, 0, 0, 0, c.w, c.d, c.h, MAIN, ACC);
    ASSERT_EQ(fs.size(), c.faces);
    // The first face group's top: the step block's fifth face, or the first tread's top.
    const bool wedge = c.fn == V::_mk_stair_spiral || c.fn == V::_mk_stair_curve;
    const auto b = bounds_of(fs[wedge ? 0 : 4]);
    EXPECT_NEAR(b.z1, c.first_tread, 1e-9);
    EXPECT_NEAR(b.z0, c.first_tread, 1e-9);
    EXPECT_EQ(QColor(fs[wedge ? 0 : 4].col), wedge ? QColor(MAIN.lighter(106)) : QColor(MAIN.lighter(105)));
  }
}

TEST(Stairs, StepBlocksStandOnTheBaseAndStaySmallerThanTheirCells) {
  std::vector<V::Face> fs;
  V::_stair_run(fs, 0, 0, 0, 0, 0, 1000, 1200, 'y', 4, 600, 1000, MAIN);
  ASSERT_EQ(fs.size(), 20u);
  for (int i = 0; i < 4; ++i) {
    const auto side = bounds_of(fs[std::size_t(5 * i)]);
    EXPECT_DOUBLE_EQ(side.z0, 0.0);  // solid from the item's base, even in an upper flight
    EXPECT_NEAR(side.z1, 600 + 100.0 * (i + 1), 1e-9);
    const auto top = bounds_of(fs[std::size_t(5 * i + 4)]);
    EXPECT_NEAR(top.x1 - top.x0, 995.0, 1e-9);
    EXPECT_NEAR(top.y1 - top.y0, 300 * 0.995, 1e-9);
    EXPECT_NEAR((top.y0 + top.y1) / 2, -600 + 300 * (i + 0.5), 1e-9);
    EXPECT_EQ(fs[std::size_t(5 * i)].mat, "oak");
  }
  // Reversed: the lowest step lies at the positive end and is still the lighter one.
  fs.clear();
  V::_stair_run(fs, 0, 0, 0, 0, 0, 1200, 1000, 'x', 4, 0, 400, MAIN, true);
  const auto first = bounds_of(fs[4]);
  EXPECT_NEAR((first.x0 + first.x1) / 2, 450.0, 1e-9);
  EXPECT_NEAR(first.z1, 100.0, 1e-9);
  EXPECT_EQ(QColor(fs[4].col), QColor(MAIN.lighter(105)));
  EXPECT_EQ(QColor(fs[9].col), QColor(MAIN));
}

TEST(Stairs, RailsAndPostsOfAStraightStair) {
  std::vector<V::Face> fs;
  V::_mk_stair(fs, 0, 0, 0, 1000, 3000, 1000, MAIN, ACC);  // 6 steps of 500
  // Step 0, side -1: rail segment then post; side +1 likewise.
  const auto rail = bounds_of(fs, 30, 35);
  EXPECT_NEAR(rail.x0, -500 + 18 - 15, 1e-9);
  EXPECT_NEAR(rail.x1, -500 + 18 + 15, 1e-9);
  EXPECT_NEAR(rail.y1 - rail.y0, 500.0, 1e-9);
  EXPECT_NEAR(rail.z0, 1000.0 / 6 + 860.0, 1e-9);
  EXPECT_NEAR(rail.z1, 1000.0 / 6 + 915.0, 1e-9);
  const auto post = bounds_of(fs, 35, 40);
  EXPECT_NEAR(post.x1 - post.x0, 22.0, 1e-9);
  EXPECT_NEAR(post.z0, 0.0, 1e-9);
  EXPECT_NEAR(post.z1, 860.0, 1e-9);
  EXPECT_EQ(QColor(fs[34].col), QColor(ACC.darker(112)));
  EXPECT_EQ(fs[34].mat, "metal");
}

TEST(Stairs, LandingsAndRunsOfLAndUStairs) {
  std::vector<V::Face> fs;
  V::_mk_stair_l(fs, 0, 0, 0, 2000, 2000, 2800, MAIN, ACC);  // L = 840, k = 7
  Bounds run{};
  for (int i = 0; i < 7; ++i) {
    const auto b = bounds_of(fs[std::size_t(5 * i + 4)]);
    run.y0 = std::min(run.y0, b.y0), run.y1 = std::max(run.y1, b.y1);
    EXPECT_NEAR(b.x1 - b.x0, 840 * 0.995, 1e-9);
  }
  EXPECT_NEAR(run.y1 - run.y0, 1160 - 1160.0 / 7 * 0.005, 1e-6);
  const auto landing = bounds_of(fs[35 + 4]);
  EXPECT_NEAR(landing.x0, -1000, 1e-9);
  EXPECT_NEAR(landing.x1, -160, 1e-9);
  EXPECT_NEAR(landing.y0, 160, 1e-9);
  EXPECT_NEAR(landing.z1, 1400, 1e-9);
  EXPECT_EQ(QColor(fs[39].col), QColor(MAIN.darker(104)));
  // The second flight climbs from the landing towards +x, from hh up.
  const auto s0 = bounds_of(fs[40 + 4]);
  EXPECT_LT(s0.x0, -150);
  EXPECT_NEAR(s0.z1, 1600, 1e-9);
  const auto bar = bounds_of(fs.back());
  EXPECT_NEAR(bar.z1, 1400 + 855 + 60, 1e-9);

  // U 1000 wide: two flights of 500 meeting in the middle; the second reversed.
  fs.clear();
  V::_mk_stair_u(fs, 0, 0, 0, 1000, 3000, 2800, MAIN, ACC);
  const auto a = bounds_of(fs[4]);
  const auto b = bounds_of(fs[40 + 4]);  // the second flight's lowest step
  EXPECT_NEAR(a.x1, -250 + 497.5 / 2, 1e-9);
  EXPECT_NEAR(b.x0, 250 - 497.5 / 2, 1e-9);
  EXPECT_GT(b.y0, a.y0 + 2000);  // it starts beside the landing, at the +y end of its run
  EXPECT_NEAR(b.z1, 1600, 1e-9);
}

TEST(Stairs, CircularTreadsAndRadii) {
  std::vector<V::Face> fs;
  V::_mk_stair_spiral(fs, 0, 0, 0, 1000, 1000, 1000, MAIN, ACC);  // R 500, r0 90
  ASSERT_EQ(fs.size(), 35u);
  const auto& top0 = fs[0].pts;
  EXPECT_NEAR(top0[0][0], 0.0, 1e-9);  // inner point at 90 degrees
  EXPECT_NEAR(top0[0][1], 90.0, 1e-9);
  EXPECT_NEAR(top0[1][1], 500.0, 1e-9);
  EXPECT_TRUE(fs[0].mat.empty());
  const auto& last = fs[27].pts;  // the last tread ends at 450 degrees, above the first's start
  EXPECT_NEAR(last[2][0], 0.0, 1e-9);
  EXPECT_NEAR(last[2][1], 500.0, 1e-9);
  const auto post = bounds_of(fs[34]);
  EXPECT_NEAR(post.x1 - post.x0, 180.0, 1e-9);
  EXPECT_NEAR(post.z1, 1000.0, 1e-9);
  EXPECT_EQ(QColor(fs[34].col), QColor(ACC.darker(105)));
  EXPECT_EQ(QColor(fs[2].col), QColor(ACC.darker(115)));
  EXPECT_EQ(QColor(fs[1].col), QColor(MAIN.darker(108)));
  EXPECT_EQ(QColor(fs[3].col), QColor(MAIN));

  // Curved stair narrower than 408: the inner radius (200) passes the outer one, kept as computed.
  fs.clear();
  V::_mk_stair_curve(fs, 0, 0, 0, 400, 400, 1000, MAIN, ACC);
  ASSERT_EQ(fs.size(), 32u);
  const double r_in = std::hypot(fs[0].pts[0][0], fs[0].pts[0][1]);
  const double r_out = std::hypot(fs[0].pts[1][0], fs[0].pts[1][1]);
  EXPECT_NEAR(r_in, 200.0, 1e-9);
  EXPECT_NEAR(r_out, 196.0, 1e-9);
  EXPECT_NEAR(std::atan2(fs[0].pts[0][1], fs[0].pts[0][0]) * 180 / std::numbers::pi, 205.0 - 360.0, 1e-9);
  EXPECT_EQ(QColor(fs[3].col), QColor(MAIN.darker(112)));
}

TEST(Stairs, BadSizesDrawNothingAndHugeHeightsAreCapped) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (Fn fn : {V::_mk_stair, V::_mk_stair_l, V::_mk_stair_u, V::_mk_steps, V::_mk_stair_spiral,
                V::_mk_stair_curve}) {
    std::vector<V::Face> fs;
    fn(fs, 0, 0, 0, 1000, 1000, nan, MAIN, ACC);
    fn(fs, 0, 0, inf, 1000, 1000, 2800, MAIN, ACC);
    fn(fs, nan, 0, 0, 1000, 1000, 2800, MAIN, ACC);
    EXPECT_TRUE(fs.empty());
  }
  for (Fn fn : {V::_mk_stair, V::_mk_stair_spiral}) {
    std::vector<V::Face> fs;
    fn(fs, 0, 0, 0, 1000, 1000, 1e300, MAIN, ACC);
    EXPECT_LE(fs.size(), 20u * 10000u);
  }
  EXPECT_EQ(V::_step_count(1e300, 6), 10000);
  EXPECT_EQ(V::_step_count(-5, 1), 1);
  EXPECT_EQ(V::_step_count(7.9, 1), 7);
}
