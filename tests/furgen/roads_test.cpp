// The road kind table, the straight roads and their details, and the road
// bends: geometry record, annular blocks, curbs, bands, joints, lane marks.

#include "contract.h"
#include "data/tables_floor.h"
#include "dining_checks.h"
#include "furgen/roads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;
using test::expect_box;
using test::newell;

constexpr double PI = std::numbers::pi;

using test::solids;

// The order of the table matters, because the entries are reached by index here and row 1, cement,
// answers for every key that is not found.
TEST(FurgenRoads, KindTableAndLookup) {
  const auto& t = _ROAD_KIND();
  ASSERT_EQ(t.size(), 6u);
  const char* keys[] = {"asphalt", "cement", "sidewalk", "cobble", "gravel", "deck"};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(t[i].first, keys[i]);
  EXPECT_EQ(t[0].second.col, C_ROAD_ASPHALT);
  EXPECT_EQ(t[5].second.col, C_ROAD_DECK);
  EXPECT_TRUE(t[0].second.lane);
  EXPECT_EQ(_road_spec("deck").plank, 140.0);
  // Comparing addresses shows that the lookup returns the table's own entry and not a copy.
  EXPECT_EQ(&_road_spec("gravel"), &t[4].second);
  // Exact text only; everything else is the table's own cement row.
  for (const std::optional<std::string_view> k :
       {std::optional<std::string_view>("Deck"), std::optional<std::string_view>(" deck"),
        std::optional<std::string_view>(""), std::optional<std::string_view>()}) {
    EXPECT_EQ(&_road_spec(k), &t[1].second);
  }
  EXPECT_EQ(_road_spec(std::nullopt).joint, 4000.0);
  EXPECT_EQ(_road_spec(std::nullopt).curb, (std::array<double, 2>{0.0, 0.0}));
}

// The app's road surface records and bend footprint hold the same numbers.
TEST(FurgenRoads, KindsAgreeWithTheRoadSurfaces) {
  // The two tables must be changed together. A record leaves out band and plank when its kind has
  // none, so a missing entry counts as 0.
  const Value& surf = data::ROAD_SURFACES();
  for (const auto& [key, kind] : _ROAD_KIND()) {
    SCOPED_TRACE(key);
    const Value& s = surf.at("road_" + key);
    EXPECT_EQ(s["kind"], key);
    EXPECT_EQ(s["curb"][0].get<double>(), kind.curb[0]);
    EXPECT_EQ(s["curb"][1].get<double>(), kind.curb[1]);
    EXPECT_EQ(s["lane"].get<bool>(), kind.lane);
    EXPECT_EQ(s["joint"].get<double>(), kind.joint);
    EXPECT_EQ(s.contains("band") ? s["band"].get<double>() : 0.0, kind.band);
    EXPECT_EQ(s.contains("plank") ? s["plank"].get<double>() : 0.0, kind.plank);
  }
  // A bend fills a square of 2.5 road widths, the inner radius of 1.5 plus the road itself: a
  // 10000 square holds a 4000 road.
  EXPECT_EQ(1.0 + _CURVE_R_IN, data::ROAD_CURVE_BBOX);
}

TEST(FurgenRoads, BaseBlockAndRecord) {
  // The base returns the block and the record of half sizes that the detail builders take as
  // input.
  const auto [body, g] = _road_base(3000, 4000, 100);
  EXPECT_EQ(body, box(-1500, -2000, 0, 1500, 2000, 100));
  EXPECT_EQ(g.hw, 1500.0);
  EXPECT_EQ(g.hf, 2000.0);
  EXPECT_EQ(g.h, 100.0);
  EXPECT_EQ(g.w, 3000.0);
  EXPECT_EQ(g.l, 4000.0);
  // Zero width still yields the six faces, so the body group keeps its shape.
  const auto [flat, g0] = _road_base(0, 4000, 100);
  EXPECT_EQ(g0.hw, 0.0);
  EXPECT_EQ(flat.size(), 6u);
}

