// The seeded random source, the organic shapes, the decor shape kit and the
// table kit: exact points, face orders, counts below 1 and orientation.

#include "base/errors.h"
#include "contract.h"
#include "dining_checks.h"
#include "furgen/dining.h"
#include "furgen/dining_kit.h"
#include "furgen/plants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::centre;
using test::expect_pt;
using test::closed_shell;
using test::expect_box;
using test::newell;
using test::orientation;

// Face a and face b are the same points in reverse order, so their normals
// are opposite.
void expect_pair(const Face& a, const Face& b) {
  // The match must be exact, point for point, so the reverse has to be copied from the face and
  // not computed again.
  EXPECT_EQ(a, Face(b.rbegin(), b.rend()));
  const Pt3 na = newell(a), nb = newell(b);
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(na[k], -nb[k], 1e-9);
  // Two faces without area would pass the comparison above with zero normals, so a real area is
  // required too.
  EXPECT_GT(std::hypot(na[0], na[1], na[2]), 1e-9);
}

TEST(FurgenPlants, RandomSourceSequence) {
  // All three seeds give one sequence: 2147483648 is 2^31 and wraps to 0, and 0 acts as 1.
  for (const double seed : {0.0, 1.0, 2147483648.0}) {
    Rng r = rng_f(seed);
    EXPECT_DOUBLE_EQ(r(), 0.5138700783782965);
    EXPECT_DOUBLE_EQ(r(), 0.17574130332830423);
    EXPECT_DOUBLE_EQ(r(), 0.3086515163577402);
  }
  EXPECT_DOUBLE_EQ(rng_f(42)(), 0.5823075899771916);
  Rng neg = rng_f(-1);
  // A negative seed wraps upward: -1 becomes 2^31 - 1.
  EXPECT_EQ(neg.state(), 2147483647u);
  EXPECT_DOUBLE_EQ(neg(), 0.4861414192645538);
  // The fraction of a seed is dropped, so 7.9 and 7 start the same stream.
  Rng a = rng_f(7.9), b = rng_f(7);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(a(), b());
  // Reversed bounds stay between them; equal bounds still advance the stream.
  Rng c = rng_f(5);
  for (int i = 0; i < 50; ++i) {
    const double v = c(5.0, 1.0);
    EXPECT_TRUE(v >= 1.0 && v <= 5.0) << v;
  }
  Rng d = rng_f(9), e = rng_f(9);
  EXPECT_EQ(d(3.0, 3.0), 3.0);
  // This draw matches the one that d spent on its equal bounds; after it both streams must agree
  // again.
  e();
  EXPECT_EQ(d(), e());
  // Neither NaN nor 1e300 can serve as an integer seed, so both are refused with an error.
  EXPECT_THROW(rng_f(std::nan("")), ValueError);
  EXPECT_THROW(rng_f(1e300), ValueError);
}

TEST(FurgenPlants, SphereFaceOrderAndShape) {
  const Faces s = sphere(10, 20, 30, 50);
  ASSERT_EQ(s.size(), 24u);
  // The first 16 faces alternate between the two fans, one of each per segment; the quads between
  // them follow.
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(s[2 * i][0], (Pt3{10, 20, 80}));       // top fan
    EXPECT_EQ(s[2 * i + 1][0], (Pt3{10, 20, -20}));  // bottom fan
  }
  for (std::size_t i = 16; i < 24; ++i) EXPECT_EQ(s[i].size(), 4u);
  // The default has three bands from pole to pole, so the first ring is 60 degrees from the top: z
  // = 30 + 50 * cos 60 = 55.
  expect_pt(s[0][1], {10 + 50 * std::sin(std::numbers::pi / 3), 20, 30 + 25});
  expect_pt(s[1][1], {10 + 50 * std::sin(std::numbers::pi / 3) * std::cos(std::numbers::pi / 4),
                      20 + 50 * std::sin(std::numbers::pi / 3) * std::sin(std::numbers::pi / 4), 30 - 25});
  EXPECT_TRUE(closed_shell(s));
  EXPECT_EQ(orientation(s), 1);
  // The last argument scales z only, so 40 becomes 20. Four bands put a ring on the equator, where
  // x reaches the full 40; with three the widest ring would reach only 40 * sin 60.
  expect_box(bbox(sphere(0, 0, 0, 40, 8, 4, 0.5)), {-40, -40, -20, 40, 40, 20}, 1e-9);
  EXPECT_EQ(sphere(0, 0, 0, 10, 6, 2).size(), 12u);  // a double pyramid
  // With no segments, or with fewer than two bands, there is no solid and the list is empty.
  EXPECT_TRUE(sphere(0, 0, 0, 10, 0).empty());
  EXPECT_TRUE(sphere(0, 0, 0, 10, 8, 1).empty());
}

