// The pipe kit, the distribution boards, water supply and drain pipes with
// their clip and fittings, and the gas pipes.

#include "base/errors.h"
#include "contract.h"
#include "dining_checks.h"
#include "furgen/services.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;
using test::centre;
using test::expect_box;
using test::expect_groups;
using test::expect_pt;
using test::solids;

// Builds small solids and whole fittings by calling the furgen services functions, then compares
// group colours, materials and face counts with fixed expectations, and the boxes and points of
// chosen face ranges with worked coordinates. The face lists carry no part names, so the tests
// find a part by its offset, and the order in which a builder appends its solids is part of what
// is pinned. Tubes are read back through bar_axes, which turns faces into axis ends again. The kit
// tests come first because the later numbers rest on the same tube, arc and collar rules.
constexpr double PI = std::numbers::pi;

// The axis ends of the bars of a tube of `seg` sides: start cap, end cap per bar.
std::vector<std::pair<Pt3, Pt3>> bar_axes(const Faces& faces, int seg) {
  std::vector<std::pair<Pt3, Pt3>> out;
  // A bar is stored as its start cap, its end cap and then one face per side, so 14 sides take 16
  // faces. The stride must match the side count the tube was built with; a wrong one would take
  // side faces for caps. An incomplete bar at the end is dropped.
  const std::size_t each = std::size_t(seg) + 2;
  for (std::size_t i = 0; i + each <= faces.size(); i += each)
    out.emplace_back(centre(faces[i]), centre(faces[i + 1]));
  return out;
}

// ---- Pipe kit ----------------------------------------------------------------

TEST(FurgenPipeKit, TubeSkipsShortPairs) {
  EXPECT_TRUE(_tube({}, 10).empty());
  EXPECT_TRUE(_tube({{0, 0, 0}}, 10).empty());
  // Length is judged between neighbouring points and not summed: 0 to 0.4 in two steps of 0.2
  // gives no bar at all.
  EXPECT_TRUE(_tube({{0, 0, 0}, {0.2, 0, 0}, {0.4, 0, 0}}, 10).empty());
  EXPECT_EQ(_tube({{0, 0, 0}, {0.5, 0, 0}}, 10, 8).size(), 10u);  // exactly 0.5 still makes a bar
  // The first pair is 0.3 long and is skipped, the second is 99.7 long and gives the one bar of 14
  // + 2 faces. The skipped stretch is not joined to the next bar.
  const Faces one = _tube({{0, 0, 0}, {0.3, 0, 0}, {100, 0, 0}}, 10, 14);
  ASSERT_EQ(one.size(), 16u);
  const auto ax = bar_axes(one, 14);
  expect_pt(ax[0].first, {0.3, 0, 0}, 1e-9);  // the bar starts at the second point
  expect_pt(ax[0].second, {100, 0, 0}, 1e-9);
  EXPECT_DOUBLE_EQ(_dist3({1, 2, 3}, {4, 6, 3}), 5.0);
}

TEST(FurgenPipeKit, ArcsInBothPlanes) {
  // Two segments give three points, since both ends are included. The middle one lies at 45
  // degrees, 100 * cos 45 = 70.71 along each axis.
  const PipeLine q = _pipe_arc(0, 0, 0, 100, 0, PI / 2, 2, "xy");
  ASSERT_EQ(q.size(), 3u);
  expect_pt(q[0], {100, 0, 0}, 1e-9);
  expect_pt(q[1], {70.71, 70.71, 0}, 0.01);
  expect_pt(q[2], {0, 100, 0}, 1e-9);
  // In the xz plane the direction of the angles picks the half circle. PI to 2 PI runs below the
  // centre height of 50, while PI to 0 below joins the same two ends over the top, with point 6 of
  // 12 at 50 + 10 = 60.
  const PipeLine lower = _pipe_arc(5, 7, 50, 10, PI, 2 * PI, 16, "xz");
  ASSERT_EQ(lower.size(), 17u);
  expect_pt(lower.front(), {-5, 7, 50}, 1e-9);
  expect_pt(lower.back(), {15, 7, 50}, 1e-9);
  for (const Pt3& p : lower) EXPECT_LE(p[2], 50 + 1e-9);
  const PipeLine upper = _pipe_arc(5, 7, 50, 10, PI, 0, 12, "xz");
  expect_pt(upper.front(), {-5, 7, 50}, 1e-9);
  expect_pt(upper[6], {5, 7, 60}, 1e-9);
  expect_pt(upper.back(), {15, 7, 50}, 1e-9);
  // An arc of zero segments is refused with an exception and does not come back as an empty line.
  EXPECT_THROW(_pipe_arc(0, 0, 0, 1, 0, 1, 0), ValueError);
}