// Curbs are 150 wide and 190 high and start 4 below the road's top, at 96, so that they overlap
// the body. The edge lines are 110 wide, centred 190 inside the curb: 2000 - 150 - 190 = 1660.
TEST(FurgenRoads, AsphaltCurbsEdgeLinesAndDash) {
  const Groups g = road_asphalt(3000, 4000, 100);
  test::expect_groups(
      g, {{C_ROAD_ASPHALT, "concrete", 6}, {C_ROAD_CURB, "stone", 12}, {C_ROAD_MARK, "concrete", 18}});
  const auto curbs = solids(g[1].faces);
  expect_box(curbs[0], {-1500, -2000, 96, 1500, -1850, 290});
  expect_box(curbs[1], {-1500, 1850, 96, 1500, 2000, 290});
  const auto marks = solids(g[2].faces);
  expect_box(marks[0], {-1440, -1715, 100, 1440, -1605, 101.5});
  expect_box(marks[1], {-1440, 1605, 100, 1440, 1715, 101.5});
  expect_box(marks[2], {-800, -55, 100, 800, 55, 101.5});  // the single dash

  // Dashes by length: none up to 1400, the last one cut 700 short of the end.
  struct Case {
    double w;
    std::size_t dashes;
    double last_x0, last_x1;
  };
  // Dashes are 2000 long, repeat every 3500 and keep 700 from both ends. At 3000 the only one is
  // cut to -800..800. At 30000 the ninth starts at -14300 + 8 x 3500 = 13700 and is cut at 14300.
  // At 1400 start and limit meet at 0, so none is made.
  for (const Case& c : {Case{1400, 0, 0, 0}, Case{1500, 1, -50, 50}, Case{3000, 1, -800, 800},
                        Case{30000, 9, 13700, 14300}}) {
    SCOPED_TRACE(c.w);
    const auto m = solids(road_asphalt(c.w, 4000, 100)[2].faces);
    // The two edge lines come first and are present at each length, so the dashes follow from
    // index 2.
    ASSERT_EQ(m.size(), 2 + c.dashes);
    // Without a dash the last mark would be an edge line, and the comparison would read the wrong
    // block.
    if (c.dashes) {
      EXPECT_NEAR(m.back().x0, c.last_x0, 1e-9);
      EXPECT_NEAR(m.back().x1, c.last_x1, 1e-9);
    }
  }
  // Below w 120 the edge lines come out with their x extents reversed.
  EXPECT_EQ(road_asphalt(100, 4000, 100)[2].faces[0], box(10, -1715, 100, -10, -1605, 101.5)[0]);
}

TEST(FurgenRoads, AsphaltEdgeLinesCrossBelowWidth680) {
  // Each edge line's centre is sy * (hf - 150 - 190): on the far side of the centre line when negative.
  for (const auto& [l, yc] : {std::pair{4000.0, -1660.0}, std::pair{680.0, 0.0}, std::pair{600.0, 40.0}}) {
    SCOPED_TRACE(l);
    const auto m = solids(road_asphalt(3000, l, 100)[2].faces);
    // For l = 680 both lines fall on the centre, 340 - 340 = 0. For 600 the value is -40, and the
    // line of the negative side ends up at +40.
    EXPECT_NEAR((m[0].y0 + m[0].y1) / 2, yc, 1e-9);
    EXPECT_NEAR((m[1].y0 + m[1].y1) / 2, -yc, 1e-9);
  }
}

// The number of panels is the width over the joint step of 4000, rounded with halves going to the
// even number. The panels are equal and joints stand only between them: 14000 gives 4 panels of
// 3500 and 3 joints.
TEST(FurgenRoads, JointsByPanelsHalfEven) {
  struct Case {
    double w;
    std::vector<double> xs;
  };
  // 0.75 -> 1, 1.5 -> 2, 2.5 -> 2, 3.5 -> 4 panels.
  for (const Case& c : {Case{3000, {}}, Case{6000, {0}}, Case{10000, {0}}, Case{14000, {-3500, 0, 3500}}}) {
    SCOPED_TRACE(c.w);
    const Groups g = road_cement(c.w, 3000, 100);
    const auto j = solids(g[1].faces);
    ASSERT_EQ(j.size(), c.xs.size());
    for (std::size_t i = 0; i < j.size(); ++i)
      expect_box(j[i], {c.xs[i] - 11, -1500, 91, c.xs[i] + 11, 1500, 99}, 1e-9);
  }
  const auto [body, g] = _road_base(3000, 3000, 100);
  // A step of 1 or less gives no joints, and a plank width of 0 gives no seams.
  EXPECT_TRUE(_road_joints(g, 1.0).empty());
  EXPECT_TRUE(_road_joints(g, -5.0).empty());
  EXPECT_TRUE(_road_planks(g, 0.0).empty());
  // A road of one panel keeps its joint group with no faces in it, so the edge group is still at
  // index 2.
  const Groups cem = road_cement(3000, 3000, 100);
  test::expect_groups(
      cem, {{C_ROAD_CEMENT, "concrete", 6}, {C_ROAD_JOINT, "concrete", 0}, {C_ROAD_EDGE, "concrete", 12}});
  expect_box(solids(cem[2].faces)[1], {-1500, 1410, 94, 1500, 1500, 101.5});
}