TEST(FurgenPlants, TubeRingsBendAndCaps) {
  const Faces t = tube_faces(0, 0, 0, 100, 10, 4, 8, 2, {100.0, 0.0});
  // Two rings of eight sides plus one cap make 17 faces.
  ASSERT_EQ(t.size(), 17u);
  EXPECT_EQ(t[16].size(), 8u);  // the top cap only
  expect_pt(centre(t[16]), {100, 0, 100}, 1e-9);
  expect_pt(centre({t[0][0], t[0][1]}),
            {0 + 10 * (1 + std::cos(std::numbers::pi / 4)) / 2, 10 * std::sin(std::numbers::pi / 4) / 2, 0});
  expect_pt(t[8][0], {25 + 7, 0, 50}, 1e-9);  // the middle ring: a quarter of the bend, radius halfway
  const Faces closed = tube_faces(0, 0, 0, 100, 10, 10, 6, 1, {0.0, 0.0}, true, true);
  EXPECT_TRUE(closed_shell(closed));
  EXPECT_EQ(orientation(closed), 1);
  EXPECT_TRUE(tube_faces(0, 0, 0, 1, 1, 1, 6, 0).empty());
}

TEST(FurgenPlants, BladeAndFloret) {
  const Faces b = blade(10, 20, 5, 0, 100, 40, 90);
  ASSERT_EQ(b.size(), 4u);
  // The third point of a blade's second face is its tip; other tests find leaf tips by the same
  // index.
  expect_pt(b[1][2], {10, 20, 105}, 1e-9);  // the tip stands straight up
  // The root edge is centred on the given point and lies across the heading: width 40 at heading 0
  // runs from y = 0 to y = 40 around y = 20.
  expect_pt(b[0][0], {10, 0, 5}, 1e-9);
  expect_pt(b[0][1], {10, 40, 5}, 1e-9);
  expect_pair(b[0], b[2]);
  expect_pair(b[1], b[3]);
  // The first side of a rising blade looks down and away from its tip.
  const Faces flat = blade(0, 0, 0, 0, 100, 40, 30);
  EXPECT_LT(newell(flat[0])[2], 0);

  const Faces f = floret(0, 0, 100, 20);
  ASSERT_EQ(f.size(), 22u);
  // The core's radius is 0.55 * 20 = 11 and its half height 0.7 * 11 = 7.7. Its six segments have
  // no point on the y axis, so y stops at 11 * sin 60.
  expect_box(
      bbox(f, 0, 12),
      {-11, -11 * std::sin(std::numbers::pi / 3), 100 - 7.7, 11, 11 * std::sin(std::numbers::pi / 3), 107.7},
      1e-9);
  for (std::size_t k = 12; k < 22; k += 2) expect_pair(f[k], f[k + 1]);
  // Four petals from a start angle of 45 degrees lie on the diagonals, where x and y are equal in
  // size.
  const Faces diag = floret(0, 0, 0, 10, 4, 45);
  ASSERT_EQ(diag.size(), 20u);
  for (std::size_t k = 0; k < 4; ++k) {
    const Pt3 c = centre(diag[12 + 2 * k]);
    EXPECT_NEAR(std::abs(c[0]), std::abs(c[1]), 1e-9);
  }
  // Without petals the twelve faces of the core remain.
  EXPECT_EQ(floret(0, 0, 0, 10, 0).size(), 12u);
}