TEST(FurgenPipeKit, SocketCollarLengths) {
  // The default length follows 2.2 r held between 24 and 60: r 10 gives 22, raised to 24; r 15
  // gives 33; r 40 gives 88, cut to 60. An explicit length of 0 counts as none given. The collar
  // starts at x = 100 and runs towards the sign of sx, and sx also scales it, so 2 with r 15 ends
  // at 100 + 66.
  const struct {
    double sx, r;
    std::optional<double> ln;
    double x0, x1;
  } cases[] = {{-1, 10, std::nullopt, 76, 100}, {-1, 15, std::nullopt, 67, 100},
               {-1, 40, std::nullopt, 40, 100}, {1, 10, 0.0, 100, 124},
               {1, 10, 50.0, 100, 150},         {2, 15, std::nullopt, 100, 166}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.r);
    const Faces f = _cup_x(100, c.sx, c.r, 5, 20, c.ln);
    EXPECT_EQ(f.size(), 18u);
    expect_box(bbox(f), {c.x0, 5 - 1.08 * c.r, 20 - 1.08 * c.r, c.x1, 5 + 1.08 * c.r, 20 + 1.08 * c.r}, 1e-9);
  }
}

// ---- Distribution boards -----------------------------------------------------

TEST(FurgenBoards, SurfaceAndFlushForms) {
  const Groups s = dist_board_surface();
  expect_groups(s, {{C_BOARD, "plastic", 14},
                    {C_WHITE, "plastic", 14},
                    {C_BOARD_D, "metal_dark", 96},
                    {C_CHROME, "chrome", 18},
                    {C_WARN, "plastic", 6}});
  expect_box(bbox(s), {-202, -70, 0, 202, 94, 500}, 0.5);  // the lock boss is a 10-gon of nominal radius 7
  expect_box(bbox(s[1].faces), {-190, 70, 8, 190, 84, 492}, 1e-9);
  // The first eight dark solids are boxes of six faces, which is why the round ones are read from
  // face 48 on, 12 faces each. Adding or moving a box shifts those offsets.
  const auto dark = solids(s[2].faces);
  expect_box(dark[1], {-202, -52, 310, -198, 52, 322}, 1e-9);
  expect_box(dark[6], {198, -52, 410, 202, 52, 422}, 1e-9);
  // This strip lies within the outline of the C_WARN plate checked below and ends at y 87, 0.5 in
  // front of the plate's 86.5, so the two front faces do not coincide.
  expect_box(dark[7], {-138, 85.5, 414, -124, 87, 454}, 1e-9);
  expect_box(bbox(s[3].faces, 0, 6), {138, 82, 250, 170, 92, 310}, 1e-9);
  const Box3 boss = bbox(s[3].faces, 6, 12);
  // Only the middle of the boss is compared in x, as a 10-gon does not reach its nominal radius on
  // every axis. It is centred on the chrome box: (138 + 170) / 2 = 154.
  EXPECT_NEAR((boss.x0 + boss.x1) / 2, 154, 1e-9);
  EXPECT_NEAR(boss.z0, 244, 1e-9);
  EXPECT_NEAR(boss.z1, 260, 1e-9);
  expect_box(bbox(s[4].faces), {-174, 84.5, 404, -84, 86.5, 460}, 1e-9);
  const Box3 disc = bbox(s[2].faces, 48, 12);
  EXPECT_NEAR(disc.z0, 490, 1e-9);
  EXPECT_NEAR(disc.z1, 498, 1e-9);
  EXPECT_NEAR(bbox(s[2].faces, 60, 12).z0, 2, 1e-9);

  const Groups f = dist_board_flush();
  expect_groups(f, {{C_BOARD, "plastic", 6},
                    {C_WHITE, "plastic", 14},
                    {C_BOARD_D, "metal_dark", 60},
                    {C_CHROME, "chrome", 18},
                    {C_WARN, "plastic", 6}});
  expect_box(bbox(f), {-200, -50, 0, 200, 52, 500}, 1e-9);
  expect_box(bbox(f[0].faces), {-200, -50, 0, 200, 10, 500}, 1e-9);
  expect_box(bbox(f[1].faces), {-200, 10, 4, 200, 50, 496}, 1e-9);
  // The dark box runs from 49 to 51 across the white front at y 50, and keeps 2 inside the white
  // part's top and bottom.
  expect_box(bbox(f[2].faces, 0, 6), {-200, 49, 6, 200, 51, 494}, 1e-9);
  expect_box(bbox(f[3].faces, 0, 6), {138, 30, 250, 170, 35, 310}, 1e-9);
  expect_box(bbox(f[4].faces), {-174, 49.5, 404, -84, 51.5, 460}, 1e-9);
}