TEST(FurgenRoads, CobbleDeckSidewalkGravel) {
  const Groups cob = road_cobble(3000, 1500, 100);
  test::expect_groups(cob,
                      {{C_ROAD_COBBLE, "stone", 6}, {C_ROAD_JOINT, "stone", 12}, {C_ROAD_EDGE, "stone", 12}});
  const auto cj = solids(cob[1].faces);
  // 3000 / 900 is 3.33, which rounds to 3 panels with joints at -500 and 500.
  EXPECT_NEAR((cj[0].x0 + cj[0].x1) / 2, -500, 1e-9);  // three panels of 1000, not 900
  EXPECT_NEAR((cj[1].x0 + cj[1].x1) / 2, 500, 1e-9);
  expect_box(solids(cob[2].faces)[0], {-1500, -750, 94, 1500, -640, 102});
  expect_box(solids(cob[2].faces)[1], {-1500, 640, 94, 1500, 750, 102});

  // Boards of 140 fit 21.4 times into 3000, so there are 21 boards and 20 seams, 120 faces in all.
  const Groups deck = road_deck(3000, 1500, 100);
  test::expect_groups(
      deck,
      {{C_ROAD_DECK, "wood_dark", 6}, {C_ROAD_JOINT, "wood_dark", 120}, {C_FENCE_WOOD_D, "wood_dark", 12}});
  const auto seams = solids(deck[1].faces);
  // The first seam is one board in from the end, at -1500 + 142.857 = -1357.143. Seams stop 10
  // short of either side.
  const double x0 = -1500.0 + 3000.0 * 1 / 21;
  expect_box(seams[0], {x0 - 6, -740, 92, x0 + 6, 740, 99.5}, 1e-9);
  EXPECT_NEAR((seams[19].x0 + seams[19].x1) / 2, -1500.0 + 3000.0 * 20 / 21, 1e-9);
  expect_box(solids(deck[2].faces)[0], {-1500, -750, 92, 1500, -660, 103});
  // 100 / 140 would round to a single board; the minimum of two puts one seam in the middle.
  const auto one = solids(road_deck(100, 1500, 100)[1].faces);  // at least two boards
  ASSERT_EQ(one.size(), 1u);
  EXPECT_NEAR((one[0].x0 + one[0].x1) / 2, 0, 1e-12);

  const Groups side = road_sidewalk(3000, 1800, 100);
  test::expect_groups(
      side, {{C_ROAD_SIDEWALK, "concrete", 6}, {C_ROAD_CURB, "stone", 12}, {C_ROAD_EDGE, "stone", 12}});
  // The bands are 260 wide and centred at 0.34 of the half width, 0.34 x 900 = 306, hence 176 to
  // 436.
  expect_box(solids(side[2].faces)[0], {-1500, -436, 97, 1500, -176, 108});
  expect_box(solids(side[2].faces)[1], {-1500, 176, 97, 1500, 436, 108});
  expect_box(solids(side[1].faces)[0], {-1500, -900, 96, 1500, -760, 260});
  expect_box(solids(side[1].faces)[1], {-1500, 760, 96, 1500, 900, 260});

  const Groups grav = road_gravel(3000, 1200, 100);
  test::expect_groups(grav, {{C_ROAD_GRAVEL, "stone", 6}, {C_ROAD_CURB_D, "stone", 12}});
  // The gravel curb is 90 wide and 60 high, and like the other curbs it starts 4 below the top.
  expect_box(solids(grav[1].faces)[0], {-1500, -600, 96, 1500, -510, 160});
  expect_box(solids(grav[1].faces)[1], {-1500, 510, 96, 1500, 600, 160});
}

