// The gate kit (frame, arch outline, leaf outline and pair, ornaments,
// leaves) and the six gates.

#include "base/errors.h"
#include "contract.h"
#include "furgen/fences.h"
#include "furgen/gates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;
using test::expect_box;

// Builds gates and their parts at fixed sizes and compares boxes, points and face counts with
// hand-worked numbers. The leaf checks start from a GateGeo, made by _gate_frame or by the shorter
// level_geo, and pass it to a leaf builder. Parts are found by position: solids lie one after
// another in a face list, so a start index and a face count pick one out, and the order in which a
// builder appends its parts is tested along with their shape. box_at counts in solids of six
// faces, so it fits only where the faces before the wanted solid come in sixes.
Box3 box_at(const Faces& f, std::size_t i) { return bbox(f, 6 * i, 6); }
double mid_x(const Box3& b) { return (b.x0 + b.x1) / 2.0; }
double mid_z(const Box3& b) { return (b.z0 + b.z1) / 2.0; }

// A level leaf outline: x0..x1 = -op_x..0 on the left, the top line at `top`.
GateGeo level_geo(double op_x, double z0, double top, double leaf_y = 0.0, double leaf_th = 64.0) {
  GateGeo g{};
  // The leaf outline lies 18 under the frame's top line, so zt is set 18 higher: a top of 2100
  // needs zt = 2118. With r = 0 the top is flat.
  g.op_x = op_x, g.z0 = z0, g.zt = top + 18.0, g.r = 0.0, g.leaf_y = leaf_y, g.leaf_th = leaf_th;
  return g;
}

// Points are compared by index, so a face with the same corners but another starting point or the
// opposite winding does not match. The size assertion returns early, which keeps the loop from
// indexing past a short face.
void expect_face(const Face& got, const Face& want, double tol = 1e-6) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i)
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(got[i][k], want[i][k], tol) << "point " << i << " axis " << k;
}

// ---- Frame -----------------------------------------------------------------------------

TEST(FurgenGateFrame, FlatFrameRecordAndParts) {
  // At this height the levels are shares of 2750: z0 = 0.05 * 2750 = 137.5, th = 0.065 * 2750 =
  // 178.75, cape = 0.046 * 2750 = 126.5. From the top down, z_cap = 2750 - 126.5 - 178.75 =
  // 2444.75, and the spring is one more th below, at 2266. The opening's half-width is 1500 - 420
  // = 1080.
  const GateFrame f = _gate_frame(3000.0, 240.0, 2750.0, 420.0);
  const GateGeo& g = f.geo;
  EXPECT_DOUBLE_EQ(g.op_x, 1080.0);
  EXPECT_DOUBLE_EQ(g.z0, 137.5);
  EXPECT_DOUBLE_EQ(g.plinth, 137.5);
  EXPECT_DOUBLE_EQ(g.th, 178.75);
  EXPECT_DOUBLE_EQ(g.z_lintel, 60.5);
  EXPECT_DOUBLE_EQ(g.cape, 126.5);
  EXPECT_DOUBLE_EQ(g.z_cap, 2444.75);
  EXPECT_DOUBLE_EQ(g.pier_z1, 2444.75);
  for (const double v : {g.spring, g.side_top, g.zt, g.apex, g.topz(0.0), g.topz(900.0), g.topz(-5000.0)})
    EXPECT_DOUBLE_EQ(v, 2266.0);
  EXPECT_DOUBLE_EQ(g.r, 0.0);
  EXPECT_DOUBLE_EQ(g.pw, 420.0);
  EXPECT_DOUBLE_EQ(g.hw, 1500.0);
  EXPECT_DOUBLE_EQ(g.hf, 120.0);
  EXPECT_DOUBLE_EQ(g.leaf_y, -253.5);
  EXPECT_DOUBLE_EQ(g.leaf_th, 64.0);
  test::expect_groups(f.groups, {{C_GATE_CAP, "concrete", 12},
                                 {C_GATE_CAP, "stone", 6},
                                 {C_GATE_CAP, "stone", 6},
                                 {C_GATE_BRICK, "brick", 12}});
  expect_box(box_at(f.groups[0].faces, 0), {-1540, -150, 0, 1540, 150, 137.5});
  expect_box(box_at(f.groups[0].faces, 1), {-1540, -150, 2444.75, 1540, 150, 2750});
  expect_box(box_at(f.groups[1].faces, 0), {-1502, -158, 2422.75, 1502, 158, 2444.75});
  expect_box(box_at(f.groups[2].faces, 0), {-1500, -138, 2087.25, 1500, 138, 2444.75});
  expect_box(box_at(f.groups[3].faces, 0), {-1500, -120, 137.5, -1080, 120, 2444.75});
  expect_box(box_at(f.groups[3].faces, 1), {1080, -120, 137.5, 1500, 120, 2444.75});
}

