// Doors, windows, outline bands, wall openings and balustrades.

#include "base/errors.h"
#include "fittings_checks.h"
#include "furgen/catalogue.h"
#include "furgen/openings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;
using test::expect_box;
using test::faces_of;
using test::same_groups;

// The size check is an ASSERT, so a mismatch leaves this helper before any index is used. It does
// not stop the calling test, which runs on to its next line.
void expect_pts(const Outline& got, const Outline& want, double tol = 1e-9) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i][0], want[i][0], tol) << "point " << i;
    EXPECT_NEAR(got[i][1], want[i][1], tol) << "point " << i;
  }
}

// The (x, z) corners of a band block's first face: the block's polygon at y1.
Outline block_poly(const Faces& band, std::size_t block) {
  // Each block takes six consecutive faces, so block 2 starts at face 12. Dropping y is enough
  // because the first face lies in one y plane, and at() throws when the band is shorter than
  // expected.
  Outline out;
  for (const Pt3& p : band.at(6 * block)) out.push_back({p[0], p[2]});
  return out;
}

// ---- Doors ---------------------------------------------------------------------------

TEST(FurgenDoors, FittedLeafAndFrame) {
  const FittedLeaf f = _leaf_in_frame(880, 2000, -440, 440);
  expect_box(bbox(f.panel), {-440, 0, 0, 440, 40, 2000});
  expect_box(bbox(f.inset), {-422, -1, 18, 422, 41, 1982});  // 1 mm proud of both faces
  // The sum lists the lock parts in build order, and the checks below find each part by its
  // running offset: 0, 6, 12, 30, 44 and 58, for 76 faces in total. A part that changes its face
  // count moves all the later offsets.
  ASSERT_EQ(f.hard.size(), 6u + 6 + 18 + 14 + 14 + 18);
  expect_box(bbox(f.hard, 0, 6), {432, 12, 916, 446, 28, 984});
  expect_box(bbox(f.hard, 6, 6), {442, 15.2, 944, 458, 24.8, 956});
  EXPECT_NEAR(bbox(f.hard, 12, 18).x0, 430 - 22, 1e-9);
  expect_box(bbox(f.hard, 30, 14), {430 - 9, 48, 950 - 9, 430 + 9, 76, 950 + 9});
  expect_box(bbox(f.hard, 44, 14), {310, 70, 944, 430, 82, 956});
  expect_box(bbox(f.hard, 58, 18), {425.5, 40, 855.5, 434.5, 42.5, 864.5});
  // Each hinge is 18 faces, a 6-face plate and then a 12-face barrel. The centres start 120 below
  // the top and go down by 180: 1880, 1700 and 1520.
  ASSERT_EQ(f.hg.size(), 3u * 18);
  for (std::size_t k = 0; k < 3; ++k) {
    const double z = 1880 - 180.0 * double(k);
    expect_box(bbox(f.hg, 18 * k, 6), {-440, -3, z - 50, -410, 0, z + 50});
    const Box3 barrel = bbox(f.hg, 18 * k + 6, 12);
    // The barrel axis stands 2 outside the leaf edge with a radius of 4, so its far side is at
    // -440 - 2 - 4 = -446. The mirrored leaf below gives 502 + 4 in the same way.
    EXPECT_NEAR(barrel.x0, -446, 1e-9);
    EXPECT_NEAR((barrel.z0 + barrel.z1) / 2, z, 1e-9);
  }
  const Faces frame = _door_frame(880, 2000);
  ASSERT_EQ(frame.size(), 18u);
  expect_box(bbox(frame, 0, 6), {-495, -28, 2000, 495, 0, 2110});
  expect_box(bbox(frame, 6, 6), {-495, -28, 0, -440, 0, 2000});
  expect_box(bbox(frame, 12, 6), {440, -28, 0, 495, 0, 2000});

  // Hinges on the x1 edge put the lock on the x0 edge.
  const FittedLeaf right = _leaf_in_frame(0, 2000, 100, 500, 1);
  // The first argument is 0 here, yet the parts still follow the edges at 100 and 500. This pins
  // down that placement comes from the two edge positions.
  EXPECT_DOUBLE_EQ(bbox(right.hg).x1, 502 + 4);
  EXPECT_DOUBLE_EQ(bbox(right.hard, 0, 6).x0, 100 - 6);
}

TEST(FurgenDoors, InsetLockAndHingeLimits) {
  // The inset sits 18 inside each edge, so a side of 56 leaves exactly 20 and gives no faces,
  // while 56.5 leaves 20.5 and gives the full 14. Width and height are tried separately because
  // either one can suppress it.
  EXPECT_TRUE(_door_leaf(56, 500).inset.empty());
  EXPECT_TRUE(_door_leaf(500, 56).inset.empty());
  EXPECT_EQ(_door_leaf(56.5, 56.5).inset.size(), 14u);
  const DoorLeaf with = _door_leaf(800, 2000), without = _door_leaf(800, 2000, DOOR_T, 18.0, false);
  EXPECT_EQ(without.panel, with.panel);
  EXPECT_EQ(without.inset, with.inset);
  EXPECT_TRUE(without.hard.empty());
  // The column ends at the first centre below 120.
  EXPECT_TRUE(_door_hinges(800, 3, -1, 180, 239.9).empty());
  EXPECT_EQ(_door_hinges(800, 3, -1, 180, 240).size(), 18u);
  // Twenty hinges are requested, but the centres 1880, 1700 and so on reach 260 at the tenth, and
  // the next would be 80. The height limit therefore wins over the count.
  const Faces many = _door_hinges(800, 20);
  ASSERT_EQ(many.size(), 10u * 18);
  EXPECT_DOUBLE_EQ(bbox(many, 9 * 18, 6).z0, 260 - 50);
}

