// The numbers behind the repeated marks: railing posts and bars, fence
// dashes, ticks and joints, road speckle, centre dashes and joint counts.

#include "render/sym_marks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace R = orvu::render;

namespace {

void expect_all_near(const std::vector<double>& got, const std::vector<double>& want, double tol = 1e-3) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << i;
}

}  // namespace

TEST(SymMarks, RailingPostsAndBars) {
  struct Case {
    double w, gap, pw;
    std::vector<double> cx;
  } cases[] = {
      {1500, 1100, 100, {-700, 0, 700}},
      {150, 1100, 36, {-57, 57}},
      {30, 1100, 15, {-7.5, 7.5}},  // hardly longer than a post: two half-length posts
      {2200, 1100, 100, {-1050, 0, 1050}},
  };
  for (const Case& c : cases) {
    const R::RailPosts posts = R::rail_posts(-c.w / 2, c.w, c.gap);
    EXPECT_DOUBLE_EQ(posts.pw, c.pw) << c.w;
    expect_all_near(posts.cx, c.cx);
  }
  EXPECT_EQ(R::rail_posts(-2500, 5000, 1100).cx.size(), 6u);
  // Halves round to even; at least two bays.
  EXPECT_EQ(R::rail_bays(1500, 220), 7);
  EXPECT_EQ(R::rail_bays(550, 220), 2);
  EXPECT_EQ(R::rail_bays(770, 220), 4);
  EXPECT_EQ(R::rail_bays(750, 300), 2);
  EXPECT_EQ(R::rail_bays(100, 300), 2);
  // A size from a file cannot ask for unbounded posts.
  EXPECT_EQ(R::rail_posts(0, 1e12, 1100).cx.size(), static_cast<std::size_t>(R::SYM_MARKS_MAX) + 1);
  EXPECT_EQ(R::rail_bays(std::numeric_limits<double>::infinity(), 220), R::SYM_MARKS_MAX);
}

TEST(SymMarks, FenceDashes) {
  using Dashes = std::vector<std::pair<double, double>>;
  EXPECT_EQ(R::fence_dashes(150), (Dashes{{0, 150}}));
  EXPECT_EQ(R::fence_dashes(250), (Dashes{{0, 150}}));
  EXPECT_EQ(R::fence_dashes(260), (Dashes{{0, 150}, {250, 260}}));
  EXPECT_EQ(R::fence_dashes(100), (Dashes{{0, 100}}));
  const Dashes wall = R::fence_dashes(3000);
  ASSERT_EQ(wall.size(), 12u);
  EXPECT_EQ(wall.back(), (std::pair<double, double>{2750, 2900}));
  // Far out the step no longer changes a double: the run ends instead of spinning.
  EXPECT_LE(R::fence_dashes(1e300).size(), static_cast<std::size_t>(R::SYM_MARKS_MAX));
}

TEST(SymMarks, FenceTicks) {
  // Solid wall 3000 long, 240 thick.
  const R::FenceTicks solid = R::fence_ticks(3000, 240, false);
  EXPECT_NEAR(solid.off, 100.8, 1e-9);
  ASSERT_EQ(solid.s.size(), 12u);
  EXPECT_NEAR(solid.s.front(), 100.8, 1e-9);
  EXPECT_NEAR(solid.s.back(), 2899.2, 1e-9);
  EXPECT_NEAR(solid.s[1] - solid.s[0], 254.4, 1e-9);
  // Short solid segments keep their ticks in the first and last quarter.
  expect_all_near(R::fence_ticks(300, 240, false).s, {75, 225});
  expect_all_near(R::fence_ticks(100, 240, false).s, {25, 75});
  // Open fence item of 3000 x 140: 28 ticks, the first and last on the ends.
  const R::FenceTicks open = R::fence_ticks(3000, 140, true);
  EXPECT_NEAR(open.off, 47.6, 1e-9);
  ASSERT_EQ(open.s.size(), 28u);
  EXPECT_DOUBLE_EQ(open.s.front(), 0.0);
  EXPECT_DOUBLE_EQ(open.s.back(), 3000.0);
  EXPECT_NEAR(open.s[1], 3000.0 / 27, 1e-9);
  // 275 / 110 = 2.5 rounds to 2.
  expect_all_near(R::fence_ticks(275, 140, true).s, {0, 137.5, 275});
  EXPECT_EQ(R::fence_ticks(1e12, 140, true).s.size(), static_cast<std::size_t>(R::SYM_MARKS_MAX) + 1);
}