TEST(FurgenGateFrame, BeamDepthLintelAndCapBand) {
  const GateFrame ring = _gate_frame(3600.0, 340.0, 3100.0, 580.0, {.ring = 272.8});
  EXPECT_DOUBLE_EQ(ring.geo.th, 272.8);
  EXPECT_NEAR(ring.geo.z_cap, 2684.6, 1e-9);
  EXPECT_NEAR(ring.geo.spring, 2411.8, 1e-9);
  expect_box(bbox(ring.groups[2].faces), {-1800, -188, 2139.0, 1800, 188, 2684.6}, 1e-9);

  // Beam depth with no ring, and a ring of 0 counting as none.
  struct Depth {
    double h;
    std::optional<double> ring;
    double th;
  };
  // At 3000 the depth is a share of the height, 0.065 * 3000 = 195. The same share would be only
  // 65 at 1000 and 32.5 at 500, where the rows want 160 and 110, so low gates get a deeper beam. A
  // ring of 30 is taken as it is, without such a floor.
  for (const Depth& c : {Depth{500, {}, 110},
                         {700, {}, 140},
                         {1000, {}, 160},
                         {3000, {}, 195},
                         {3000, 0.0, 195},
                         {3000, 30.0, 30}})
    EXPECT_DOUBLE_EQ(_gate_frame(3000, 240, c.h, 420, {.ring = c.ring}).geo.th, c.th) << c.h;
  // A shallow ring lets the lintel band decide the beam's reach.
  const GateGeo shallow = _gate_frame(3000, 240, 2750, 420, {.ring = 30.0}).geo;
  // The ring sets th to 30, but z_cap and spring step down by the larger z_lintel, 0.022 * 2750 =
  // 60.5, which puts them at 2563 and 2502.5.
  EXPECT_DOUBLE_EQ(shallow.z_cap, 2750 - 126.5 - 60.5);
  EXPECT_DOUBLE_EQ(shallow.spring, shallow.z_cap - 60.5);

  const GateFrame open = _gate_frame(3000.0, 300.0, 2950.0, 465.0, {.cap_band = false});
  // Without the cap band, 0.065 * 2950 = 191.75 comes off twice and z_cap is 2566.5; the cape
  // field keeps its usual share but plays no part in that sum. The band's group stays in the list
  // with no faces, so the indices of the groups after it do not move.
  EXPECT_DOUBLE_EQ(open.geo.z_cap, 2950 - 0.065 * 2950 - 191.75);
  EXPECT_DOUBLE_EQ(open.geo.cape, 2950 * 0.046);
  EXPECT_EQ(open.groups[0].faces.size(), 6u);  // the plinth alone
  EXPECT_TRUE(open.groups[1].faces.empty());

  // Pier width clamps: a narrow gate records an opening wider than its gap.
  const GateGeo narrow = _gate_frame(400, 240, 2000, 300).geo;
  EXPECT_DOUBLE_EQ(narrow.pw, 200.0);
  EXPECT_DOUBLE_EQ(narrow.op_x, 300.0);
  // Flat below an arch_r of 1; a small arch is raised to 200.
  for (const double a : {0.0, 1.0, -20.0})
    EXPECT_DOUBLE_EQ(_gate_frame(3000, 240, 2750, 420, {.arch_r = a}).geo.r, 0.0);
  EXPECT_DOUBLE_EQ(_gate_frame(3000, 240, 2750, 420, {.arch_r = 50.0}).geo.r, 200.0);
}

// The arched beam is open under the arch: solid over the piers, and across
// the opening strips whose undersides follow the arch.
TEST(FurgenGateFrame, ArchedBeamLeavesTheArchOpen) {
  // The requested radius of 1344 is cut to the opening's half-width, 1600 - 440 = 1160, so the
  // arch spans the whole opening. The apex stays 30 under z_cap, at 2503.65, and the spring is one
  // radius lower, at 1343.65. In between, topz follows the circle: at x = 580 it is 1343.65 +
  // sqrt(1160^2 - 580^2) = 2348.239.
  const GateFrame f = _gate_frame(3200.0, 260.0, 2850.0, 440.0, {.arch_r = 1344.0});
  const GateGeo& g = f.geo;
  EXPECT_DOUBLE_EQ(g.op_x, 1160.0);
  EXPECT_DOUBLE_EQ(g.r, 1160.0);
  EXPECT_NEAR(g.z_cap, 2533.65, 1e-9);
  EXPECT_NEAR(g.spring, 1343.65, 1e-9);
  EXPECT_NEAR(g.zt, 1343.65, 1e-9);
  EXPECT_NEAR(g.side_top, 1343.65, 1e-9);
  EXPECT_NEAR(g.apex, 2503.65, 1e-9);
  EXPECT_NEAR(g.topz(0.0), 2503.65, 1e-9);
  EXPECT_NEAR(g.topz(580.0), 2348.239, 1e-3);
  EXPECT_NEAR(g.topz(1160.0), 1343.65, 1e-9);

  const Faces& beam = f.groups[2].faces;
  // Two pier blocks and ten strips of six faces each. The blocks come first, so strip i starts at
  // face 12 + 6 * i.
  ASSERT_EQ(beam.size(), 72u);
  expect_box(box_at(beam, 0), {-1600, -148, 1158.4, -1160, 148, 2533.65}, 1e-9);
  expect_box(box_at(beam, 1), {1160, -148, 1158.4, 1600, 148, 2533.65}, 1e-9);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const Box3 strip = box_at(beam, 2 + std::size_t(i));
    const double xa = -1160 + 232.0 * i, xb = xa + 232.0;
    // A strip's underside slopes from topz(xa) to topz(xb), so its bounding box begins at the
    // lower of the two. The first strip runs from -1160 to -928 and its box begins at the spring
    // height, 1343.65.
    expect_box(strip, {xa, -148, std::min(g.topz(xa), g.topz(xb)), xb, 148, 2533.65}, 1e-9);
    EXPECT_TRUE(test::closed_shell(Faces(beam.begin() + 12 + 6 * i, beam.begin() + 18 + 6 * i)));
  }
  // Between the piers nothing lies under the arch line.
  for (const Face& face : beam)
    for (const Pt3& p : face)
      if (std::abs(p[0]) < g.op_x - 1e-9) EXPECT_GE(p[2], g.topz(p[0]) - 1e-9) << p[0];

  // Piers narrower than the opening's least half-width: strips only.
  EXPECT_EQ(_gate_frame(400, 240, 2000, 300, {.arch_r = 800.0}).groups[2].faces.size(), 60u);
}