TEST(FurgenDoors, FiveDoors) {
  // The middle argument is the depth slot shared by the generators' common signature. Depths of 1
  // and 700 must give the same groups for these five doors.
  for (auto gen : {door_single, door_double, door_parent_child, door_slide, door_glass})
    EXPECT_TRUE(same_groups(gen(1000, 1, 2100), gen(1000, 700, 2100)));

  const Groups single = door_single(880, 120, 2000);
  test::expect_groups(single, {{C_DOOR_FRAME, "wood_light", 18},
                               {C_DOOR_PANEL, "wood_light", 14},
                               {C_DOOR_PANEL2, "wood_light", 14},
                               {C_LOCK_BODY, "chrome", 76 + 54}});
  // The lock parts come before the hinges in this group, so offset 44 finds the same part as in
  // the single-leaf test above.
  expect_box(bbox(faces_of(single, 3), 44, 14), {310, 70, 944, 430, 82, 956});

  const Groups dbl = door_double(1500, 120, 2000);
  ASSERT_EQ(faces_of(dbl, 1).size(), 28u);
  expect_box(bbox(faces_of(dbl, 1), 0, 14), {-750, 0, 0, -3, 40, 2000});
  expect_box(bbox(faces_of(dbl, 1), 14, 14), {3, 0, 0, 750, 40, 2000});
  // Only the left leaf has lock parts; its latch reaches 18 past the meeting edge.
  ASSERT_EQ(faces_of(dbl, 3).size(), 76u + 2 * 54);
  // The left leaf ends at -3, half of the 6 gap between the leaves, and -3 + 18 = 15. The first 76
  // faces are the lock; the hinges of both leaves follow it.
  EXPECT_NEAR(bbox(faces_of(dbl, 3), 0, 76).x1, 15, 1e-9);

  const Groups pc = door_parent_child(1200, 120, 2000);
  // The leaves are unequal, 740 and 452 wide, with a gap of 8 between them. Together they fill the
  // run from -600 to 600.
  expect_box(bbox(faces_of(pc, 1), 0, 14), {-600, 0, 0, 140, 40, 2000});
  expect_box(bbox(faces_of(pc, 1), 14, 14), {148, 0, 0, 600, 40, 2000});
  ASSERT_EQ(faces_of(pc, 3).size(), 76u + 54 + 36);  // the child leaf has two hinges

  const Groups slide = door_slide(1400, 100, 2000);
  test::expect_groups(
      slide, {{C_DOOR_FRAME, "alu", 12}, {C_DOOR_PANEL, "wood_light", 28}, {C_CHROME, "chrome", 12}});
  expect_box(bbox(faces_of(slide, 0)), {-730, -20, 0, 730, 0, 2018});
  // Each panel is 728 wide, so the two overlap by 56 around x = 0, from -28 to 28.
  expect_box(bbox(faces_of(slide, 1), 0, 14), {-700, 0, 0, 28, 28, 2000});
  expect_box(bbox(faces_of(slide, 1), 14, 14),
             {-28, 20, 0, 700, 48, 2000});  // meets the back panel over y 20..28
  expect_box(bbox(faces_of(slide, 2), 0, 6), {8, -16, 850, 18, 4, 1050});
  expect_box(bbox(faces_of(slide, 2), 6, 6), {-18, 44, 850, -8, 64, 1050});

  const Groups glass = door_glass(900, 100, 2000);
  test::expect_groups(glass, {{C_FRAME, "alu", 30},
                              {C_GLASS, "glass", 12},
                              {C_LOCK_BODY, "metal_dark", 12},
                              {C_CHROME, "chrome", 12}});
  expect_box(bbox(faces_of(glass, 1), 0, 6), {-442, 2, 12, -8, 33, 1988});
  expect_box(bbox(faces_of(glass, 1), 6, 6), {8, 2, 12, 442, 33, 1988});
  expect_box(bbox(faces_of(glass, 2), 0, 6), {424, -10, 0, 440, 8, 35});
  expect_box(bbox(faces_of(glass, 3), 0, 6), {-423, -18, 800, -415, 12, 1100});
  // Line up the pane width with the case above: at 900 each pane is 450 - 16 = 434 wide. A door of
  // 52 would leave 10 and gets no glass, while 60 leaves 14 and gets both panes.
  EXPECT_TRUE(faces_of(door_glass(52, 100, 2000), 1).empty());
  EXPECT_EQ(faces_of(door_glass(60, 100, 2000), 1).size(), 12u);
}

// ---- Window frame parts and windows -------------------------------------------------------