TEST(FurgenDecorKit, BarFrameAndFaces) {
  const Faces b = _bar({0, 0, 0}, {100, 0, 0}, 10, 4);
  ASSERT_EQ(b.size(), 6u);
  const Face ring{{0, -10, 0}, {0, 0, -10}, {0, 10, 0}, {0, 0, 10}};
  ASSERT_EQ(b[0].size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // The start cap lists the ring backwards so that it faces away from the bar; the end cap keeps
    // the ring's order.
    expect_pt(b[0][3 - i], ring[i], 1e-12);
    expect_pt(b[1][i], {100, ring[i][1], ring[i][2]}, 1e-12);
  }
  const Face side{{0, -10, 0}, {0, 0, -10}, {100, 0, -10}, {100, -10, 0}};
  for (int i = 0; i < 4; ++i) expect_pt(b[2][i], side[i], 1e-12);
  EXPECT_TRUE(closed_shell(b));
  EXPECT_EQ(orientation(b), 1);
  // A slanted bar that tapers from 7 to 3 must also face outward on every side.
  EXPECT_EQ(orientation(_bar({5, -3, 2}, {-40, 60, 90}, 7, 9, 3.0)), 1);

  const Faces up = _bar({0, 0, 0}, {0, 0, 50}, 10, 4);
  const Face up_ring{{0, 10, 0}, {-10, 0, 0}, {0, -10, 0}, {10, 0, 0}};
  for (int i = 0; i < 4; ++i) expect_pt(up[1][i], {up_ring[i][0], up_ring[i][1], 50}, 1e-12);

  // |ax.z| = 0.9 exactly takes (1, 0, 0): u = ax x (1, 0, 0) points along +y.
  // Just below, (0, 0, 1) is taken and u turns to +x.
  const Faces steep = _bar({0, 0, 0}, {0.0, std::sqrt(1 - 0.81), 0.9}, 1, 4);
  // The start cap is reversed, so its last point, index 3, is the ring's first, the one that lies
  // along u.
  EXPECT_NEAR(steep[0][3][0], 0.0, 1e-12);
  EXPECT_GT(steep[0][3][1], 0.8);
  const Faces below = _bar({0, 0, 0}, {0.0, std::sqrt(1 - 0.8099), 0.8999}, 1, 4);
  EXPECT_NEAR(below[0][3][0], 1.0, 1e-12);
  EXPECT_NEAR(below[0][3][1], 0.0, 1e-12);

  // A bar of zero length keeps its 5 + 2 faces, all shrunk to one point. Counts and face offsets
  // stay the same and no division by the length yields NaN.
  const Faces same = _bar({3, 4, 5}, {3, 4, 5}, 10, 5);
  ASSERT_EQ(same.size(), 7u);
  for (const Face& f : same)
    for (const Pt3& p : f) EXPECT_EQ(p, (Pt3{3, 4, 5}));
  const Faces cone = _bar({0, 0, 0}, {0, 0, 80}, 10, 6, 0.0);
  for (const Pt3& p : cone[1]) EXPECT_EQ(p, (Pt3{0, 0, 80}));
  EXPECT_EQ(_bar({0, 0, 0}, {0, 0, 80}, 10, 6), _bar({0, 0, 0}, {0, 0, 80}, 10, 6, 10.0));
  EXPECT_TRUE(_bar({0, 0, 0}, {1, 0, 0}, 1, 0).empty());
}