TEST(FurgenGateFrame, ArchOutline) {
  // Nine arc points, 22.5 degrees apart, stand between the two flat ends. The first arc point
  // repeats the end of the left flat, which is why pts[1] and pts[2] agree. pts[3] is one step on,
  // at x = -600 cos 22.5 = -554.328 and z = 1000 + 600 sin 22.5 = 1229.610, and pts[6] is the
  // crown.
  const Outline pts = _gate_arch(2000.0, 1000.0, 600.0);
  ASSERT_EQ(pts.size(), 13u);
  EXPECT_EQ(pts[0], (Pt2{-1000, 1000}));
  EXPECT_EQ(pts[1], (Pt2{-600, 1000}));
  EXPECT_NEAR(pts[2][0], -600, 1e-9);
  EXPECT_NEAR(pts[2][1], 1000, 1e-9);
  EXPECT_NEAR(pts[3][0], -554.328, 1e-3);
  EXPECT_NEAR(pts[3][1], 1229.610, 1e-3);
  EXPECT_NEAR(pts[6][0], 0, 1e-9);
  EXPECT_NEAR(pts[6][1], 1600, 1e-9);
  EXPECT_NEAR(pts[10][0], 600, 1e-9);
  EXPECT_EQ(pts[11], (Pt2{600, 1000}));
  EXPECT_EQ(pts[12], (Pt2{1000, 1000}));
  // The radius of 600 is cut to half the width, 500. The arc then takes up the whole width, so the
  // flat ends drop out and only its nine points remain.
  const Outline full = _gate_arch(1000.0, 0.0, 600.0);
  ASSERT_EQ(full.size(), 9u);
  EXPECT_NEAR(full.front()[0], -500, 1e-9);
  EXPECT_NEAR(full.back()[0], 500, 1e-9);
}

// ---- Leaf outline and pair -------------------------------------------------------------

TEST(FurgenGateLeaves, OutlineOfEachSide) {
  const GateGeo flat = _gate_frame(3000.0, 240.0, 2750.0, 420.0).geo;
  const LeafOutline left = _gate_leaf_geom(-1.0, flat, 52.0), right = _gate_leaf_geom(1.0, flat, 52.0);
  EXPECT_DOUBLE_EQ(left.x0, -1080);
  EXPECT_DOUBLE_EQ(left.x1, 0);
  EXPECT_DOUBLE_EQ(left.hinge, -1080);
  EXPECT_DOUBLE_EQ(right.x0, 0);
  EXPECT_DOUBLE_EQ(right.x1, 1080);
  EXPECT_DOUBLE_EQ(right.hinge, 1080);
  for (const LeafOutline& L : {left, right}) {
    EXPECT_DOUBLE_EQ(L.ly, -253.5);
    EXPECT_DOUBLE_EQ(L.lt, 52.0);
    EXPECT_DOUBLE_EQ(L.z0, 137.5);
    EXPECT_DOUBLE_EQ(L.zmax, 2248.0);
    for (const double x : {-1080.0, -300.0, 0.0, 700.0}) EXPECT_DOUBLE_EQ(L.zt_at(x), 2248.0);
  }
  const GateGeo arch = _gate_frame(3200.0, 260.0, 2850.0, 440.0, {.arch_r = 1344.0}).geo;
  const LeafOutline al = _gate_leaf_geom(-1.0, arch, 52.0), ar = _gate_leaf_geom(1.0, arch, 52.0);
  EXPECT_NEAR(al.zt_at(0), 2485.65, 1e-9);
  EXPECT_NEAR(al.zt_at(-1160), 1325.65, 1e-9);
  EXPECT_NEAR(ar.zt_at(1160), 1325.65, 1e-9);
  EXPECT_NEAR(al.zt_at(-300), 2446.186, 1e-3);
  EXPECT_DOUBLE_EQ(al.zt_at(-300), al.zt_at(300));
  // On an arched gate zmax is the outline's height half-way across the leaf, at x = 580: 2348.239
  // - 18 = 2330.239. The outline at the centre line is higher, 2485.65, so zmax is no upper bound
  // for the leaf.
  EXPECT_NEAR(al.zmax, 2330.239, 1e-3);
  EXPECT_DOUBLE_EQ(ar.zmax, al.zmax);
  // Thickness: never under 46 unless lt_max is.
  GateGeo thin = flat;
  thin.leaf_th = 30.0;
  // leaf_th is first raised to at least 46 and then cut to lt_max. A thickness of 30 becomes 46,
  // while a limit of 40 wins over the floor.
  EXPECT_DOUBLE_EQ(_gate_leaf_geom(-1, thin, 52.0).lt, 46.0);
  EXPECT_DOUBLE_EQ(_gate_leaf_geom(-1, flat, 40.0).lt, 40.0);
  // sx = 0 takes the left range with its hinge at 0.
  const LeafOutline zero = _gate_leaf_geom(0.0, flat);
  EXPECT_DOUBLE_EQ(zero.x0, -1080);
  EXPECT_DOUBLE_EQ(zero.hinge, 0.0);

  std::vector<double> sides;
  const Faces pair = _gate_leaf_pair(flat, [&](double sx, const GateGeo& g) {
    sides.push_back(sx);
    EXPECT_EQ(&g, &flat);
    return sx < 0 ? box(-1, 0, 0, 0, 1, 1) : Faces{};
  });
  EXPECT_EQ(sides, (std::vector<double>{-1.0, 1.0}));
  EXPECT_EQ(pair, box(-1, 0, 0, 0, 1, 1));
}

// ---- Pier ornaments ----------------------------------------------------------------