TEST(FurgenWindows, FrameParts) {
  const Faces outer = _win_outer(1200, 1500);
  ASSERT_EQ(outer.size(), 24u);
  // The top and bottom members span the full width and the side members fit between them, from z
  // 60 to 1440, so the corners do not overlap. The sash below is ordered the same way.
  expect_box(bbox(outer, 0, 6), {-600, -35, 1440, 600, 35, 1500});
  expect_box(bbox(outer, 6, 6), {-600, -35, 0, 600, 35, 60});
  expect_box(bbox(outer, 12, 6), {-600, -35, 60, -540, 35, 1440});
  expect_box(bbox(outer, 18, 6), {540, -35, 60, 600, 35, 1440});
  expect_box(bbox(_win_outer(1200, 1500, WIN_FW, 100), 12, 6), {-600, -50, 60, -540, 50, 1440});
  expect_box(bbox(_win_glass(-500, 500, 100, 900)), {-500, -1.5, 100, 500, 1.5, 900});
  expect_box(bbox(_win_glass(-500, 500, 100, 900, 15)), {-500, 13.5, 100, 500, 16.5, 900});
  const Faces sash = _win_sash(-536, 536, 64, 596);
  expect_box(bbox(sash, 0, 6), {-536, -35, 551, 536, 35, 596});
  expect_box(bbox(sash, 6, 6), {-536, -35, 64, 536, 35, 109});
  expect_box(bbox(sash, 12, 6), {-536, -35, 109, -491, 35, 551});
  expect_box(bbox(sash, 18, 6), {491, -35, 109, 536, 35, 551});
  // A depth of 28 centred on y = -15 gives -29 to -1. The last two arguments are what let sliding
  // sashes stand on separate tracks.
  const Box3 moved = bbox(_win_sash(-536, 536, 64, 596, 40, 28, -15));
  EXPECT_DOUBLE_EQ(moved.y0, -29);
  EXPECT_DOUBLE_EQ(moved.y1, -1);
  const Faces handle = _win_handle(471, 330, 23, 45);
  ASSERT_EQ(handle.size(), 24u);
  // The first 12 faces have radius 18 about x = 471, giving 489, and the last 12 have radius 11,
  // giving 460. Both stay between the y limits 23 and 45 passed in.
  const Box3 rose = bbox(handle, 0, 12), knob = bbox(handle, 12, 12);
  EXPECT_NEAR(rose.x1, 489, 1e-9);
  EXPECT_NEAR(rose.y0, 23, 1e-9);
  EXPECT_NEAR(rose.y1, 29, 1e-9);
  EXPECT_NEAR(knob.x0, 460, 1e-9);
  EXPECT_NEAR(knob.y1, 45, 1e-9);

  const Faces blade = _louver_blade(-400, 400, 500);
  ASSERT_EQ(blade.size(), 6u);
  // The section is 66 by 6 turned by 25 degrees about its centre at z = 500. For the first corner,
  // y = -33 cos 25 - 3 sin 25 = -31.176 and z = 500 - 33 sin 25 + 3 cos 25 = 488.773. The looser
  // tolerance below matches these three-decimal values.
  const Outline want{{-31.176, 488.773}, {28.640, 516.665}, {31.176, 511.227}, {-28.640, 483.335}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(blade[0][i][0], 400);
    EXPECT_NEAR(blade[0][i][1], want[i][0], 5e-4);
    EXPECT_NEAR(blade[0][i][2], want[i][1], 5e-4);
  }
  expect_box(bbox(_louver_blade(-1, 1, 50, 66, 6, 0)), {-1, -33, 47, 1, 33, 53}, 1e-9);
  expect_box(bbox(_louver_blade(-1, 1, 50, 66, 6, 90)), {-1, -3, 17, 1, 3, 83}, 1e-9);
}

TEST(FurgenWindows, CasementAndSliding) {
  const Groups open = window_open(1200, 80, 1500);
  test::expect_groups(open, {{C_WIN_ALU, "alu", 54}, {C_GLASS, "glass", 12}, {C_CHROME, "chrome", 24}});
  const Faces& frame = faces_of(open, 0);
  // The 54 frame faces are 24 for the outer frame, 6 for this crossbar and 24 for the sash. The
  // bar starts at 0.4 of the height, 600, and the sash clears the opening below it by 4 on each
  // side.
  expect_box(bbox(frame, 24, 6), {-540, -35, 600, 540, 35, 660});
  expect_box(bbox(frame, 30, 24), {-536, -32, 64, 536, 32, 596});
  expect_box(bbox(faces_of(open, 1), 0, 6), {-534, -1.5, 666, 534, 1.5, 1434});
  expect_box(bbox(faces_of(open, 1), 6, 6), {-486, -1.5, 114, 486, 1.5, 546});
  EXPECT_TRUE(same_groups(open, window_open(1200, 200, 1500)));
  EXPECT_TRUE(same_groups(window_slide(1800, 70, 1500), window_slide(1800, 1, 1500)));
  // The sash follows the width without a cap here: 3000 / 2 - 60 - 4 = 1436.
  expect_box(bbox(faces_of(window_open(3000, 80, 1500), 0), 30, 24), {-1436, -32, 64, 1436, 32, 596});

  const Groups slide = window_slide(1800, 70, 1500);
  test::expect_groups(slide, {{C_WIN_ALU, "alu", 84}, {C_GLASS, "glass", 12}, {C_CHROME, "chrome", 6}});
  const Faces& sf = faces_of(slide, 0);
  expect_box(bbox(sf, 24, 6), {-840, -29, 60, 840, 29, 74});
  expect_box(bbox(sf, 30, 6), {-840, -29, 1426, 840, 29, 1440});
  // Each sash is 0.53 of the window width, 954 at 1800. The back one lies at y -29 to -1 and the
  // front one at 1 to 29, so they pass with 2 between them.
  expect_box(bbox(sf, 36, 24), {-840, -29, 74, 114, -1, 1426});
  expect_box(bbox(sf, 60, 24), {-114, 1, 74, 840, 29, 1426});
  expect_box(bbox(faces_of(slide, 1), 0, 6), {-795, -16.5, 119, 69, -13.5, 1381});
  expect_box(bbox(faces_of(slide, 1), 6, 6), {-69, 13.5, 119, 795, 16.5, 1381});
  expect_box(bbox(faces_of(slide, 2)), {-9, -15, 660, 9, 29, 840});
  // At 1200 each panel is 636 wide and they overlap by 192.
  const Faces narrow = faces_of(window_slide(1200, 70, 1500), 0);
  const Box3 back = bbox(narrow, 36, 24), front = bbox(narrow, 60, 24);
  // The clear opening is 1200 - 2 * 60 = 1080, and two panels of 0.53 * 1200 = 636 exceed it by
  // 192.
  EXPECT_NEAR(back.x1 - back.x0, 636, 1e-9);
  EXPECT_NEAR(back.x1 - front.x0, 192, 1e-9);
}