// ---- Water supply and drain ---------------------------------------------------

TEST(FurgenPipes, KindColours) {
  EXPECT_EQ(_pipe_cols("drain").col, C_PVC);
  EXPECT_EQ(_pipe_cols("drain").mark, C_PVC_D);
  // Only the exact string "drain" selects the PVC colours. Other case, other words and the empty
  // string fall back to the supply set without an error.
  for (const char* k : {"supply", "Drain", "gas", ""}) {
    SCOPED_TRACE(k);
    const PipeCols c = _pipe_cols(k);
    EXPECT_EQ(c.col, C_PPR);
    EXPECT_EQ(c.cup_c, C_PPR_D);
    EXPECT_EQ(c.mark, C_PPR_C);
    // Addresses are compared, so the result has to point at the entry of the MAT() table itself
    // and not at an equal copy.
    EXPECT_EQ(c.mat, &MAT()["plastic"]);
  }
}

TEST(FurgenPipes, StraightPipes) {
  const Groups s = pipe_straight(1000, 32, 32, "supply");
  // The 36 collar faces are two collars of 18, the left one first, so offsets 0 and 18 pick the
  // two ends.
  expect_groups(s, {{C_PPR, "plastic", 20}, {C_PPR_D, "plastic", 36}, {C_PPR_C, "plastic", 6}});
  expect_box(bbox(s[1].faces, 0, 18), {-500, -17.28, 16 - 17.28, -464.8, 17.28, 16 + 17.28}, 1e-9);
  EXPECT_NEAR(bbox(s[1].faces, 18, 18).x0, 464.8, 1e-9);
  // The marking line stands 0.5 above the 18-gon's flat top and sinks 2 into it.
  const double body_top = bbox(s[0].faces).z1;
  EXPECT_NEAR(body_top, 16 + 16 * std::cos(PI / 18), 1e-9);
  expect_box(bbox(s[2].faces), {-480, -1.5, body_top - 2, 480, 1.5, body_top + 0.5}, 1e-9);

  const Groups d = pipe_drain_straight();
  // A drain pipe has no marking line, yet its group stays in the result with zero faces, which
  // keeps the group positions the same for both kinds.
  expect_groups(d, {{C_PVC, "plastic", 20}, {C_PVC_D, "plastic", 36}, {C_PVC_D, "plastic", 0}});
  expect_box(bbox(d[1].faces, 0, 18), {-500, -40.5, 37.5 - 40.5, -440, 40.5, 37.5 + 40.5}, 1e-9);

  // These follow the collar rule with r = 12.5, 5 and 100: 27.5 is kept, 11 is raised to 24 and
  // 220 is cut to 60.
  const struct { double l, h, collar; } collars[] = {{50, 25, 27.5}, {10, 10, 24}, {200, 200, 60}};
  for (const auto& c : collars) {
    SCOPED_TRACE(c.collar);
    const Groups g = pipe_straight(1000, c.l, c.h);
    EXPECT_NEAR(bbox(g[1].faces, 0, 18).x1, -500 + c.collar, 1e-9);
  }
  // The kind is tested in two ways. "Drain" is not "drain", so pipe and collars take the supply
  // colours, but it is not "supply" either, so the marking group is empty and coloured C_PVC_D.
  const Groups other = pipe_straight(1000, 32, 32, "Drain");
  expect_groups(other, {{C_PPR, "plastic", 20}, {C_PPR_D, "plastic", 36}, {C_PVC_D, "plastic", 0}});
}