TEST(FurgenGateOrnaments, PanelsCapsAndPyramid) {
  // A panel takes 0.4 of the pier's width, 160 of 400, and leaves 0.16 of the height free at each
  // end: 400 + 0.16 * 2000 = 720. It is 14 thick, standing 4 proud of the pier face at 120 and
  // reaching 10 into it, so neither its front nor its back lies in the pier's own surface.
  const Faces panel = _gate_pier_panel(0, 400, 120, 400, 2400);
  ASSERT_EQ(panel.size(), 12u);
  expect_box(box_at(panel, 0), {-80, -124, 720, 80, -110, 2080});
  expect_box(box_at(panel, 1), {-80, 110, 720, 80, 124, 2080});

  for (const std::optional<double> r :
       {std::optional<double>{}, std::optional(0.0), std::optional(-5.0), std::optional(1.0)}) {
    // No rise, or one of 1 or less, gives the flat cap: a slab 34 high that overhangs by 30, then
    // one 22 high that overhangs by 12, 56 in all.
    const Faces slab = _gate_pier_cap(100, 400, 120, 2000, r);
    ASSERT_EQ(slab.size(), 12u);
    expect_box(box_at(slab, 0), {-130, -150, 2000, 330, 150, 2034});
    expect_box(box_at(slab, 1), {-112, -132, 2034, 312, 132, 2056});
  }
  for (const double r : {1.01, 90.0}) {
    const Faces roof = _gate_pier_cap(100, 400, 120, 2000, r);
    ASSERT_EQ(roof.size(), 17u);
    expect_box(bbox(roof), {-100, -120, 2000, 300, 120, 2000 + r}, 1e-9);
    // The ridge: the last band's y sides close to a point held twice, the top has no width.
    EXPECT_EQ(roof[12][2], roof[12][3]);
    EXPECT_NEAR(roof[16][0][0], roof[16][1][0], 1e-12);
    EXPECT_NEAR(roof[16][0][1], -0.48 * 120, 1e-9);
  }
  // The roof's faces wind outwards: the -y side's normal points to -y.
  const Pt3 n = test::newell(_gate_pier_cap(0, 400, 120, 0, 90.0)[0]);
  EXPECT_LT(n[1], 0);
  EXPECT_GT(n[2], 0);

  EXPECT_TRUE(_gate_pyramid(0, 0, 300, 200, 1000, 240, 0).empty());
  const Faces one = _gate_pyramid(0, 0, 300, 200, 1000, 240, 1);
  ASSERT_EQ(one.size(), 4u);
  for (const Face& f : one) EXPECT_EQ(std::count(f.begin(), f.end(), Pt3{0, 0, 1240}), 2);
  const Faces four = _gate_pyramid(10, 20, 300, 200, 1000, 240);
  ASSERT_EQ(four.size(), 16u);
  expect_box(bbox(four, 0, 4), {-290, -180, 1000, 310, 220, 1060});
  expect_box(bbox(four), {-290, -180, 1000, 310, 220, 1240});
}

TEST(FurgenGateOrnaments, StudGrid) {
  const Faces studs = _gate_studs(0, 1000, -52, 0, 1200);
  // Studs have 18 faces each and go column by column, so stud (i, j) starts at face 18 * (7 * i +
  // j). Column centres keep 110 from the sides and rows 150 from the ends, which leaves 780 for
  // seven column gaps and 900 for six row gaps.
  ASSERT_EQ(studs.size(), 1008u);  // 8 columns of 7
  for (std::size_t i = 0; i < 8; ++i)
    for (std::size_t j = 0; j < 7; ++j) {
      const Box3 b = bbox(studs, 18 * (7 * i + j), 18);
      EXPECT_NEAR(mid_x(b), 110 + 780.0 * i / 7, 1e-9);
      EXPECT_NEAR(mid_z(b), 150 + 150.0 * j, 1e-9);
      EXPECT_NEAR(b.z1 - b.z0, 30, 1e-9);
    }
  EXPECT_EQ(_gate_studs(1000, 0, -52, 0, 1200), studs);
  // The least zone: two columns and two rows that changed sides.
  const Faces least = _gate_studs(500, 660, 0, 0, 200);
  ASSERT_EQ(least.size(), 72u);
  // The margins stay at 110 and 150 even where the zone is too small for two of them. The first
  // column falls at 500 + 110 = 610 and the last at 660 - 110 = 550; the rows come out at 150 and
  // then 200 - 150 = 50.
  EXPECT_NEAR(mid_x(bbox(least, 0, 18)), 610, 1e-9);
  EXPECT_NEAR(mid_z(bbox(least, 0, 18)), 150, 1e-9);
  EXPECT_NEAR(mid_z(bbox(least, 18, 18)), 50, 1e-9);
  EXPECT_NEAR(mid_x(bbox(least, 36, 18)), 550, 1e-9);
  EXPECT_TRUE(_gate_studs(0, 159.9, 0, 0, 1200).empty());
  EXPECT_TRUE(_gate_studs(0, 1000, 0, 0, 199.9).empty());
  EXPECT_EQ(_gate_studs(0, 364, 0, 0, 200).size(), 3u * 2 * 18);
  EXPECT_EQ(_gate_studs(0, 363.9, 0, 0, 499.9).size(), 2u * 2 * 18);
  EXPECT_EQ(_gate_studs(0, 363.9, 0, 0, 500).size(), 2u * 3 * 18);
  // A NaN height is refused with an error, not taken for a zone too low to hold studs.
  EXPECT_THROW(_gate_studs(0, 1000, 0, 0, std::numeric_limits<double>::quiet_NaN()), ValueError);
}

// ---- Leaves --------------------------------------------------------------------------