TEST(FurgenWindows, LouvreFixedAndFloor) {
  const Groups louver = window_louver(900, 70, 1500);
  test::expect_groups(louver, {{C_WIN_ALU, "alu", 30}, {C_WIN_ALU_DK, "alu", 28 * 6}, {C_GLASS, "glass", 6}});
  expect_box(bbox(faces_of(louver, 0), 24, 6), {-30, -35, 60, 30, 35, 1440});
  expect_box(bbox(faces_of(louver, 2)), {-384, -1.5, 66, 384, 1.5, 1434});
  // There are 14 rows with a left and a right blade in each, so blade 27 is the right one of the
  // top row. Centres start at 108 and step by 96: 108 + 13 * 96 = 1356.
  const Box3 first = bbox(faces_of(louver, 1), 0, 6), last = bbox(faces_of(louver, 1), 27 * 6, 6);
  EXPECT_DOUBLE_EQ(first.x0, -380);
  EXPECT_DOUBLE_EQ(first.x1, -40);
  EXPECT_DOUBLE_EQ(last.x0, 40);
  EXPECT_DOUBLE_EQ(last.x1, 380);
  EXPECT_NEAR((last.z0 + last.z1) / 2, 1356, 1e-9);
  // (height, rows): the blades group stays second even with no faces.
  for (const auto& [h, rows] : {std::pair{215.0, 0}, {216.0, 1}, {311.0, 1}, {312.0, 2}, {311.999999, 1}}) {
    SCOPED_TRACE(h);
    // A row fits while its centre is no higher than h - 108. At 216 the first centre, 108, just
    // fits; at 312 the second, 204, just fits, and at 311.999999 it does not.
    const Groups g = window_louver(900, 70, h);
    ASSERT_EQ(g.size(), 3u);
    ASSERT_EQ(faces_of(g, 1).size(), 12u * std::size_t(rows));
    if (rows > 0) EXPECT_NEAR((bbox(faces_of(g, 1), 0, 6).z0 + bbox(faces_of(g, 1), 0, 6).z1) / 2, 108, 1e-9);
  }
  // A height too large for any list fails at once.
  EXPECT_THROW(window_louver(900, 70, 1e20), std::length_error);
  // An infinite height raises ValueError, whereas a finite one that is merely too large raises
  // std::length_error. The two cases must stay distinct.
  EXPECT_THROW(window_louver(900, 70, std::numeric_limits<double>::infinity()), ValueError);

  // The extra 6 faces are a dividing bar that appears from a width of exactly 1600.
  EXPECT_EQ(faces_of(window_fix(1600, 60, 1800), 0).size(), 30u);
  EXPECT_EQ(faces_of(window_fix(1599.9, 60, 1800), 0).size(), 24u);
  const Groups fix = window_fix(1500, 60, 1800);
  test::expect_groups(fix, {{C_WIN_ALU_DK, "alu", 24}, {C_GLASS, "glass", 6}});
  expect_box(bbox(faces_of(fix, 1)), {-700, -1.5, 50, 700, 1.5, 1750});

  const Groups floor = window_floor(2400, 100, 2400);
  test::expect_groups(floor, {{C_WIN_ALU_DK, "alu", 42}, {C_GLASS, "glass", 6}});
  expect_box(bbox(faces_of(floor, 0), 24, 6), {-1150, -50, 50, 1150, 50, 90});
  expect_box(bbox(faces_of(floor, 1)), {-1144, -1.5, 96, 1144, 1.5, 2344});
  // The two uprights are centred at -400 and 400, the thirds of the 2400 width, and each is 44
  // wide. They start at 96, above the lower rail that ends at 90.
  expect_box(bbox(faces_of(floor, 0), 30, 6), {-422, -44, 96, -378, 44, 2344});
  expect_box(bbox(faces_of(floor, 0), 36, 6), {378, -44, 96, 422, 44, 2344});
}

TEST(FurgenWindows, TopHungAndLattice) {
  const Groups tilt = window_tilt(600, 80, 600);
  test::expect_groups(tilt, {{C_WIN_ALU, "alu", 48}, {C_GLASS, "glass", 6}, {C_CHROME, "chrome", 24}});
  // The clear opening runs from 60 to 540. The sash leaves 4 at the sides and at the bottom but 12
  // at the top, so it is not centred vertically.
  expect_box(bbox(faces_of(tilt, 0), 24, 24), {-236, -32, 64, 236, 32, 528});
  expect_box(bbox(faces_of(tilt, 1)), {-189, -1.5, 111, 189, 1.5, 481});
  const Box3 handle = bbox(faces_of(tilt, 2));
  EXPECT_NEAR((handle.x0 + handle.x1) / 2, 0, 1e-9);
  EXPECT_NEAR(handle.y0, 23, 1e-9);
  EXPECT_NEAR(handle.y1, 45, 1e-9);
  EXPECT_NEAR(bbox(faces_of(tilt, 2), 0, 12).x1, 18, 1e-9);

  const Groups lattice = window_lattice(1200, 80, 1500);
  test::expect_groups(lattice, {{C_WIN_WOOD, "wood_light", 66}, {C_GLASS, "glass", 6}});
  // Bars divide the space inside the 70-wide frame evenly: 1060 / 4 = 265 across and 1360 / 5 =
  // 272 upward, the first at 70 + 272 = 342.
  const double xs[] = {-265, 0, 265}, zs[] = {342, 614, 886, 1158};
  for (std::size_t i = 0; i < 3; ++i)
    expect_box(bbox(faces_of(lattice, 0), 24 + 6 * i, 6), {xs[i] - 13, -36, 70, xs[i] + 13, 36, 1430});
  for (std::size_t i = 0; i < 4; ++i)
    expect_box(bbox(faces_of(lattice, 0), 42 + 6 * i, 6), {-530, -36, zs[i] - 13, 530, 36, zs[i] + 13});
  expect_box(bbox(faces_of(lattice, 1)), {-526, -1.5, 74, 526, 1.5, 1426});
  // The number of bars is fixed at three and four, so a narrow, very tall window still has 66
  // faces.
  EXPECT_EQ(faces_of(window_lattice(300, 80, 5000), 0).size(), 66u);
  EXPECT_TRUE(same_groups(window_tilt(600, 1, 600), tilt));
}

// ---- Outline bands -------------------------------------------------------------------------