TEST(FurgenPipes, WallClip) {
  const Groups c = pipe_clip();
  // The 142 faces are the back plate (6), twelve strap bars of 8 sides (120) and two legs of 6
  // sides (16), in that order. The slices below cut at 6 from the front and 16 from the back.
  expect_groups(c, {{C_BOARD_D, "metal_dark", 142}, {C_CHROME, "chrome", 20}});
  expect_box(bbox(c[0].faces, 0, 6), {-35, -22, 0, 35, -14, 64}, 1e-9);
  const Faces strap(c[0].faces.begin() + 6, c[0].faces.end() - 16);
  const auto arc = bar_axes(strap, 8);
  ASSERT_EQ(arc.size(), 12u);
  // The strap has radius 0.34 * 64 = 21.76 about a centre at z 0.62 * 64 = 39.68, so its top lies
  // at 61.44. The legs go on down from its two ends.
  expect_pt(arc[0].first, {-21.76, 0, 39.68}, 1e-9);
  expect_pt(arc[5].second, {0, 0, 61.44}, 1e-9);
  expect_pt(arc[11].second, {21.76, 0, 39.68}, 1e-9);
  const Faces legs(c[0].faces.end() - 16, c[0].faces.end());
  const auto leg = bar_axes(legs, 6);
  expect_pt(leg[0].first, {-21.76, 0, 39.68}, 1e-9);
  expect_pt(leg[0].second, {-21.76, 0, 32.064}, 1e-9);
  expect_pt(leg[1].second, {21.76, 0, 32.064}, 1e-9);
  // Bar radius: 0.1 r raised to 4.
  EXPECT_NEAR(bbox(strap, 0, 1).y1 - bbox(strap, 0, 1).y0, 8, 1e-9);
  expect_box(bbox(c[1].faces, 0, 10), {-30, -18 - 5, 7.68, -20, -18 + 5, 19.2}, 1e-9);

  const struct {
    double w, h, screw_x, bar_r;
  } sizes[] = {{40, 100, 10, 4}, {200, 150, 90, 5.1}, {16, 64, -2, 4}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.w);
    const Groups g = pipe_clip(s.w, 44, s.h);
    const Box3 screw = bbox(g[1].faces, 10, 10);
    EXPECT_NEAR((screw.x0 + screw.x1) / 2, s.screw_x, 1e-9);
    const Box3 cap = bbox(g[0].faces, 6, 1);  // the strap's first cap, across y
    EXPECT_NEAR(cap.y1 - cap.y0, 2 * s.bar_r, 1e-9);
  }
}