TEST(FurgenGateLeaves, IronLeafCountsAndBars) {
  const GateGeo flat = _gate_frame(3000.0, 240.0, 2750.0, 420.0).geo;
  // W 1080: 6 rail steps, 10 intervals (11 bars).
  const Faces left = _leaf_iron(-1.0, flat);
  // First come the stile, another six-face solid and six top-rail faces, 18 in all. Bars follow at
  // 25 faces each: a shaft of 6, 12 for the wider pieces around it and a tip of 7, so bar i starts
  // at 18 + 25 * i. The middle rail and four scrolls of 90 faces close the list.
  ASSERT_EQ(left.size(), 6u + 6 + 6 + 25 * 11 + 6 + 360);
  expect_box(box_at(left, 0), {-1080, -279.5, 137.5, -1016, -227.5, 2248});
  expect_face(left[12],
              {{-1080, -279.5, 2186}, {-900, -279.5, 2186}, {-900, -227.5, 2248}, {-1080, -227.5, 2248}});
  const double bw = 0.44 * 52;
  expect_box(bbox(left, 18, 6),
             {-1080 - bw / 2, -253.5 - bw / 2, 193.5, -1080 + bw / 2, -253.5 + bw / 2, 2180}, 1e-9);
  // The height of this piece is 0.4 of the bar's rise, and the rise counts from the leaf's foot,
  // 2180 - 137.5 = 2042.5, not from the shaft's own start at 193.5.
  expect_box(bbox(left, 24, 6),
             {-1080 - bw, -253.5 - 0.85 * bw, 137.5 + 2042.5 * 0.4 - 15, -1080 + bw, -253.5 + 0.85 * bw,
              137.5 + 2042.5 * 0.4 + 15},
             1e-9);
  EXPECT_DOUBLE_EQ(bbox(left, 36, 7).z1, 2234);
  EXPECT_NEAR(mid_x(bbox(left, 18 + 25, 6)), -1080 + 108, 1e-9);
  const double zr = 137.5 + (2248 - 137.5) * 0.72;
  expect_box(bbox(left, 18 + 275, 6), {-1080, -285.5, zr - 24, 0, -221.5, zr + 24}, 1e-9);
  // The right leaf: its stile at x1, its scrolls mirrored toward the centre line.
  const Faces right = _leaf_iron(1.0, flat);
  expect_box(box_at(right, 0), {1016, -279.5, 137.5, 1080, -227.5, 2248});
  EXPECT_NEAR(mid_x(bbox(right, 299, 90)), 1080 - 214, 1e-9);
  EXPECT_NEAR(mid_x(bbox(left, 299, 90)), -1080 + 214, 1e-9);

  // Given bar intervals are truncated; 0 counts as none.
  EXPECT_EQ(_leaf_iron(-1, flat, 3.9).size(), 18u + 25 * 4 + 6 + 360);
  EXPECT_EQ(_leaf_iron(-1, flat, 0.0).size(), left.size());
  EXPECT_EQ(_leaf_iron(-1, flat, {}, false).size(), left.size() - 11 * 12);
  EXPECT_EQ(_leaf_iron(-1, flat, {}, true, false).size(), left.size() - 360);
  EXPECT_EQ(_leaf_iron(-1, flat, {}, true, true, false).size(), left.size() - 11 * 7);

  // Bar count and rail steps from the leaf width, halves to even.
  struct Width {
    double w;
    std::size_t steps, bars;
  };
  // Rail steps are W / 180, rounded, and at least one: 450 gives 2.5 and so 2 steps, 630 gives 3.5
  // and so 4, and 90 gives 0.5, which rounds to 0 and is raised to 1. The narrowest leaves still
  // get four bars.
  for (const Width& c : {Width{471, 3, 5},
                         {589, 3, 7},
                         {1200, 7, 12},
                         {352, 2, 4},
                         {353, 2, 5},
                         {450, 2, 5},
                         {630, 4, 7},
                         {90, 1, 4},
                         {270, 2, 4}}) {
    const Faces f = _leaf_iron(-1, level_geo(c.w, 100, 2100));
    EXPECT_EQ(f.size(), 12 + c.steps + 25 * c.bars + 6 + 360) << c.w;
  }
  // A bar whose rise is under 120 is left out whole; exactly 120 keeps it.
  EXPECT_EQ(_leaf_iron(-1, level_geo(1080, 100, 288), 3.0).size(), 18u + 25 * 4 + 6 + 360);
  EXPECT_EQ(_leaf_iron(-1, level_geo(1080, 100, 287.99), 3.0).size(), 18u + 6 + 360);
}

TEST(FurgenGateLeaves, IronLeafUnderAnArch) {
  const GateGeo arch = _gate_frame(3200.0, 260.0, 2850.0, 440.0, {.arch_r = 1344.0}).geo;
  const Faces left = _leaf_iron(-1.0, arch, 3.0);
  ASSERT_EQ(left.size(), 18u + 25 * 4 + 6 + 360);
  const LeafOutline L = _gate_leaf_geom(-1.0, arch, 52.0);
  for (std::size_t i = 0; i < 4; ++i) {
    const double x = -1160 + 1160.0 * double(i) / 3;
    EXPECT_NEAR(bbox(left, 18 + 25 * i, 6).z1, L.zt_at(x) - 68, 1e-9) << i;
  }
  // The top rail follows the arch, one slanted face per step.
  for (std::size_t k = 0; k < 6; ++k)
    EXPECT_NEAR(left[12 + k][3][2], L.zt_at(-1160 + 1160.0 * double(k) / 6), 1e-9);
}

TEST(FurgenGateLeaves, ScrollStripAndPlate) {
  // A scroll is 14 arc pieces and an end block, six faces each. The first piece runs from -72 to
  // -54 degrees, so its box reaches x = 100 cos(-54) = 58.8 and goes down to z = 100 sin(-72) =
  // -95.1. A sign of -1 puts the piece on the other side in x.
  const Faces s = _scroll_xz(0, 0, 0, 100, 1.0, 10.0);
  ASSERT_EQ(s.size(), 90u);
  const double a = -72.0 * M_PI / 180.0;
  EXPECT_NEAR(bbox(s, 0, 6).x1, 100 * std::cos(-54.0 * M_PI / 180.0), 1e-9);
  EXPECT_NEAR(bbox(s, 0, 6).z0, 100 * std::sin(a), 1e-9);
  expect_box(bbox(s, 84, 6), {-55, -5, -114, 55, 5, -25}, 1e-9);
  const Faces m = _scroll_xz(0, 0, 0, 100, -1.0, 10.0);
  EXPECT_NEAR(bbox(m, 0, 6).x0, -100 * std::cos(-54.0 * M_PI / 180.0), 1e-9);
}