TEST(FurgenBands, ArcPointsAndDedup) {
  const auto deg = [](double a) { return Pt2{std::cos(a * M_PI / 180), std::sin(a * M_PI / 180)}; };
  // A sweep of zero still gives the start point, and asking for the end adds a second, equal one.
  // Callers that need distinct points pass the result through _dedup.
  expect_pts(_arc_pts(0, 0, 1, 30, 30), {deg(30)});
  expect_pts(_arc_pts(0, 0, 1, 30, 30, 10, true), {deg(30), deg(30)});
  const Outline quarter = _arc_pts(0, 0, 1, 0, 90);
  // The end angle is left out unless requested, so 90 degrees in steps of 10 gives 9 points ending
  // at 80. For a full circle this avoids repeating the start.
  ASSERT_EQ(quarter.size(), 9u);
  expect_pts({quarter.back()}, {deg(80)});
  const Outline quarter_closed = _arc_pts(0, 0, 1, 0, 90, 10, true);
  ASSERT_EQ(quarter_closed.size(), 10u);
  expect_pts({quarter_closed.back()}, {deg(90)});
  const Outline full = _arc_pts(0, 0, 1, 0, 360);
  ASSERT_EQ(full.size(), 36u);
  expect_pts({full.back()}, {deg(350)});
  // The step is a maximum: 25 / 10 = 2.5 becomes three equal steps of 25/3 degrees.
  expect_pts(_arc_pts(0, 0, 1, 0, 25), {deg(0), deg(25.0 / 3), deg(50.0 / 3)});
  expect_pts(_arc_pts(5, 5, 2, 90, 60),
             {{5, 7}, {5 + 2 * deg(80)[0], 5 + 2 * deg(80)[1]}, {5 + 2 * deg(70)[0], 5 + 2 * deg(70)[1]}});
  EXPECT_THROW(_arc_pts(0, 0, 1, 0, 90, 0.0), ValueError);

  // Each point is compared with the last one kept, not with its input neighbour. The third is only
  // 0.6e-6 from the dropped second but 1.2e-6 from the first, so it stays and small steps cannot
  // swallow a long run.
  EXPECT_EQ(_dedup({{0, 0}, {0.6e-6, 0}, {1.2e-6, 0}}), (Outline{{0, 0}, {1.2e-6, 0}}));
  EXPECT_EQ(_dedup({{0, 0}, {1, 0}, {0, 0}}, true), (Outline{{0, 0}, {1, 0}}));
  EXPECT_EQ(_dedup({{0, 0}, {1, 0}, {0, 0}}), (Outline{{0, 0}, {1, 0}, {0, 0}}));
  // Exactly 1e-6 apart: one point as neighbours, two as the closing pair.
  EXPECT_EQ(_dedup({{0, 0}, {1e-6, 1e-6}, {5, 5}}), (Outline{{0, 0}, {5, 5}}));
  EXPECT_EQ(_dedup({{0, 0}, {5, 0}, {5, 5}, {1e-6, 1e-6}}, true).size(), 4u);
  EXPECT_EQ(_dedup({{0, 0}, {1, 0}}, true).size(), 2u);
}

TEST(FurgenBands, VertexNormals) {
  const Outline hat{{-1, 0}, {-1, 2}, {1, 2}, {1, 0}};
  // Normals point to the left of travel. At a corner the result is the mitre (-1, 1), longer than
  // 1, so that an offset along it keeps both adjoining edges at the full band width.
  expect_pts(_vert_normals(hat), {{-1, 0}, {-1, 1}, {1, 1}, {1, 0}});
  expect_pts(_vert_normals(hat, true), {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}});
  // When the path doubles back, the two edge normals cancel and no mitre exists. The turning point
  // then takes the normal of the edge arriving there.
  expect_pts(_vert_normals({{0, 0}, {1, 0}, {0, 0}}), {{0, 1}, {0, 1}, {0, -1}});
  const std::vector<Pt2> apex = _vert_normals({{-1, 0}, {0, 10}, {1, 0}});
  EXPECT_NEAR(apex[1][0], 0, 1e-12);
  // An unlimited mitre at this sharp apex would be the square root of 101, about 10.05. The length
  // is cut to 3 so a spike cannot shoot far out of the band.
  EXPECT_NEAR(apex[1][1], 3.0, 1e-12);
  expect_pts(_vert_normals({{4, 4}}), {{0, 0}});
  EXPECT_TRUE(_vert_normals({}).empty());
}