// ---- Bends ------------------------------------------------------------------------

// Radius of a model-frame point about the bend's ring centre.
double radius(const CurveGeom& g, const Pt3& p) { return std::hypot(p[0] + g.cx, p[1] + g.cy); }
// Adding cx and cy undoes the shift that centred the bend on the origin, so the angle is measured
// about the ring centre again and runs from -PI/2 to 0.
double angle(const CurveGeom& g, const Pt3& p) { return std::atan2(p[1] + g.cy, p[0] + g.cx); }

// Smallest and largest radius of faces [first, first + count).
std::pair<double, double> radii(const CurveGeom& g, const Faces& f, std::size_t first, std::size_t count) {
  // The start values lie beyond any real radius, so the first point replaces both. Only corner
  // points are measured; they lie on the true circles, whereas the straight edges between them cut
  // inside.
  double lo = 1e300, hi = -1e300;
  for (std::size_t i = first; i < first + count; ++i)
    for (const Pt3& p : f[i]) lo = std::min(lo, radius(g, p)), hi = std::max(hi, radius(g, p));
  return {lo, hi};
}

TEST(FurgenRoadBends, GeometryRecordAndBody) {
  const auto [g, body] = _curve_geom(10000, 10000, 100);
  EXPECT_EQ(g.r_in, 6000.0);
  EXPECT_EQ(g.r_out, 10000.0);
  EXPECT_EQ(g.rm, 8000.0);
  EXPECT_EQ(g.a0, -PI / 2);
  EXPECT_EQ(g.a1, 0.0);
  EXPECT_EQ(g.h, 100.0);
  EXPECT_EQ(g.l, 4000.0);
  // The centre comes from the points: x min is 6000 cos(-pi/2), not 0.
  EXPECT_EQ(g.cx, (6000.0 * std::cos(-PI / 2) + 10000.0) / 2.0);
  EXPECT_EQ(g.cy, -5000.0);
  // Top and bottom, 14 inner and 14 outer wall faces, then the two ends as faces 30 and 31.
  ASSERT_EQ(body.size(), 32u);
  expect_box(bbox(body), {-5000, -5000, 0, 5000, 5000, 100}, 1e-9);
  // The a0 end on x = -5000 up to the cosine's residue, the a1 end on y = 5000.
  EXPECT_EQ(body[30][0], (Pt3{6000 * std::cos(-PI / 2) - g.cx, -6000 - g.cy, 100}));
  EXPECT_EQ(body[30][1], (Pt3{10000 * std::cos(-PI / 2) - g.cx, -10000 - g.cy, 100}));
  expect_box(bbox(body, 30, 1), {-5000, -5000, 0, -5000, -1000, 100}, 1e-9);
  expect_box(bbox(body, 31, 1), {1000, 5000, 0, 5000, 5000, 100}, 1e-9);

  // l plays no part.
  const auto [g3, body3] = _curve_geom(10000, 3000, 100);
  // The length passed in is 3000, yet the body is the same down to the last bit.
  EXPECT_EQ(body3, body);
  EXPECT_EQ(g3.cx, g.cx);

  struct Case {
    double w, road, r_in, r_out, cx, cy;
  };
  // The road width never falls below 2: a w of 0, 1 or -20 gives the radii 3 and 5.
  for (const Case& c : {Case{7500, 3000, 4500, 7500, 3750, -3750}, Case{4500, 1800, 2700, 4500, 2250, -2250},
                        Case{3750, 1500, 2250, 3750, 1875, -1875}, Case{0, 2, 3, 5, 2.5, -2.5},
                        Case{1, 2, 3, 5, 2.5, -2.5}, Case{-20, 2, 3, 5, 2.5, -2.5}}) {
    SCOPED_TRACE(c.w);
    const auto [gc, bc] = _curve_geom(c.w, 0, 100);
    // The tolerances grow with the size, so that small and large bends are held to the same
    // relative precision.
    EXPECT_NEAR(gc.l, c.road, 1e-9 * c.road);
    EXPECT_NEAR(gc.r_in, c.r_in, 1e-9 * c.r_in);
    EXPECT_NEAR(gc.r_out, c.r_out, 1e-9 * c.r_out);
    EXPECT_NEAR(gc.cx, c.cx, 1e-9 * c.r_out);
    EXPECT_EQ(gc.cy, c.cy);
  }
}