TEST(FurgenGateLeaves, TimberLeafWorkedExample) {
  const GateGeo g = level_geo(1200, 100, 2100);
  const Faces f = _leaf_wood(-1.0, g);
  // The order is body 20, stile 6, sloping top rail 6, bottom rail 6, middle rail 6, six seams of
  // 6 and six beads of 6. The indices below depend on it.
  ASSERT_EQ(f.size(), 116u);
  expect_box(bbox(f, 0, 20), {-1200, -32, 100, 0, 32, 2100});
  expect_box(bbox(f, 20, 6), {-1200, -48, 100, -1096, -24, 2100});
  for (std::size_t k = 0; k < 6; ++k) {
    const double xa = -1200 + 200.0 * k;
    expect_face(f[26 + k], {{xa, -48, 1988}, {xa + 200, -48, 1988}, {xa + 200, -24, 2100}, {xa, -24, 2100}});
  }
  expect_box(bbox(f, 32, 6), {-1200, -48, 100, 0, -24, 238});
  expect_box(bbox(f, 38, 6), {-1200, -48, 352, 0, -24, 472});
  for (std::size_t i = 1; i <= 6; ++i) {
    const double xs = -1080 + 960.0 * i / 7;
    expect_box(bbox(f, 44 + 6 * (i - 1), 6), {xs - 5, -41, 246, xs + 5, -26, 1978}, 1e-9);
  }
  // Three beads edge each panel zone: one along the stile, one at the zone's foot and one at its
  // head. The lower zone is 238 to 352, the upper one 472 to 1988.
  const Box3 beads[] = {{-1200, -52, 238, -1096, -24, 352}, {-1200, -52, 238, 0, -24, 260},
                        {-1200, -52, 330, 0, -24, 352},     {-1200, -52, 472, -1096, -24, 1988},
                        {-1200, -52, 472, 0, -24, 494},     {-1200, -52, 1966, 0, -24, 1988}};
  for (std::size_t i = 0; i < 6; ++i) expect_box(bbox(f, 80 + 6 * i, 6), beads[i]);
  const Faces studded = _leaf_wood(-1.0, g, true, true);
  // Studs are appended last, so the plain leaf is an unchanged prefix of the studded one.
  EXPECT_EQ(Faces(studded.begin(), studded.begin() + 116), f);
  EXPECT_EQ(Faces(studded.begin() + 116, studded.end()),
            _gate_studs(-1004.0, -196.0, -52.0, 260.0, 1960.0, 15.0));
  EXPECT_EQ(_leaf_wood(-1.0, g, false).size(), 116u - 36);

  // Planks and the upper panel zone.
  struct Case {
    double w, top;
    std::size_t steps, seams, zones;
  };
  // Top steps are W / 200, rounded with halves to even and at least one: 300 and 500 both give 2,
  // and 100 gives 1. A step costs three body faces and one rail face; the fixed 20 are two more
  // body faces and three members of six. Each zone adds three beads, 18 faces. A top at 643.9
  // instead of 644 loses the upper zone.
  for (const Case& c : {Case{570, 2100, 3, 1, 2},
                        {702, 2100, 4, 3, 2},
                        {300, 2100, 2, 1, 2},
                        {500, 2100, 2, 1, 2},
                        {100, 2100, 1, 1, 2},
                        {1200, 644, 6, 6, 2},
                        {1200, 643.9, 6, 6, 1}})
    EXPECT_EQ(_leaf_wood(-1, level_geo(c.w, 100, c.top)).size(),
              4 * c.steps + 20 + 6 * c.seams + 18 * c.zones)
        << c.w;
  // The right leaf: only the stile and its facings move to x1.
  const Faces right = _leaf_wood(1.0, g);
  expect_box(bbox(right, 20, 6), {1096, -48, 100, 1200, -24, 2100});
  expect_box(bbox(right, 80, 6), {1096, -52, 238, 1200, -24, 352});
}

TEST(FurgenGateLeaves, GlassAndSlatLeavesWorkedExamples) {
  const GateGeo g = level_geo(1200, 100, 2100);
  const Faces glass = _leaf_glass(-1.0, g, 1.0, 34.0);
  // Eighteen frame faces and one mullion of six. The last argument moves the leaf along y, so a
  // thickness of 46 about 34 spans 11 to 57.
  ASSERT_EQ(glass.size(), 24u);
  expect_box(bbox(glass, 0, 6), {-1200, 11, 100, -1122, 57, 2100});
  expect_face(glass[6], {{-1200, 11, 2004}, {-1000, 11, 2004}, {-1000, 57, 2100}, {-1200, 57, 2100}});
  expect_box(bbox(glass, 12, 6), {-1200, 11, 100, 0, 57, 204});
  expect_box(bbox(glass, 18, 6), {-628, 11, 196, -572, 57, 2012});
  // Mullion counts are cut toward zero and negative ones count as none. Two mullions divide the
  // width of 1200 into three parts of 400.
  for (const auto& [m, n] : {std::pair{2.0, 2}, {2.9, 2}, {0.0, 0}, {-3.0, 0}})
    EXPECT_EQ(_leaf_glass(-1.0, g, m).size(), 18u + 6 * std::size_t(n)) << m;
  const Faces two = _leaf_glass(-1.0, g);
  EXPECT_NEAR(mid_x(bbox(two, 18, 6)), -800, 1e-9);
  EXPECT_NEAR(mid_x(bbox(two, 24, 6)), -400, 1e-9);

  const Faces slat = _leaf_slat(-1.0, g, 58.0, 28.0);
  // Twelve slats and eleven gaps of 28 exactly fill the 1012 between -1106 and -94: a slat is
  // (1012 - 308) / 12 = 58.667 wide and the pitch is 86.667.
  ASSERT_EQ(slat.size(), 90u);
  expect_box(bbox(slat, 0, 6), {-1200, -29, 100, -1126, 29, 2100});
  expect_face(slat[6], {{-1200, -29, 2012}, {-1000, -29, 2012}, {-1000, 29, 2100}, {-1200, 29, 2100}});
  expect_box(bbox(slat, 12, 6), {-1200, -29, 100, 0, 29, 180});
  expect_box(bbox(slat, 18, 6), {-1106, -29, 172, -1047.333333, 29, 2022}, 1e-6);
  EXPECT_NEAR(bbox(slat, 24, 6).x0, -1106 + 86.666667, 1e-6);
  expect_box(bbox(slat, 84, 6), {-152.666667, -29, 172, -94, 29, 2022}, 1e-6);
  for (const auto& [w, n] : {std::pair{461.0, 4}, {547.0, 4}, {460.0, 3}, {100.0, 3}})
    EXPECT_EQ(_leaf_slat(-1.0, level_geo(w, 100, 2100), 58.0, 28.0).size(),
              12u + 6 * std::size_t(n) + std::size_t(std::max(1.0, std::nearbyint(w / 200.0))))
        << w;
  const Faces plain = _leaf_slat(-1.0, g);
  ASSERT_EQ(plain.size(), 18u + 6 * 13);
  const Box3 s0 = bbox(plain, 18, 6);
  EXPECT_NEAR(s0.x1 - s0.x0, 54.0, 1e-9);
}