TEST(FurgenBands, BandAlongOutline) {
  const Outline hat{{-450, 0}, {-450, 2200}, {450, 2200}, {450, 0}};
  const Faces open = _band_along(hat, 120, -90, 90);
  ASSERT_EQ(open.size(), 18u);
  // The offset corner is -450 - 120 = -570 and 2200 + 120 = 2320. The next block starts from the
  // same mitre corner, so the blocks join without a gap or an overlap.
  expect_pts(block_poly(open, 0), {{-450, 0}, {-450, 2200}, {-570, 2320}, {-570, 0}});
  expect_pts(block_poly(open, 1), {{-450, 2200}, {450, 2200}, {570, 2320}, {-570, 2320}});
  expect_pts(block_poly(open, 2), {{450, 2200}, {450, 0}, {570, 0}, {570, 2320}});
  EXPECT_EQ(_band_along(hat, 120, -90, 90, true).size(), 24u);
  // The two points merge into one, which leaves no edge to build along, so the result is empty and
  // not a degenerate block.
  EXPECT_TRUE(_band_along({{1, 1}, {1, 1 + 1e-7}}, 120, 0, 1).empty());
  EXPECT_TRUE(_band_along({}, 120, 0, 1).empty());

  // Every block is a closed six-face prism, wound as the kernel's prism_xz
  // winds a counter-clockwise outline.
  const int kernel = test::orientation(prism_xz({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0, 1));
  for (std::size_t b = 0; b < 3; ++b) {
    const Faces block(open.begin() + std::ptrdiff_t(6 * b), open.begin() + std::ptrdiff_t(6 * b + 6));
    EXPECT_TRUE(test::closed_shell(block));
    EXPECT_EQ(test::orientation(block), kernel);
  }
  // A counter-clockwise circle gets its band inside, a clockwise one outside.
  const Box3 inside = bbox(_band_along(_arc_pts(0, 0, 100, 0, 360), 10, 0, 1, true));
  const Box3 outside = bbox(_band_along(_arc_pts(0, 0, 100, 360, 0), 10, 0, 1, true));
  EXPECT_NEAR(inside.x1, 100, 1e-9);
  // The band side follows the direction of travel, so only the order of angles differs here. The
  // corners lie near 100 + 10 / cos 5 = 110.04 because of the mitre.
  EXPECT_GT(outside.x1, 109.9);
}

// ---- Wall openings ------------------------------------------------------------------------------

TEST(FurgenOpenings, Outlines) {
  EXPECT_EQ(_open_rect_pts(900, 2200), (Outline{{-450, 0}, {-450, 2200}, {450, 2200}, {450, 0}}));
  const Outline arch = _open_arch_pts(1200, 2400);
  ASSERT_EQ(arch.size(), 19u);
  expect_pts({arch[2]}, {arch[1]});
  double top = 0;
  for (const Pt2& p : arch) top = std::max(top, p[1]);
  // The arc has 15 steps of 12 degrees, an odd number, so no point falls on the crown. The highest
  // lie 6 degrees to either side: 1800 + 600 cos 6 = 2396.71, just short of 2400.
  EXPECT_NEAR(top, 2396.71, 5e-3);
  const Outline low = _open_arch_pts(1200, 400);
  // A height of 400 is less than the radius of 600, so the springing drops to the floor and both
  // legs shrink to nothing. _dedup then removes three of the 19 points.
  EXPECT_EQ(low[0], low[1]);
  EXPECT_EQ(low[17], low[18]);
  EXPECT_EQ(_dedup(low).size(), 16u);

  const Outline round = _open_round_pts(1400, 1000);
  ASSERT_EQ(round.size(), 36u);
  expect_pts({round[0], round[9]}, {{500, 500}, {0, 1000}});
  // The radius does not go below 20: a 10 by 10 request keeps its centre at z = 5, so the lowest
  // point falls to -15.
  expect_pts({_open_round_pts(10, 10)[0], _open_round_pts(10, 10)[27]}, {{20, 5}, {0, -15}});

  EXPECT_EQ(_open_point_pts(1200, 2400)[1], (Pt2{-600, 1248}));
  // The shoulder is normally 0.52 of the height, 1248 at 2400, but stays at least 60 below the
  // apex. At 100 that gives 40 instead of 52, and at 50 it stops at 0 and merges with the feet.
  EXPECT_EQ(_open_point_pts(1200, 100)[1], (Pt2{-600, 40}));
  EXPECT_EQ(_dedup(_open_point_pts(1200, 50)), (Outline{{-600, 0}, {0, 50}, {600, 0}}));
}

TEST(FurgenOpenings, CasingsAndGroups) {
  const auto blocks = [](const Groups& g, std::size_t k) { return faces_of(g, k).size() / 6; };
  const Groups square = opening_square(900, OPEN_FD, 2200);
  test::expect_groups(square, {{C_OPEN_TRIM, "wood_light", 18}});
  const Groups arch = opening_arch(1200, OPEN_FD, 2400);
  // The 19 outline points contain one repeat where the left leg meets the arc. That leaves 18
  // points and 17 blocks.
  EXPECT_EQ(blocks(arch, 0), 17u);
  const Groups round = opening_round(1400, OPEN_FD, 1400);
  EXPECT_EQ(blocks(round, 0), 36u);
  // The mitre at each ring corner is 120 / cos 5 = 120.46 long, so the inner corner is at 700 -
  // 120.46 = 579.54.
  expect_pts({block_poly(faces_of(round, 0), 0)[3]}, {{579.54, 700}}, 5e-3);  // the ring lies inside
  const Groups point = opening_point(1200, OPEN_FD, 2400);
  test::expect_groups(point, {{C_OPEN_TRIM, "wood_light", 24}, {C_OPEN_TRIM2, "wood_light", 24}});
  // The slope from the shoulder to the apex is 1298.87 long over a half width of 600, so the apex
  // mitre is 120 * 1298.87 / 600, about 259.78. The bead below uses 14 in place of 120 and rises
  // 30.31.
  EXPECT_NEAR(bbox(faces_of(point, 0)).z1 - 2400, 259.78, 5e-3);
  expect_pts(block_poly(faces_of(point, 1), 1), {{-600, 1248}, {0, 2400}, {0, 2430.31}, {-614, 1251.43}},
             5e-3);
  const Box3 bead = bbox(faces_of(point, 1));
  EXPECT_DOUBLE_EQ(bead.y0, -98);
  EXPECT_DOUBLE_EQ(bead.y1, 98);
  EXPECT_TRUE(_opening_frame(1200, 2400, _open_point_pts(1200, 2400)).second.empty());
  for (auto gen : {opening_square, opening_arch, opening_round, opening_point, opening_garden})
    EXPECT_TRUE(same_groups(gen(1000, 5, 2000), gen(1000, OPEN_FD, 2000)));
}

TEST(FurgenOpenings, GardenGrille) {
  struct Bar {
    double z, half;
  };
  struct Case {
    double w, h;
    std::vector<Bar> bars;
    double v0, v1, vx;
  };
  // For 1400 by 2400 the arch springs at 1700 with radius 700, and the bars sit 165, 330 and 495
  // above that. The first half length is sqrt(700^2 - 165^2) - 60 = 620.28. The uprights start 60
  // above the springing and end 50 below the top. At width 160 no bar remains, and v0 = 2380 lies
  // above v1 = 2350, hence the min and max below.
  const Case cases[] = {
      {1400, 2400, {{1865, 620.28}, {2030, 557.33}, {2195, 434.95}}, 1760, 2350, 294},
      {160, 2400, {}, 2380, 2350, 33.6},
      {1400, 600, {{230, 631.30}, {340, 604.53}, {450, 557.33}}, 180, 550, 294},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    const Groups g = opening_garden(c.w, OPEN_FD, c.h);
    test::expect_groups(
        g, {{C_OPEN_TRIM, "wood_light", test::ANY}, {C_OPEN_IRON, "metal_dark", 6 * (c.bars.size() + 2)}});
    const Faces& iron = faces_of(g, 1);
    for (std::size_t i = 0; i < c.bars.size(); ++i)
      expect_box(bbox(iron, 6 * i, 6),
                 {-c.bars[i].half, -8, c.bars[i].z - 9, c.bars[i].half, 8, c.bars[i].z + 9}, 5e-3);
    const std::size_t v = 6 * c.bars.size();
    expect_box(bbox(iron, v, 6), {-c.vx - 9, -8, std::min(c.v0, c.v1), -c.vx + 9, 8, std::max(c.v0, c.v1)});
    EXPECT_DOUBLE_EQ(iron[v + 1][0][2], c.v0);  // the bottom cap lies at the first z given
    expect_box(bbox(iron, v + 6, 6), {c.vx - 9, -8, std::min(c.v0, c.v1), c.vx + 9, 8, std::max(c.v0, c.v1)});
  }
  // Casing and the raised moulding, both along the arch.
  const Groups g = opening_garden(1400, OPEN_FD, 2400);
  EXPECT_EQ(faces_of(g, 0).size(), 2u * 17 * 6);
  // The moulding follows the casing in the same group, so its faces start after the casing's 17
  // blocks. Its outer side is 54 beyond the opening: -700 - 54 = -754.
  const Box3 moulding = bbox(faces_of(g, 0), 17 * 6, 17 * 6);
  EXPECT_DOUBLE_EQ(moulding.y0, -100);
  EXPECT_DOUBLE_EQ(moulding.x0, -754);
}

// ---- Balustrades ---------------------------------------------------------------------------------

TEST(FurgenRails, PostSpacing) {
  struct Case {
    double w, gap, edge;
    std::vector<double> xs;
  };
  const double s = 2201.0 / 3;
  // Posts split the span w - 2 * edge into equal bays no wider than gap. A span of 2200 fits two
  // bays of 1100 exactly, and 2201 needs three. A span of zero or less puts both end posts at 0,
  // and a gap of zero or less counts as 1.
  const Case cases[] = {
      {1500, 1100, 70, {-680, 0, 680}},
      {2340, 1100, 70, {-1100, 0, 1100}},
      {2341, 1100, 70, {-1100.5, -1100.5 + s, -1100.5 + 2 * s, 1100.5}},
      {140, 1100, 70, {0, 0}},
      {-50, 1100, 70, {0, 0}},
      {141, 1100, 70, {-0.5, 0.5}},
      {145, 0, 70, {-2.5, -1.5, -0.5, 0.5, 1.5, 2.5}},
      {145, -7, 70, {-2.5, -1.5, -0.5, 0.5, 1.5, 2.5}},
      {1500,
       230,
       45,
       {-705, -705 + 1410.0 / 7, -705 + 2 * 1410.0 / 7, -705 + 3 * 1410.0 / 7, -705 + 4 * 1410.0 / 7,
        -705 + 5 * 1410.0 / 7, -705 + 6 * 1410.0 / 7, 705}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    const std::vector<double> xs = _rail_post_xs(c.w, c.gap, c.edge);
    ASSERT_EQ(xs.size(), c.xs.size());
    for (std::size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-9);
  }
  EXPECT_EQ(_rail_post_xs(140, 1100)[0], 0.0);
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign needs its own check.
  EXPECT_FALSE(std::signbit(_rail_post_xs(140, 1100)[0]));
  // Counts that no list could hold fail loudly.
  EXPECT_THROW(_rail_post_xs(1500, std::nan("")), ValueError);
  EXPECT_THROW(_rail_post_xs(1e300, 1), ValueError);
  EXPECT_THROW(rail_vert(std::nan(""), 80, 1100), ValueError);
  EXPECT_THROW(rail_vert(1e20, 80, 1100), std::length_error);
}

TEST(FurgenRails, GlassAndVerticalBars) {
  const Groups glass = rail_glass(1500, 90, 1100);
  test::expect_groups(
      glass, {{C_RAIL_ALU, "alu", 6}, {C_RAIL_STEEL, "chrome", 18 + 18}, {C_RAIL_GLASS, "glass", 6}});
  const Faces& steel = faces_of(glass, 1);
  // The radius is 0.3 of the rail width: 27 at 90, and 6 at 20 as tested below.
  EXPECT_NEAR(steel[0][0][0], 750 - 27, 1e-9);  // the handrail's corner radius
  const double posts[] = {-680, 0, 680};
  for (std::size_t i = 0; i < 3; ++i)
    expect_box(bbox(steel, 18 + 6 * i, 6), {posts[i] - 28, -29.7, 40, posts[i] + 28, 29.7, 1052});
  expect_box(bbox(faces_of(glass, 2)), {-740, -6, 54, 740, 6, 1038});
  // The post half depth is 0.33 of the rail width but at least 18: at 54 the product is 17.82, so
  // 18 is used.
  EXPECT_DOUBLE_EQ(bbox(faces_of(rail_glass(1500, 54, 1100), 1), 18, 6).y1, 18);
  EXPECT_NEAR(faces_of(rail_glass(1500, 20, 1100), 1)[0][0][0], 750 - 6, 1e-9);
  // Heights below 116 build the pane upside down, as computed.
  const Box3 low = bbox(faces_of(rail_glass(1500, 90, 100), 2));
  // The pane runs from 54 to h - 62, and 100 - 62 = 38 puts its top edge below its bottom one.
  // bbox sorts the two.
  EXPECT_DOUBLE_EQ(low.z0, 38);
  EXPECT_DOUBLE_EQ(low.z1, 54);

  const Groups vert = rail_vert(1500, 80, 1100);
  test::expect_groups(vert, {{C_RAIL_ALU, "alu", 12}, {C_RAIL_STEEL, "chrome", 18 + 15 * 12}});
  expect_box(bbox(faces_of(vert, 0), 6, 6), {-750, -40, 1014, 750, 40, 1040});
  for (std::size_t i = 0; i < 15; ++i) {
    const Box3 bar = bbox(faces_of(vert, 1), 18 + 12 * i, 12);
    // The outer bars touch the ends of the run, so their centres span 1500 - 2 * 8 = 1484, and 14
    // bays of 106 fill it.
    EXPECT_NEAR(bar.x1, -742 + 106.0 * double(i) + 8, 1e-9);
    EXPECT_DOUBLE_EQ(bar.z0, 28);
    EXPECT_DOUBLE_EQ(bar.z1, 1046);
  }
  // (width, bays): halves go to the even neighbour.
  for (const auto& [w, bays] : {std::pair{275.0, 2}, {385.0, 4}, {100.0, 2}, {1500.0, 14}})
    EXPECT_EQ(faces_of(rail_vert(w, 80, 1100), 1).size(), 18u + 12 * std::size_t(bays + 1)) << w;
  // The bar radius is a tenth of the rail width, held between 5 and 9. The near side of the first
  // bar stays at -750 whatever the radius.
  for (const auto& [l, r] : {std::pair{40.0, 5.0}, {50.0, 5.0}, {70.0, 7.0}, {90.0, 9.0}, {200.0, 9.0}})
    EXPECT_NEAR(bbox(faces_of(rail_vert(1500, l, 1100), 1), 18, 12).x1, -750 + 2 * r, 1e-9) << l;
}

TEST(FurgenRails, IronAndTimber) {
  const Groups iron = rail_iron(1500, 70, 1100);
  // The count is 30 faces of rails, 8 bars of 12 and 4 crossing members in each of the 7 bays,
  // which is why the members start at face 126.
  test::expect_groups(iron, {{C_RAIL_IRON, "metal_dark", 30 + 8 * 12 + 28 * 6}, {C_BRASS, "metal_brass", 6}});
  const Faces& f = faces_of(iron, 0);
  expect_box(bbox(f, 6, 6), {-750, -35, 1038, 750, 35, 1064});
  EXPECT_NEAR(f[12][0][0], 750 - 17.5, 1e-9);
  const Box3 bar0 = bbox(f, 30, 12), bar7 = bbox(f, 30 + 7 * 12, 12);
  EXPECT_NEAR(bar0.x0, -705 - 6.3, 1e-9);
  EXPECT_NEAR(bar7.x1, 705 + 6.3, 1e-9);
  EXPECT_DOUBLE_EQ(bar0.z0, 36);
  EXPECT_DOUBLE_EQ(bar0.z1, 1042);
  expect_box(bbox(faces_of(iron, 1)), {-750, -31.5, 525, 750, 31.5, 553});
  // The first bay's lower pair crosses between z 48 and 523 (mid-lines), 21 deep.
  const Box3 member = bbox(f, 126, 6);
  EXPECT_NEAR(member.y1, 21, 1e-9);
  // The members have thickness across their slope, so their corners pass beyond the mid-line ends.
  // Only inequalities are checked here.
  EXPECT_GT(member.z1, 523);
  EXPECT_LT(member.z0, 48);
  // A run of 90 or less: two bars on the centre line and one bay of upright members.
  const Faces short_run = faces_of(rail_iron(90, 70, 1100), 0);
  ASSERT_EQ(short_run.size(), 30u + 2 * 12 + 4 * 6);
  const Box3 upright = bbox(short_run, 54, 6);
  EXPECT_NEAR(upright.x0, -4.5, 1e-9);
  EXPECT_NEAR(upright.x1, 4.5, 1e-9);
  // The bar radius is 0.09 of the rail width, held between 4.5 and 7. A width of 77.78 gives
  // 7.0002, just past the upper limit.
  for (const auto& [l, r] : {std::pair{50.0, 4.5}, {60.0, 5.4}, {77.78, 7.0}, {120.0, 7.0}})
    EXPECT_NEAR(bbox(faces_of(rail_iron(1500, l, 1100), 0), 30, 12).x1, -705 + r, 1e-9) << l;

  const Groups wood = rail_wood(1500, 110, 1050);
  test::expect_groups(wood, {{C_RAIL_WOOD, "wood_dark", 18 + 3 * 6 + 2 * 6}});
  const Faces& w = faces_of(wood, 0);
  EXPECT_NEAR(w[0][0][0], 750 - 27.5, 1e-9);
  const double posts[] = {-680, 0, 680};
  for (std::size_t i = 0; i < 3; ++i)
    expect_box(bbox(w, 18 + 6 * i, 6), {posts[i] - 46.2, -44, 0, posts[i] + 46.2, 44, 968});
  // Both lower rails are 44 high and centred at 0.42 and 0.70 of the height: 441 and 735 at 1050.
  expect_box(bbox(w, 36, 6), {-732, -27.5, 419, 732, 27.5, 463});
  expect_box(bbox(w, 42, 6), {-732, -27.5, 713, 732, 27.5, 757});
  // The post half width is 0.42 of the rail width but at least 34, and at 80 the product is only
  // 33.6.
  EXPECT_DOUBLE_EQ(bbox(faces_of(rail_wood(1500, 80, 1050), 0), 18, 6).x1, -680 + 34);
  EXPECT_NEAR(faces_of(rail_wood(1500, 32, 1050), 0)[0][0][0], 750 - 8, 1e-9);
}

}  // namespace
}  // namespace orvu::furgen