TEST(FurgenFittings, NinetyDegreeElbows) {
  // The bend radius is 0.3 of the smaller side, here 66, and the arc's centre is (44, -44), the
  // corner where the two leg lines meet. Its midpoint is therefore 44 - 46.669 = -2.669.
  const Elbow90 e = _elbow90_line(220, 220, 32);
  ASSERT_EQ(e.pts.size(), 14u);
  expect_pt(e.pts[0], {-110, -44, 16}, 1e-9);
  expect_pt(e.pts[1], {-22, -44, 16}, 1e-9);
  // The arc repeats the end point of the first leg. The tube skips that zero-length pair, so 14
  // points give 12 bars, the 192 faces expected below.
  expect_pt(e.pts[2], {-22, -44, 16}, 1e-9);
  expect_pt(e.pts[7], {-2.669, 2.669, 16});  // the arc is not tangent to the legs
  expect_pt(e.pts[12], {44, 22, 16}, 1e-9);
  expect_pt(e.pts[13], {44, 110, 16}, 1e-9);

  const Groups s = pipe_elbow90();
  expect_groups(s, {{C_PPR, "plastic", 192}, {C_PPR_D, "plastic", 34}});
  expect_box(bbox(s[1].faces, 0, 18), {-110, -44 - 17.28, 16 - 17.28, -74.8, -44 + 17.28, 16 + 17.28}, 1e-9);
  const Box3 cross = bbox(s[1].faces, 18, 16);
  EXPECT_NEAR(cross.x0, 26.4, 1e-9);
  EXPECT_NEAR(cross.x1, 61.6, 1e-9);
  EXPECT_NEAR(cross.y0, 72.72, 1e-9);
  EXPECT_NEAR(cross.y1, 107.28, 1e-9);

  // The cross collar also measures 2.2 r but has no upper limit: r 37.5 gives 82.5, from 6.75 to
  // 89.25, while the collar on the first leg stops at 60.
  const Groups d = pipe_drain_elbow90();
  expect_groups(d, {{C_PVC, "plastic", 192}, {C_PVC_D, "plastic", 34}});
  EXPECT_NEAR(bbox(d[1].faces, 0, 18).x1, -60, 1e-9);
  const Box3 dc = bbox(d[1].faces, 18, 16);
  EXPECT_NEAR(dc.x0, 6.75, 1e-9);
  EXPECT_NEAR(dc.x1, 89.25, 1e-9);
  EXPECT_NEAR(dc.y1, 140.5, 1e-9);

  const Elbow90 narrow = _elbow90_line(220, 120, 32);
  expect_pt(narrow.pts[1], {38, -24, 16}, 1e-9);
  expect_pt(narrow.pts.back(), {74, 60, 16}, 1e-9);
  const Box3 nc = bbox(pipe_elbow90(220, 120, 32)[1].faces, 18, 16);
  EXPECT_NEAR((nc.y0 + nc.y1) / 2, 40, 1e-9);
  EXPECT_NEAR(nc.x0, 56.4, 1e-9);

  // Tiny: no first-leg point, no second leg; one bar from the start.
  const Elbow90 tiny = _elbow90_line(2, 2, 2);
  // Twelve points are the start and the 11 points of the arc. With radius 0.6 the arc steps are
  // about 0.09 long, too short for a bar.
  EXPECT_EQ(tiny.pts.size(), 12u);
  expect_pt(tiny.pts.back(), {0.4, 0.2, 1}, 1e-9);
  EXPECT_EQ(pipe_elbow90(2, 2, 2)[0].faces.size(), 16u);
  EXPECT_EQ(gas_elbow90(2, 2, 2)[0].faces.size(), 16u);
}

TEST(FurgenFittings, FortyFiveDegreeElbow) {
  const struct {
    double w, l, h;
    Pt3 end;
    double collar;
  } cases[] = {{200, 140, 32, {-78.08, 70, 16}, 35.2},
               {100, 300, 32, {-50, -77.2, 16}, 35.2},
               {200, 140, 75, {-78.08, 70, 37.5}, 60}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.w + c.l + c.h);
    const Groups g = pipe_elbow45(c.w, c.l, c.h);
    expect_groups(g, {{C_PPR, "plastic", 160}, {C_PPR_D, "plastic", 18}});
    expect_pt(bar_axes(g[0].faces, 14).back().second, c.end);
    EXPECT_NEAR(bbox(g[1].faces).x1 - bbox(g[1].faces).x0, c.collar, 1e-9);
  }
  const Groups g = pipe_elbow45(200, 140, 32);
  const auto bars = bar_axes(g[0].faces, 14);
  expect_pt(bars[0].second, {4.8, -60.48, 16}, 1e-9);
  expect_pt(bars.back().first, {18.742, -26.822, 16});
  // From y -26.822 to 70 is 96.822, and times the square root of 2 that gives the length 136.927.
  EXPECT_NEAR(std::hypot(bars.back().second[0] - 18.742, bars.back().second[1] + 26.822), 136.927, 1e-3);
  EXPECT_NEAR(bbox(g[0].faces).y0, -76.48, 1e-9);  // the thick first leg reaches past -l/2
  expect_groups(pipe_elbow45(200, 140, 75, "drain"), {{C_PVC, "plastic", 160}, {C_PVC_D, "plastic", 18}});
  // t stays capped on a vast footprint.
  const auto far = bar_axes(pipe_elbow45(1e12, 1e12, 32)[0].faces, 14);
  EXPECT_NEAR(
      std::hypot(far.back().second[0] - far.back().first[0], far.back().second[1] - far.back().first[1]),
      100000, 1e-3);
}