// ---- Gates -----------------------------------------------------------------------------

TEST(FurgenGates, BrickIronAndStoneWood) {
  const Groups bi = gate_brick_iron(3000, 240, 2750);
  test::expect_groups(bi, {{C_GATE_CAP, "concrete", 12},
                           {C_GATE_CAP, "stone", 6},
                           {C_GATE_CAP, "stone", 6},
                           {C_GATE_BRICK, "brick", 12 + 24},
                           {C_GATE_CAP, "stone", 24},
                           {C_GATE_IRON, "metal_dark", 2 * 659}});
  const Faces& piers = bi[3].faces;
  EXPECT_NEAR(mid_x(box_at(piers, 0)), -1290, 1e-9);
  // The panels' zone is the pier less 70 at each end, 207.5 to 2374.75, and the panel leaves 0.16
  // of that free: 207.5 + 0.16 * 2167.25 = 554.26.
  expect_box(box_at(piers, 2), {-1290 - 84, -124, 554.26, -1290 + 84, -110, 2027.99}, 1e-9);
  expect_box(box_at(piers, 5), {1290 - 84, 110, 554.26, 1290 + 84, 124, 2027.99}, 1e-9);
  EXPECT_NEAR(bbox(bi[4].faces).z0, 2444.75, 1e-9);
  EXPECT_NEAR(bbox(bi[4].faces).z1, 2500.75, 1e-9);
  const GateGeo geo = _gate_frame(3000, 240, 2750, 0.14 * 3000).geo;
  EXPECT_EQ(bi[5].faces, _gate_leaf_pair(geo, [](double sx, const GateGeo& g) { return _leaf_iron(sx, g); }));

  const Groups sw = gate_stone_wood(3200, 280, 2800);
  // Wood leaves W 1088: 5 steps, 5 seams, both zones: 106 faces each.
  test::expect_groups(sw, {{C_GATE_CAP, "concrete", 12},
                           {C_GATE_CAP, "stone", 6 + 34},
                           {C_GATE_CAP, "stone", 6},
                           {C_GATE_STONE, "stone", 12 + 24},
                           {C_GATE_WOOD, "wood_dark", 2 * 106}});
  const Faces& sp = sw[3].faces;
  EXPECT_NEAR(mid_x(box_at(sp, 0)), -1344, 1e-9);
  expect_box(box_at(sp, 2), {-1616, -156, 953.333333, -1072, 156, 987.333333}, 1e-6);
  expect_box(box_at(sp, 3), {1072, -156, 953.333333, 1616, 156, 987.333333}, 1e-6);
  expect_box(box_at(sp, 5), {1072, -156, 1676.666667, 1616, 156, 1710.666667}, 1e-6);
  EXPECT_NEAR(bbox(sw[1].faces, 6, 34).z1, 2450 + 117.6, 1e-9);
}

TEST(FurgenGates, ConcreteModernAndTileRoof) {
  const Groups cm = gate_concrete_modern(3400, 240, 2650);
  // Slatted leaves W 1300: 6 steps, 13 slats; glass leaves one mullion each.
  test::expect_groups(cm, {{C_GATE_CAP, "concrete", 12},
                           {C_GATE_CAP, "stone", 6 + 34},
                           {C_GATE_CAP, "stone", 6},
                           {C_GATE_CONC, "concrete", 12 + 36},
                           {C_GATE_IRON, "metal_dark", 2 * 96},
                           {C_GATE_GLASS, "glass", 2 * 24}});
  const double seams[] = {777.0125, 1281.525, 1786.0375};
  for (std::size_t k = 0; k < 3; ++k) {
    // The seams run up the left pier first and then up the right one, whereas the stone gate's
    // bands alternate between the piers level by level. They are 504.5125 apart.
    EXPECT_NEAR(mid_z(box_at(cm[3].faces, 2 + k)), seams[k], 1e-9);
    expect_box(box_at(cm[3].faces, 5 + k), {1294, -126, seams[k] - 14, 1706, 126, seams[k] + 14}, 1e-9);
  }
  EXPECT_NEAR(bbox(cm[1].faces, 6, 34).z1, 2456.55, 1e-9);
  // The glass stands 34 behind the slats, on the same frame.
  EXPECT_NEAR(bbox(cm[5].faces).y0 - bbox(cm[4].faces).y0, 34 + (58 - 46) / 2.0, 1e-9);

  const Groups tr = gate_tile_roof(3000, 300, 2950);
  // This gate has no cap band, so the first group holds the plinth alone and the band's group is
  // empty. The piers' base blocks are inserted as the second group, which moves the frame's later
  // groups up by one.
  test::expect_groups(tr, {{C_GATE_CAP, "concrete", 6},
                           {C_FENCE_STONE_D, "stone", 12},
                           {C_GATE_CAP, "stone", 0},
                           {C_GATE_CAP, "stone", 6},
                           {C_GATE_PLASTER, "concrete", 12},
                           {C_GATE_TILE, "stone", 34},
                           {C_GATE_WOOD, "wood_dark", test::ANY}});
  expect_box(box_at(tr[1].faces, 0), {-1526, -176, 0, -1009, 176, 250.75});
  const Faces& roof = tr[5].faces;
  expect_box(box_at(roof, 0), {-1510, -240, 2536.5, -1025, 240, 2566.5});
  // One pier's roof is 14 faces: an eaves slab of 6, two slopes with no faces closing the ends,
  // and a ridge block of 6. The slopes overhang the pier's ends by 90 at 2566.5 and draw in to its
  // own width at 2916.
  expect_face(roof[6], {{-1590, -240, 2566.5}, {-945, -240, 2566.5}, {-1035, -45, 2916}, {-1500, -45, 2916}});
  expect_face(roof[7], {{-1500, 45, 2916}, {-1035, 45, 2916}, {-945, 240, 2566.5}, {-1590, 240, 2566.5}});
  expect_box(bbox(roof, 8, 6), {-1500, -54, 2916, -1035, 54, 2950});
  expect_box(bbox(roof, 28, 6), {-1512, -213, 2536.5, 1512, 213, 2566.5});
  // Studded leaves, W 1035: 5 steps, 5 seams, both zones, 5 by 12 studs.
  EXPECT_EQ(tr[6].faces.size(), 2u * (20 + 20 + 30 + 36 + 60 * 18));
}