TEST(FurgenRoadBends, RingFaceWallAndStrip) {
  // The points run along the inner arc from a0 to a1 and back along the outer one, so n segments
  // give 2 * (n + 1) points: 4 for one segment.
  const Face f = _ring_face(1, 2, 0, PI / 2, 5, 1);
  EXPECT_EQ(f, (Face{{1, 0, 5}, {std::cos(PI / 2), 1, 5}, {2 * std::cos(PI / 2), 2, 5}, {2, 0, 5}}));
  EXPECT_LT(newell(f)[2], 0);  // clockwise from above

  // One segment gives one wall face, which begins at the top of its start angle and ends at the
  // bottom of it.
  const Faces in = _ring_wall(3, 0, 1, 10, 20, 1, false);
  ASSERT_EQ(in.size(), 1u);
  EXPECT_EQ(in[0].front(), (Pt3{3, 0, 20}));
  EXPECT_EQ(in[0].back(), (Pt3{3, 0, 10}));
  EXPECT_TRUE(_ring_wall(3, 0, 1, 10, 20, 0, true).empty());

  const Faces s = _strip(100, 200, -PI / 2, 0, 0, 50, 14);
  ASSERT_EQ(s.size(), 32u);
  // With 14 segments the top and bottom have 30 points, and the 30 faces after them are quads.
  for (std::size_t i = 0; i < 32; ++i) EXPECT_EQ(s[i].size(), i < 2 ? 30u : 4u) << i;
  EXPECT_EQ(s[0], _ring_face(100, 200, -PI / 2, 0, 50, 14));
  const Face bottom = _ring_face(100, 200, -PI / 2, 0, 0, 14);
  // The bottom is the top's outline read backwards at the lower height, so the two face opposite
  // ways.
  EXPECT_EQ(s[1], Face(bottom.rbegin(), bottom.rend()));
  // Wound as built: sides outward, top, bottom and ends inward.
  auto outward = [&](std::size_t i) {
    const Pt3 n = newell(s[i]), c = test::centre(s[i]);
    const Pt3 mid{150 * std::cos(-PI / 4), 150 * std::sin(-PI / 4), 25};
    return n[0] * (c[0] - mid[0]) + n[1] * (c[1] - mid[1]) + n[2] * (c[2] - mid[2]) > 0;
  };
  EXPECT_FALSE(outward(0));
  EXPECT_FALSE(outward(1));
  // The strip is still unshifted, so the centre is zero. Faces 2 to 15 are the inner wall and 16
  // to 29 the outer one.
  EXPECT_NEAR(radius({.cx = 0, .cy = 0}, s[2][0]), 100, 1e-9);
  EXPECT_NEAR(radius({.cx = 0, .cy = 0}, s[16][0]), 200, 1e-9);
  for (std::size_t i = 2; i < 30; ++i) EXPECT_TRUE(outward(i)) << i;
  EXPECT_FALSE(outward(30));
  EXPECT_FALSE(outward(31));
  EXPECT_TRUE(_strip(100, 200, 0, 1, 0, 50, 0).empty());
}