TEST(SymMarks, FenceJointsFollowTheBays) {
  struct Case {
    double L;
    std::optional<double> bay;
    std::vector<double> joints;
  } cases[] = {
      {3000, 3000.0, {}},       {3000, 1000.0, {1000, 2000}}, {4000, 3000.0, {3000}},
      {7000, 3000.0, {3000, 6000}}, {6500, 3000.0, {3250}},  {3500, 3000.0, {}},
      {7000, std::nullopt, {}}, {7000, 0.0, {}},
  };
  for (const Case& c : cases) expect_all_near(R::fence_joints(c.L, c.bay), c.joints);
}

TEST(SymMarks, RoadSpeckleDashesAndJoints) {
  const auto pts = R::road_speckle(-1500, -2000, 3000, 4000);
  ASSERT_EQ(pts.size(), 46u);
  const double want[5][2] = {{-1500, -2000}, {1439.82, 474.27}, {1379.64, -1051.46}, {1319.46, 1422.81},
                             {1259.28, -102.93}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(pts[i].x(), want[i][0], 0.01);
    EXPECT_NEAR(pts[i].y(), want[i][1], 0.01);
  }
  EXPECT_EQ(R::road_speckle(0, 0, 1000, 500).size(), 12u);
  EXPECT_EQ(R::road_speckle(0, 0, 20000, 10000).size(), 700u);
  EXPECT_EQ(R::road_speckle(0, 0, 1e9, 1e9).size(), 700u);

  using Dashes = std::vector<std::pair<double, double>>;
  EXPECT_EQ(R::road_centre_dashes(-1500, 1500), (Dashes{{-800, 800}}));
  EXPECT_EQ(R::road_centre_dashes(-5000, 5000), (Dashes{{-4300, -2300}, {-800, 1200}, {2700, 4300}}));
  EXPECT_TRUE(R::road_centre_dashes(-700, 700).empty());

  EXPECT_EQ(R::road_parts(10000, 4000), 2);
  EXPECT_EQ(R::road_parts(14000, 4000), 4);
  EXPECT_EQ(R::road_parts(3000, 4000), 1);
  EXPECT_EQ(R::road_parts(3000, 140), 21);
  EXPECT_EQ(R::road_parts(1e15, 140), R::SYM_MARKS_MAX);
}

TEST(SymMarks, CurvedRoadRingIsAsWideAsItsRoad) {
  // The ring is w / 2.5 wide, the catalogue's road width for the box: the
  // bend meets a straight road of the same width.
  EXPECT_DOUBLE_EQ(R::curve_inner_radius(10000), 6000.0);
  EXPECT_DOUBLE_EQ(10000 - R::curve_inner_radius(10000), 10000 / 2.5);
  // Joint counts along the middle of the ring.
  struct Case {
    double w, step;
    std::int64_t n;
  } cases[] = {{10000, 4000, 3}, {10000, 900, 14}, {10000, 140, 90}, {7500, 4000, 2}, {3750, 900, 5}};
  for (const Case& c : cases) {
    const double rm = (R::curve_inner_radius(c.w) + c.w) / 2.0;
    EXPECT_EQ(R::road_parts(rm * std::acos(-1.0) / 2.0, c.step), c.n) << c.w << " " << c.step;
  }
  const auto pts = R::curve_speckle(-5000, 5000, 6000, 10000);
  ASSERT_EQ(pts.size(), 90u);
  EXPECT_NEAR(pts[0].x(), 1000.0, 1e-9);
  EXPECT_NEAR(pts[0].y(), 5000.0, 1e-9);
  for (const QPointF& q : pts) {
    const double r = std::hypot(q.x() + 5000, q.y() - 5000);
    EXPECT_GE(r, 6000 - 1e-6);
    EXPECT_LE(r, 10000 + 1e-6);
    EXPECT_GE(q.x(), -5000 - 1e-6);
    EXPECT_LE(q.y(), 5000 + 1e-6);
  }
}