TEST(FurgenGates, StuccoArchAndCarvedStone) {
  const Groups sa = gate_stucco_arch(3200, 260, 2850);
  test::expect_groups(sa, {{C_GATE_CAP, "concrete", 12},
                           {C_GATE_CARVE_D, "stone", 6 + 24},
                           {C_GATE_CARVE, "stone", 72},
                           {C_GATE_PLASTER, "concrete", 12},
                           {C_GATE_CAP, "stone", 34},
                           {C_GATE_IRON, "metal_dark", 2 * (18 + 25 * 4 + 6 + 360)}});
  EXPECT_NEAR(bbox(sa[4].faces).z1, 2533.65 + 114, 1e-9);
  // The arch shows above the leaves' meeting edge: nothing of the beam below it there.
  double lowest_mid = std::numeric_limits<double>::infinity();
  // The fifth and sixth strips meet at x = 0, so the beam has points there at the apex and at its
  // top. Starting from infinity makes the check fail if no such point exists.
  for (const Face& f : sa[2].faces)
    for (const Pt3& p : f)
      if (std::abs(p[0]) < 1.0) lowest_mid = std::min(lowest_mid, p[2]);
  EXPECT_NEAR(lowest_mid, 2503.65, 1e-9);

  const Groups cs = gate_carved_stone(3600, 340, 3100);
  // Timber leaves W 1220: 6 steps, 6 seams, both zones: 116 faces each.
  test::expect_groups(cs, {{C_GATE_CAP, "concrete", 12},
                           {C_GATE_CARVE, "stone", 6},
                           {C_GATE_STONE, "stone", 6},
                           {C_GATE_CARVE_D, "stone", 12},
                           {C_GATE_CARVE, "stone", 24 + 12 + 48 + 56},
                           {C_GATE_WOOD, "wood_dark", 2 * 116}});
  const Faces& st = cs[4].faces;
  const Box3 want[] = {
      {-1834, -204, 0, -1186, 204, 325.5},      // base block
      {-1814, -184, 542.5, -1206, 184, 666.5},  // moulding
  };
  // Parts are grouped by kind: 24 faces of base blocks and mouldings, 12 of waists and 48 of
  // panels. From face 84 each pier has 28 more, two slabs and a 16-face pyramid, so the left
  // pyramid starts at 84 + 12 = 96 and ends at the full height of 3100.
  expect_box(box_at(st, 0), want[0], 1e-9);
  expect_box(box_at(st, 1), want[1], 1e-9);
  expect_box(box_at(st, 4), {-1778, -148, 325.5, -1242, 148, 542.5}, 1e-9);  // left waist
  expect_box(box_at(st, 6), {-1764, -192, 728.5, -1256, -164, 2554.6}, 1e-9);
  expect_box(box_at(st, 7), {-1722, -202, 883.5, -1298, -154, 2454.6}, 1e-9);
  expect_box(box_at(st, 8), {-1764, 164, 728.5, -1256, 192, 2554.6}, 1e-9);
  expect_box(box_at(st, 9), {-1722, 154, 883.5, -1298, 202, 2454.6}, 1e-9);
  expect_box(box_at(st, 14), {-1830, -200, 2684.6, -1190, 200, 2777.6}, 1e-9);
  expect_box(box_at(st, 15), {-1804, -174, 2777.6, -1216, 174, 2858.2}, 1e-9);
  expect_box(bbox(st, 96, 16), {-1834, -204, 2858.2, -1186, 204, 3100}, 1e-9);
}

TEST(FurgenGates, CountsFailOnSizesThatAreNotNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Neither value can become an int count. Converting such a double directly is undefined in C++,
  // so the builders have to raise the error before the conversion.
  for (const double w : {nan, 1e300}) {
    const GateGeo g = level_geo(w, 100, 2100);
    EXPECT_THROW(_leaf_iron(-1, g), ValueError);
    EXPECT_THROW(_leaf_wood(-1, g), ValueError);
    EXPECT_THROW(_leaf_glass(-1, g), ValueError);
    EXPECT_THROW(_leaf_slat(-1, g), ValueError);
  }
  EXPECT_THROW(gate_stucco_arch(1e300, 260, 2850), ValueError);
  EXPECT_THROW(_leaf_glass(-1, level_geo(1200, 100, 2100), nan), ValueError);
  EXPECT_THROW(gate_tile_roof(3000, 300, nan), ValueError);  // the stud rows
}

}  // namespace
}  // namespace orvu::furgen