TEST(FurgenFittings, TeeAndTrap) {
  const Groups t = pipe_tee();
  // The 58 collar faces are two run collars of 18, the branch collar of 16 and the centre box of
  // 6, in that order.
  expect_groups(t, {{C_PPR, "plastic", 40}, {C_PPR_D, "plastic", 58}});
  // The tolerance of 0.3 covers the 18-gon, whose flat top and bottom lie 16 - 16 * cos 10 = 0.243
  // inside the nominal radius.
  expect_box(bbox(t[0].faces, 0, 20), {-130, -16, 16 - 16, 130, 16, 16 + 16}, 0.3);
  EXPECT_NEAR(bbox(t[0].faces, 20, 20).y0, 0, 1e-9);
  EXPECT_NEAR(bbox(t[0].faces, 20, 20).y1, 100, 1e-9);
  EXPECT_NEAR(bbox(t[1].faces, 0, 18).x1, -94.8, 1e-9);
  EXPECT_NEAR(bbox(t[1].faces, 18, 18).x0, 94.8, 1e-9);
  const Box3 branch = bbox(t[1].faces, 36, 16);
  EXPECT_NEAR(branch.y0, 76, 1e-9);
  EXPECT_NEAR(branch.x1, 17.28, 1e-9);
  expect_box(bbox(t[1].faces, 52, 6), {-20, -20, 0, 20, 20, 36}, 1e-9);

  const Groups p = pipe_trap();
  expect_groups(p, {{C_PVC, "plastic", 320}, {C_PVC_D, "plastic", 30}});
  const auto bars = bar_axes(p[0].faces, 14);
  ASSERT_EQ(bars.size(), 20u);
  // The ends lie one pipe radius below the full height, 180 - 27 = 153. In the last check of this
  // test the radius is 20 and the end is at 160.
  expect_pt(bars[0].first, {-120, 0, 153}, 1e-9);
  // The bend's radius is 69.75 and its centre height 98.75, so that the lowest point comes out at
  // 29. Bars 2 to 17 form the half circle, which puts that point at the end of bar 9.
  expect_pt(bars[1].second, {-69.75, 0, 98.75}, 1e-9);
  expect_pt(bars[9].second, {0, 0, 29}, 1e-9);  // the tube's lowest centre, r + 2 above the floor
  expect_pt(bars.back().second, {120, 0, 153}, 1e-9);
  const Box3 outlet = bbox(p[1].faces, 0, 16);
  EXPECT_NEAR(outlet.x0, 94, 1e-9);
  EXPECT_NEAR(outlet.x1, 120, 1e-9);
  EXPECT_NEAR(outlet.y1, 29.16, 1e-9);
  const Box3 boss = bbox(p[1].faces, 16, 14);
  EXPECT_NEAR(boss.x1, 31.05, 1e-9);
  EXPECT_NEAR(boss.z0, 147, 1e-9);
  EXPECT_NEAR(boss.z1, 167, 1e-9);

  const auto small = bar_axes(pipe_trap(100, 60, 180)[0].faces, 14);
  expect_pt(small[1].second, {-30, 0, 47}, 1e-9);
  expect_pt(bar_axes(pipe_trap(240, 40, 180)[0].faces, 14)[0].first, {-120, 0, 160}, 1e-9);
}

// ---- Gas -----------------------------------------------------------------------