TEST(FurgenRoadBends, ShiftAndCurbs) {
  const auto [g, body] = _curve_geom(10000, 10000, 100);
  const Faces before = body;
  // The shift is subtracted: 10 lowers x by 10, while -20 raises y by 20. The faces passed in must
  // stay as they were, as the comparison with the earlier copy shows.
  const Faces moved = _curve_shift(body, 10, -20);
  EXPECT_EQ(body, before);
  ASSERT_EQ(moved.size(), body.size());
  EXPECT_EQ(moved[5][2], (Pt3{body[5][2][0] - 10, body[5][2][1] + 20, body[5][2][2]}));

  // The inner curb comes first with 32 faces, then the outer one. Each takes its 150 from inside
  // the road, so the outer radii are 9850 and 10000.
  const Faces curbs = _curve_curbs(g, 150.0, 190.0);
  ASSERT_EQ(curbs.size(), 64u);
  const auto [i0, i1] = radii(g, curbs, 0, 32);
  const auto [o0, o1] = radii(g, curbs, 32, 32);
  EXPECT_NEAR(i0, 6000, 1e-6);
  EXPECT_NEAR(i1, 6150, 1e-6);
  EXPECT_NEAR(o0, 9850, 1e-6);
  EXPECT_NEAR(o1, 10000, 1e-6);
  EXPECT_DOUBLE_EQ(bbox(curbs).z0, 96);
  EXPECT_DOUBLE_EQ(bbox(curbs).z1, 290);
  // A segment count of 0 stands for the default. A count of 4 gives 2 + 2 x 4 + 2 = 12 faces for
  // each curb.
  EXPECT_EQ(_curve_curbs(g, 150.0, 190.0, 0), curbs);
  EXPECT_EQ(_curve_curbs(g, 150.0, 190.0, 4).size(), 24u);

  const auto [g45, b45] = _curve_geom(4500, 4500, 100);
  const Faces sc = _curve_curbs(g45, 140.0, 160.0);
  EXPECT_NEAR(radii(g45, sc, 0, 32).second, 2840, 1e-6);
  EXPECT_NEAR(radii(g45, sc, 32, 32).first, 4360, 1e-6);
  EXPECT_DOUBLE_EQ(bbox(sc).z1, 260);
}

TEST(FurgenRoadBends, AsphaltLaneMarks) {
  const Groups a = road_curve_asphalt(10000, 10000, 100);
  // Two full-arc lines, four dashes of 2 segments (8 faces each).
  test::expect_groups(
      a, {{C_ROAD_ASPHALT, "concrete", 32}, {C_ROAD_CURB, "stone", 64}, {C_ROAD_MARK, "concrete", 96}});
  const auto [g, body] = _curve_geom(10000, 10000, 100);
  const Faces& m = a[2].faces;
  // The edge lines are centred 150 + 190 = 340 inside the road's borders, at radius 6340 and 9660,
  // and reach 55 to either side.
  EXPECT_NEAR(radii(g, m, 0, 32).first, 6340 - 55, 1e-6);
  EXPECT_NEAR(radii(g, m, 32, 32).second, 9660 + 55, 1e-6);
  const double arc = 8000 * PI / 2;
  // Along the centre line of 8000 x PI / 2 = 12566.37 a dash starts every 3500. The last covers
  // 10500 to 12500, so it fits uncut; the next start, 14000, is past the end.
  const double starts[] = {0, 3500, 7000, 10500};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    // The two lines take the first 64 faces and each dash 2 + 2 x 2 + 2 = 8.
    const std::size_t first = 64 + 8 * std::size_t(k);
    const Face& top = m[first];
    ASSERT_EQ(top.size(), 6u);  // 2 segments
    // A length along the arc becomes an angle by its share of the quarter turn.
    EXPECT_NEAR(angle(g, top.front()), -PI / 2 + PI / 2 * (starts[k] / arc), 1e-9);
    // With two segments the inner arc has three points, so point 2 is the dash's end.
    EXPECT_NEAR(angle(g, top[2]), -PI / 2 + PI / 2 * ((starts[k] + 2000) / arc), 1e-9);
    EXPECT_NEAR(radius(g, top.front()), 8000 - 55, 1e-6);
  }
  EXPECT_NEAR(arc - 12500, 66.37, 0.01);
  // A centre line of 200 or less: the edge lines alone.
  const auto [small, sb] = _curve_geom(150, 150, 100);
  // A w of 150 gives a road of 60 and a centre radius of 120, so the arc is about 188.5.
  EXPECT_LE(small.rm * PI / 2, 200.0);
  EXPECT_EQ(_curve_lane(small, 150.0).size(), 64u);
}