TEST(FurgenDecorKit, ArcHandleFruitGrapeLeavesWeave) {
  const Faces h = _arc_handle(10, 20, 100, 50, 4);
  // Seven bars by default, each with seven faces.
  ASSERT_EQ(h.size(), 49u);
  expect_pt(centre(h[0]), {60, 20, 100}, 1e-9);    // starts at cx + r_arc
  expect_pt(centre(h[43]), {-40, 20, 100}, 1e-9);  // ends at cx - r_arc
  // Face 21 starts the fourth bar, three sevenths of the half turn along. The rise is flattened to
  // 0.88 of the radius.
  expect_pt(centre(h[21]),
            {10 + 50 * std::cos(3 * std::numbers::pi / 7), 20,
             100 + 0.88 * std::sin(3 * std::numbers::pi / 7) * 50},
            1e-9);
  const Faces hy = _arc_handle(10, 20, 100, 50, 4, 3, "y");
  ASSERT_EQ(hy.size(), 21u);
  expect_pt(centre(hy[0]), {10, 70, 100}, 1e-9);
  // The end cap of the third bar: 2 * 7 + 1 = 15.
  expect_pt(centre(hy[15]), {10, -30, 100}, 1e-9);
  EXPECT_TRUE(_arc_handle(0, 0, 0, 10, 1, 0).empty());
  EXPECT_TRUE(_arc_handle(0, 0, 0, 10, 1, -3).empty());

  const Faces f = _fruit(5, 6, 40, 50);
  ASSERT_EQ(f.size(), 90u);
  const test::Box3 body = bbox(f, 0, 84);
  EXPECT_NEAR(body.z0, 40, 1e-9);
  EXPECT_NEAR(body.z1, 40 + 2 * 50 * 0.94, 1e-9);
  EXPECT_NEAR((body.x0 + body.x1) / 2, 5, 1e-9);
  // The stem starts at 120, below the body's top at 134, so it is sunk into the fruit. Its half
  // width is 0.11 * 50 = 5.5.
  expect_box(bbox(f, 84, 6), {5 - 5.5, 6 - 5.5, 120, 5 + 5.5, 6 + 5.5, 150}, 1e-9);
  EXPECT_EQ(_fruit(5, 6, 40, 50, 0.94, false), Faces(f.begin(), f.begin() + 84));
  // For radius 10 the share would be 0.11 * 10 = 1.1, so the lower limit of 2 applies.
  EXPECT_NEAR(bbox(_fruit(0, 0, 0, 10), 84, 6).x1, 2.0, 1e-12);  // the stem is never thinner than 2

  const Faces g = _grape(0, 0, 100);
  ASSERT_EQ(g.size(), 240u);
  const test::Box3 top = bbox(g, 216, 24);
  EXPECT_NEAR((top.z0 + top.z1) / 2, 100 + 182, 1e-9);
  // The first berry is off the axis by 0.85 of its radius, 0.85 * 20 = 17, and its centre is one
  // radius above the given z.
  const test::Box3 one = bbox(_grape(0, 0, 0, 20, 1));
  EXPECT_NEAR((one.x0 + one.x1) / 2, 17, 1e-9);
  EXPECT_NEAR((one.z0 + one.z1) / 2, 20, 1e-9);
  EXPECT_TRUE(_grape(0, 0, 0, 20, 0).empty());

  EXPECT_TRUE(_leaves(0, 0, 0, 0, 10, 5).empty());
  const Faces l = _leaves(1, 2, 3, 3, 100, 20, 20.0);
  ASSERT_EQ(l.size(), 12u);
  for (int k = 0; k < 3; ++k) {
    const double a = (20.0 + 120.0 * k) * std::numbers::pi / 180.0;
    // Leaves are spread evenly from the start angle, here at 20, 140 and 260 degrees, and each is
    // a plain blade raised by 32 degrees.
    EXPECT_EQ(l[4 * k + 1], blade(1, 2, 3, 20.0 + 120.0 * k, 100, 20, 32.0)[1]);
    expect_pt(l[4 * k + 1][2], {1 + 100 * std::cos(32.0 * std::numbers::pi / 180) * std::cos(a),
                                2 + 100 * std::cos(32.0 * std::numbers::pi / 180) * std::sin(a),
                                3 + 100 * std::sin(32.0 * std::numbers::pi / 180)});
  }

  const Faces w = _weave(100, 140, 0, 80);
  ASSERT_EQ(w.size(), 72u);
  // No bulge: each band's upper ring is the next band's lower ring.
  for (std::size_t i = 0; i + 1 < 4; ++i) EXPECT_EQ(w[18 * i][3], w[18 * (i + 1)][0]);
  expect_pt(w[0][0], {100, 0, 0}, 1e-12);
  expect_pt(w[54][3], {140, 0, 80}, 1e-12);
  const Faces wb = _weave(100, 140, 0, 80, 4, 18, 0.1);
  expect_pt(wb[18][0], {110 * 1.1, 0, 20}, 1e-9);  // second band widened
  expect_pt(wb[36][0], {120, 0, 40}, 1e-9);        // third band plain
  // A single band has index 0, which is never widened, so even a bulge of 0.5 leaves its top
  // radius at 140.
  EXPECT_EQ(_weave(100, 140, 0, 80, 1, 8, 0.5).size(), 8u);
  expect_pt(_weave(100, 140, 0, 80, 1, 8, 0.5)[0][3], {140, 0, 80}, 1e-12);
  EXPECT_TRUE(_weave(100, 140, 0, 80, 0).empty());
  EXPECT_TRUE(_weave(100, 140, 0, 80, -2).empty());
}