TEST(FurgenGas, StraightElbowValveClip) {
  const Groups s = gas_straight();
  expect_groups(s, {{C_GAS, "metal_dark", 20}, {C_GAS_D, "metal_dark", 32}, {C_VALVE, "metal_brass", 16}});
  const Box3 sl = bbox(s[1].faces, 0, 16);
  EXPECT_NEAR(sl.x1, -444, 1e-9);
  EXPECT_NEAR(sl.y1, 18.56, 1e-9);
  // The 14-gon has corners on the y axis but flats above and below. It reaches 18.56 in y, but
  // only 18.56 * cos(PI / 14) = 18.095 in z, hence 16 - 18.095.
  EXPECT_NEAR(sl.z0, -2.095, 1e-3);
  EXPECT_NEAR(bbox(s[1].faces, 16, 16).x0, 444, 1e-9);
  const Box3 band = bbox(s[2].faces);
  EXPECT_NEAR(band.x0, -24, 1e-9);
  EXPECT_NEAR(band.y1, 20.48, 1e-9);
  EXPECT_NEAR(band.z0, -3.967, 1e-3);
  EXPECT_NEAR(bbox(s[0].faces).z0, 0.243, 1e-3);
  // The sleeve takes 0.09 of the length up to a limit: 300 gives 27 and 40 gives 3.6, while 1000
  // would give 90 and stays at 56.
  EXPECT_NEAR(bbox(gas_straight(300, 32, 32)[1].faces, 0, 16).x1, -150 + 27, 1e-9);
  const Groups shortp = gas_straight(40, 32, 32);
  EXPECT_NEAR(bbox(shortp[1].faces, 0, 16).x1, -20 + 3.6, 1e-9);
  // The brass band keeps its half width of 24 at every length tried here, so on a pipe 40 long it
  // reaches past both ends at 20.
  EXPECT_NEAR(bbox(shortp[2].faces).x0, -24, 1e-9);
  EXPECT_NEAR(bbox(gas_straight(1000, 50, 25)[0].faces).y1, 12.5, 1e-9);

  const Groups e = gas_elbow90();
  expect_groups(e, {{C_GAS, "metal_dark", 192}, {C_GAS_D, "metal_dark", 32}});
  const Box3 first = bbox(e[1].faces, 0, 16);
  EXPECT_NEAR(first.x0, -110, 1e-9);
  EXPECT_NEAR(first.x1, -70, 1e-9);
  EXPECT_NEAR(first.y0, -44 - 18.56, 1e-9);
  // The second sleeve lies across the leg at x 44, with its middle 34 before the leg's end: 110 -
  // 34 = 76, and 60 - 34 = 26 for the narrow footprint below.
  const Box3 cross = bbox(e[1].faces, 16, 16);
  EXPECT_NEAR(cross.x0, 23.2, 1e-9);
  EXPECT_NEAR(cross.x1, 64.8, 1e-9);
  EXPECT_NEAR(cross.y0, 57.44, 1e-9);
  EXPECT_NEAR(cross.y1, 94.56, 1e-9);
  const Box3 nc = bbox(gas_elbow90(220, 120, 32)[1].faces, 16, 16);
  EXPECT_NEAR((nc.y0 + nc.y1) / 2, 26, 1e-9);
  EXPECT_NEAR(nc.x1, 94.8, 1e-9);

  const Groups v = gas_valve();
  expect_groups(v, {{C_VALVE, "metal_brass", 30}, {C_GAS, "plastic", 6}, {C_GAS_D, "metal_dark", 32}});
  const Box3 neck = bbox(v[0].faces, 18, 12);
  EXPECT_NEAR(neck.x1, 14.784, 1e-9);
  EXPECT_NEAR(neck.z0, 60.96, 1e-9);
  EXPECT_NEAR(neck.z1, 91.2, 1e-9);
  expect_box(bbox(v[1].faces), {-80.64, -10.08, 91.2, 80.64, 10.08, 104.64}, 1e-9);
  const Box3 vs = bbox(v[2].faces, 0, 16);
  EXPECT_NEAR(vs.x1, -46, 1e-9);
  EXPECT_NEAR(vs.y1, 38.304, 1e-9);
  EXPECT_NEAR(bbox(gas_valve(160, 200, 120)[2].faces).z0, 0.789, 1e-3);
  // The valve's top must stay within 0.91 of h for flat and tall, short and long footprints, so
  // neither size may push the handle out of that height.
  for (const double h : {10.0, 120.0, 900.0})
    for (const double l : {5.0, 80.0, 2000.0}) EXPECT_LE(bbox(gas_valve(160, l, h)).z1, 0.91 * h + 1e-9);

  const Groups c = gas_clip();
  expect_groups(c, {{C_GAS, "metal_dark", 126}, {C_CHROME, "chrome", 20}});
  EXPECT_EQ(c[1].faces, pipe_clip()[1].faces);
  // The gas clip is the pipe clip without its two legs, 142 - 16 = 126 faces. The legs come last
  // in the pipe clip, so comparing the leading faces covers the whole gas list.
  EXPECT_TRUE(std::equal(c[0].faces.begin(), c[0].faces.end(), pipe_clip()[0].faces.begin()));
}

}  // namespace
}  // namespace orvu::furgen