TEST(FurgenRoadBends, JointsEdgesAndBands) {
  const Groups cem = road_curve_cement(7500, 7500, 100);
  test::expect_groups(
      cem, {{C_ROAD_CEMENT, "concrete", 32}, {C_ROAD_JOINT, "concrete", 8}, {C_ROAD_EDGE, "concrete", 64}});
  const auto [gc, bc] = _curve_geom(7500, 7500, 100);
  // The centre arc of 6000 x PI / 2 = 9425 holds 2.36 steps of 4000, which rounds to 2 panels and
  // one joint in the middle. Joints stop 20 short of both borders.
  EXPECT_NEAR(radii(gc, cem[1].faces, 0, 8).first, 4520, 1e-6);
  EXPECT_NEAR(radii(gc, cem[1].faces, 0, 8).second, 7480, 1e-6);
  EXPECT_NEAR(angle(gc, cem[1].faces[0][1]), -PI / 4, 1e-9);  // the middle of the joint's top arc
  EXPECT_NEAR(radii(gc, cem[2].faces, 0, 32).second, 4590, 1e-6);
  EXPECT_NEAR(radii(gc, cem[2].faces, 32, 32).first, 7410, 1e-6);
  EXPECT_DOUBLE_EQ(bbox(cem[2].faces).z0, 94);
  EXPECT_DOUBLE_EQ(bbox(cem[2].faces).z1, 101.5);
  EXPECT_DOUBLE_EQ(bbox(cem[1].faces).z1, 99);

  const Groups cob = road_curve_cobble(3750, 3750, 100);
  test::expect_groups(
      cob, {{C_ROAD_COBBLE, "stone", 32}, {C_ROAD_JOINT, "stone", 32}, {C_ROAD_EDGE, "stone", 64}});
  const auto [gb, bb] = _curve_geom(3750, 3750, 100);
  // The arc of 4712 over steps of 900 gives 5.24, so 5 panels and 4 joints at fifths of the
  // quarter turn.
  for (int k = 0; k < 4; ++k)
    EXPECT_NEAR(angle(gb, cob[1].faces[8 * std::size_t(k)][1]), -PI / 2 + PI / 2 * (k + 1) / 5, 1e-9) << k;
  EXPECT_NEAR(radii(gb, cob[1].faces, 0, 8).first, 2270, 1e-6);
  EXPECT_NEAR(radii(gb, cob[2].faces, 0, 32).second, 2360, 1e-6);
  EXPECT_DOUBLE_EQ(bbox(cob[2].faces).z1, 102);

  // Steps of 1 or less and arcs under 1.5 steps: no joints, the group stays.
  EXPECT_TRUE(_curve_joints(gc, 1.0).empty());
  // The arc is 1.4 steps long, which rounds to one panel.
  EXPECT_TRUE(_curve_joints(gc, gc.rm * PI / 2 / 1.4).empty());

  const Groups side = road_curve_sidewalk(4500, 4500, 100);
  test::expect_groups(
      side, {{C_ROAD_SIDEWALK, "concrete", 32}, {C_ROAD_CURB, "stone", 64}, {C_ROAD_EDGE, "stone", 64}});
  const auto [gs, bs] = _curve_geom(4500, 4500, 100);
  // The bands are centred 0.34 x 1800 = 612 to either side of the centre radius 3600, at 2988 and
  // 4212, and are 260 wide.
  EXPECT_NEAR(radii(gs, side[2].faces, 0, 32).first, 2858, 1e-6);
  EXPECT_NEAR(radii(gs, side[2].faces, 0, 32).second, 3118, 1e-6);
  EXPECT_NEAR(radii(gs, side[2].faces, 32, 32).first, 4082, 1e-6);
  EXPECT_NEAR(radii(gs, side[2].faces, 32, 32).second, 4342, 1e-6);
  EXPECT_DOUBLE_EQ(bbox(side[2].faces).z0, 97);
  EXPECT_DOUBLE_EQ(bbox(side[2].faces).z1, 108);
  // Below a road width of 1687.5 the bands reach into the curbs (kept as computed).
  const auto [gn, bn] = _curve_geom(1600 * 2.5, 0, 100);
  const Faces band = _curve_band(gn, 260.0, 8.0);
  EXPECT_LT(radii(gn, band, 0, 32).first, gn.r_in + 140.0);

  // Every detail of a bend lies in the model frame with its body.
  const Box3 all = bbox(road_curve_asphalt(10000, 10000, 100));
  // The details are built about the ring centre and shifted afterwards; one left unshifted would
  // break these limits.
  EXPECT_NEAR(all.x0, -5000, 1e-6);
  EXPECT_NEAR(all.x1, 5000, 1e-6);
  EXPECT_NEAR(all.y0, -5000, 1e-6);
  EXPECT_NEAR(all.y1, 5000, 1e-6);
}

}  // namespace
}  // namespace orvu::furgen