TEST(FurgenDiningKit, EllipseAndPlank) {
  const Outline e = _ellipse(0, 0, 100, 50, 4);
  ASSERT_EQ(e.size(), 4u);
  // The points run counter-clockwise from +x.
  const Outline want{{100, 0}, {0, 50}, {-100, 0}, {0, -50}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(e[i][0], want[i][0], 1e-12);
    EXPECT_NEAR(e[i][1], want[i][1], 1e-12);
  }
  const Outline big = _ellipse(0, 0, 850, 500, 56);
  // With 56 points the step is 360 / 56 = 6.43 degrees, and 850 * cos 6.43 = 844.655.
  EXPECT_NEAR(big[1][0], 844.655, 1e-3);
  EXPECT_NEAR(big[1][1], 55.982, 1e-3);
  EXPECT_NEAR(big[2][0], 828.689, 1e-3);
  EXPECT_NEAR(big[2][1], 111.260, 1e-3);
  EXPECT_EQ(_ellipse(0, 0, 1, 1).size(), 48u);
  EXPECT_TRUE(_ellipse(0, 0, 1, 1, 0).empty());

  // A bevel of up to 0.01 counts as none and gives a plain box. The argument orders differ:
  // `_plank` takes both corners in x and y before the two heights, while `box` takes whole points.
  for (const double b : {0.0, 0.01}) EXPECT_EQ(_plank(0, 0, 100, 50, 10, 30, b), box(0, 0, 10, 100, 50, 30));
  EXPECT_EQ(_plank(0, 0, 100, 50, 10, 30, 0.02).size(), 8u);
  const Faces top = _plank(-700, -425, 700, 425, 716, 760, 16);
  ASSERT_EQ(top.size(), 8u);
  // The outline lies in the x-z plane and only its upper corners are cut: 760 - 16 = 744 and 700 -
  // 16 = 684. Six sides and two ends make the eight faces.
  EXPECT_EQ(top[0], (Face{{-700, 425, 716},
                          {700, 425, 716},
                          {700, 425, 744},
                          {684, 425, 760},
                          {-684, 425, 760},
                          {-700, 425, 744}}));
  EXPECT_EQ(top[1][0], (Pt3{-700, -425, 744}));
  EXPECT_TRUE(closed_shell(top));
  // The kernel's x-z extrusion faces into the solid; the writer draws both sides.
  EXPECT_EQ(orientation(top), -1);
}

TEST(FurgenDiningKit, DiningLegs) {
  // The list starts with a box in it to show that legs are appended and earlier faces kept.
  Faces wood{box(0, 0, 0, 1, 1, 1)}, metal;
  const std::size_t before = wood.size();
  EXPECT_EQ(_dining_legs(wood, metal, 700, 425, 670), 4);
  ASSERT_EQ(wood.size(), before + 24);
  ASSERT_EQ(metal.size(), 24u);
  // A foot's centre is the half size less the inset 46 and half the upper leg width 88: 700 - 46 -
  // 44 = 610 and 425 - 46 - 44 = 335.
  const Pt2 feet[4] = {{-610, -335}, {-610, 335}, {610, -335}, {610, 335}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const std::size_t i = before + 6 * std::size_t(k);
    expect_pt(centre(wood[i + 1]), {feet[k][0], feet[k][1], 0}, 1e-9);
    expect_pt(centre(wood[i]), {feet[k][0], feet[k][1], 670}, 1e-9);
    expect_box(bbox(wood, i, 6),
               {feet[k][0] - 44, feet[k][1] - 44, 0, feet[k][0] + 44, feet[k][1] + 44, 670});
    // The shoe is 62 wide at the floor and 58 at its top, wider than the 54 of the leg's foot, so
    // it encloses it.
    expect_box(bbox(metal, 6 * std::size_t(k), 6),
               {feet[k][0] - 31, feet[k][1] - 31, 0, feet[k][0] + 31, feet[k][1] + 31, 24});
    expect_box(bbox({metal[6 * std::size_t(k)]}),
               {feet[k][0] - 29, feet[k][1] - 29, 24, feet[k][0] + 29, feet[k][1] + 29, 24});
  }
  // The outer face of the upper leg end is exactly the inset from the edge: 700 - 46 = 654.
  EXPECT_EQ(bbox(wood, before, 24).x1, 654);

  // A shoe height of up to 0.01 means no shoes, and the metal list stays empty.
  for (const double shoe : {0.0, 0.01}) {
    Faces w2, m2;
    EXPECT_EQ(_dining_legs(w2, m2, 700, 425, 670, 46, 88, 54, shoe), 4);
    EXPECT_EQ(w2.size(), 24u);
    EXPECT_TRUE(m2.empty());
  }
  Faces w3, m3;
  _dining_legs(w3, m3, 900, 450, 682, 110, 96, 68, 0.0, 96);
  EXPECT_TRUE(m3.empty());
  const Pt2 foot3[4] = {{-742, -292}, {-742, 292}, {742, -292}, {742, 292}};
  for (int k = 0; k < 4; ++k) {
    expect_pt(centre(w3[6 * std::size_t(k) + 1]), {foot3[k][0], foot3[k][1], 0}, 1e-9);
    // The splay of 96 moves only the upper end, inward on both axes: 742 - 96 = 646 and 292 - 96 =
    // 196. The quotient keeps the sign of each foot.
    expect_pt(centre(w3[6 * std::size_t(k)]), {foot3[k][0] * 646 / 742, foot3[k][1] * 196 / 292, 682}, 1e-9);
  }
  // A splayed leg keeps its shoe round the foot, not under the upper end.
  Faces w4, m4;
  _dining_legs(w4, m4, 900, 450, 682, 110, 96, 68, 24, 96);
  expect_pt(centre(m4[1]), {-742, -292, 0}, 1e-9);
  expect_pt(centre(m4[0]), {-742, -292, 24}, 1e-9);
}

TEST(FurgenDiningKit, CoffeeLegs) {
  Faces wood;
  // Unlike the dining legs, the shoes come back as the result and only the legs go into the list
  // passed in.
  const Faces shoes = _coffee_legs(wood, 600, 300, 364);
  ASSERT_EQ(wood.size(), 24u);
  ASSERT_EQ(shoes.size(), 24u);
  expect_box(bbox(wood, 0, 6), {-530 - 34, -230 - 34, 0, -530 + 34, -230 + 34, 364});
  expect_pt(centre(wood[1]), {-530, -230, 0}, 1e-9);
  expect_box(bbox(shoes, 18, 6), {530 - 28, 230 - 28, 0, 530 + 28, 230 + 28, 18});
  expect_box(bbox({shoes[0]}), {-530 - 25, -230 - 25, 18, -530 + 25, -230 + 25, 18});
  Faces wood2{box(0, 0, 0, 1, 1, 1)};
  // With the last argument false no shoes are made, but the four legs are still appended: 6 + 24 =
  // 30 faces.
  EXPECT_TRUE(_coffee_legs(wood2, 600, 300, 168, 64, 62, 44, false).empty());
  EXPECT_EQ(wood2.size(), 30u);
}

}  // namespace
}  // namespace orvu::furgen
