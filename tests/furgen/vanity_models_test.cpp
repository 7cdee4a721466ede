// The appliances, cabinets, tables, seats and hobs: every primitive in its
// list and order at the default size, and the size rules of their Parts.

#include "contract.h"
#include "dining_checks.h"
#include "furgen/catalogue.h"
#include "furgen/vanity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;
using test::centre;
using test::expect_box;
using test::expect_pt;
using test::orientation;

// The marker has to be found with std::isnan, because a NaN compares unequal even to itself.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// A part whose box is not checked (a polygon with no point on an axis).
constexpr Box3 ANY_BOX{NaN, NaN, NaN, NaN, NaN, NaN};

// One primitive of a group, given as the length of its run of consecutive faces and the bounds of
// that run. Where a run starts is not stored; expect_parts gets it by adding up the runs before
// it, so the order in a list matters as much as the numbers.
struct Part {
  std::size_t faces;
  Box3 box;
};

// The list is exactly these parts, in this order.
void expect_parts(const Faces& faces, const std::vector<Part>& parts, double tol = 1e-6) {
  // Index of the first face of the current part.
  std::size_t at = 0;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE("part " + std::to_string(i));
    // x0 alone decides whether the box is skipped, so a Part that opts out should use ANY_BOX
    // whole rather than mix NaN with real bounds.
    if (!std::isnan(parts[i].box.x0)) expect_box(bbox(faces, at, parts[i].faces), parts[i].box, tol);
    // Moves on for skipped boxes too; otherwise the parts after an ANY_BOX would be measured on
    // the wrong faces.
    at += parts[i].faces;
  }
  // The boxes above cover just the listed runs. This sum catches surplus faces at the end of the
  // list, and a wrong count in the last part.
  EXPECT_EQ(at, faces.size());
}

// Box centre in x and y.
Pt2 mid_xy(const Box3& b) { return {(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}; }

TEST(FurgenAppliances, WallAirConditioner) {
  const Groups g = ac_wall();
  test::expect_groups(g, {{C_AC, "plastic", 18}, {C_AC_DARK, "metal_dark", 24}, {C_LED, "led", 6}});
  // The inner block lies inside the front block and counts all the same.
  expect_parts(g[0].faces, {{6, {-450, -100, 1720, 450, -4, 2100}},
                            {6, {-450, -4, 1746, 450, 82, 2074}},
                            {6, {-410, 4, 1794, 410, 60, 1816}}});
  // The last three parts are 10 high slots repeating every 22 in z: 2030, 2052 and 2074.
  expect_parts(g[1].faces, {{6, {-410, 8, 1726, 410, 94, 1794}},
                            {6, {-380, 10, 2030, 380, 40, 2040}},
                            {6, {-380, 10, 2052, 380, 40, 2062}},
                            {6, {-380, 10, 2074, 380, 40, 2084}}});
  expect_parts(g[2].faces, {{6, {230, 80, 1840, 330, 88, 1872}}});
  // h only lifts the 380 mm unit, below the floor too.
  const Box3 low = bbox(ac_wall(900, 200, 300));
  // The height of 380 does not shrink with h, so h = 300 gives 300 - 380 = -80. The values are
  // whole numbers, hence the exact comparison.
  EXPECT_EQ(low.z0, -80.0);
  EXPECT_EQ(low.z1, 300.0);
}

TEST(FurgenAppliances, Television) {
  const Groups g = tv_modern();
  // The first two groups share colour and material yet stay separate. The checks below pick groups
  // by index, so merging them would shift the feet from g[2] to g[1].
  test::expect_groups(g, {{C_SCREEN, "plastic", 24}, {C_SCREEN, "plastic", 12}, {C_FRAME, "metal_dark", 12}});
  expect_parts(g[0].faces, {{6, {-610, -47, 668, 610, 107, 740}},
                            {6, {-610, -47, 130, -594, 107, 740}},
                            {6, {594, -47, 130, 610, 107, 740}},
                            {6, {-594, -47, 652, 594, 107, 668}}});
  expect_parts(g[1].faces, {{6, {-610, -81, 130, 610, -41, 740}}, {6, {-594, 107, 146, 594, 109, 652}}});
  expect_parts(g[2].faces, {{6, {-390, -85, 0, -210, 85, 120}}, {6, {210, -85, 0, 390, 85, 120}}});
  // h moves the upper edges only: feet, panel and screen keep their lower edges.
  const Groups tall = tv_modern(1220, 230, 1000);
  EXPECT_EQ(tall[2].faces, g[2].faces);
  // Faces 6 to 11 of the second group are the screen, after the six of the panel. Its top is 108
  // below h, so h = 1000 gives 892, while the lower edge stays at 146.
  expect_box(bbox(tall[1].faces, 6, 6), {-594, 107, 146, 594, 109, 892});
}

TEST(FurgenAppliances, RangeHood) {
  const Groups g = range_hood();
  test::expect_groups(
      g, {{C_AC, "plastic", 18}, {C_AC_DARK, "metal_dark", 24}, {C_LED, "led", 36}, {C_CHROME, "chrome", 6}});
  expect_parts(g[0].faces, {{6, {-153, -250, 1590, 153, -30, 2100}},
                            {6, {-153, -70, 1590, 153, 190, 1600}},
                            {6, {-450, -190, 1400, 450, 250, 1590}}});
  std::vector<Part> slats;
  // Four slats, 26 deep, start at equal steps of 370 / 3 from y = -180 to y = 190, so the second
  // one starts at about -56.67. They hang 8 below the canopy's underside at z = 1400.
  for (const double yy : {-180.0, -180.0 + 370.0 / 3, -180.0 + 740.0 / 3, 190.0})
    slats.push_back({6, {-390, yy, 1392, 390, yy + 26, 1400}});
  expect_parts(g[1].faces, slats);
  // Two lamps of 84 across, centred on x = -320 and x = 320 at y = 120, and 6 deep below the
  // canopy.
  expect_parts(g[2].faces, {{18, {-362, 78, 1394, -278, 162, 1400}}, {18, {278, 78, 1394, 362, 162, 1400}}});
  // The chrome strip lies inside the canopy and is its own group all the same.
  expect_parts(g[3].faces, {{6, {-330, 210, 1520, 330, 242, 1570}}});
  // What the wall-cabinet run relies on: four groups, back at -l/2, top at h,
  // centred on x = 0.
  const Groups kit = range_hood(KIT_HOOD_W, 500.0, KIT_WALL_TOP);
  ASSERT_EQ(kit.size(), 4u);
  const Box3 b = bbox(kit);
  EXPECT_EQ(b.y0, -250.0);
  EXPECT_EQ(b.z1, KIT_WALL_TOP);
  // Compares the two sides with each other instead of with numbers, so the check holds for
  // whatever width KIT_HOOD_W has.
  EXPECT_EQ(b.x0, -b.x1);
}

TEST(FurgenAppliances, Dishwasher) {
  const Groups g = dishwasher();
  test::expect_groups(g, {{C_AC, "plastic", 12}, {C_AC_DARK, "metal_dark", 18}, {C_CHROME, "chrome", 14}});
  // The second part is the front panel. It starts at y = 310, exactly where the dark door slab in
  // the next group ends, so the two have to move together.
  expect_parts(g[0].faces, {{6, {-300, -300, 0, 300, 276, 820}}, {6, {-286, 310, 688, 286, 316, 804}}});
  expect_parts(g[1].faces, {{6, {-286, 276, 110, 286, 310, 804}},
                            {6, {-102, 312, 712, -12, 316, 732}},
                            {6, {-260, -300, 0, 260, 276, 90}}});
  expect_parts(g[2].faces, {{14, {-132, 310, 738, 132, 326, 754}}});
}

TEST(FurgenCabinets, KitchenWallCabinet) {
  const Groups g = kitchen_wall_cab();
  // 42 faces are seven boxes, five for the carcass and two for the doors; 28 are two pulls of 14.
  test::expect_groups(g, {{C_WHITE, "plastic", 42}, {C_CHROME, "chrome", 28}});
  // Two passes: both doors after the carcass, both pulls in the other list.
  expect_parts(g[0].faces, {{6, {-400, -175, 1400, -380, 175, 2100}},
                            {6, {380, -175, 1400, 400, 175, 2100}},
                            {6, {-380, -175, 1400, 380, -155, 2100}},
                            {6, {-380, -175, 2080, 380, 175, 2100}},
                            {6, {-380, -155, 1400, 380, 175, 1420}},
                            {6, {-377.5, 149, 1420, -2.5, 175, 2080}},
                            {6, {2.5, 149, 1420, 377.5, 175, 2080}}});
  expect_parts(g[1].faces,
               {{14, {-347.5, 163, 1542, -30, 179, 1558}}, {14, {30, 163, 1542, 347.5, 179, 1558}}});
  // Two doors at any width; the pulls have zero length at 165.
  EXPECT_EQ(kitchen_wall_cab(3000.0)[0].faces.size(), 42u);
  const Box3 p = bbox(kitchen_wall_cab(165.0)[1].faces, 0, 14);
  // A pull is w / 2 - 82.5 long: 400 - 82.5 = 317.5 at the default width, and 82.5 - 82.5 = 0
  // here. The tolerance allows for rounding in the two end points.
  EXPECT_NEAR(p.x1 - p.x0, 0.0, 1e-9);
}

TEST(FurgenCabinets, Nightstand) {
  const Groups g = nightstand();
  test::expect_groups(g, {{C_OAK, "wood_light", 42}, {C_BRASS, "metal_brass", 52}});
  // The two drawer fronts share the space between z = 108 and z = 482. That is a pitch of 187 for
  // each, less 6 at the top and bottom, which leaves fronts 175 high with 12 between them.
  expect_parts(g[0].faces, {{6, {-225, -200, 90, -207, 200, 500}},
                            {6, {207, -200, 90, 225, 200, 500}},
                            {6, {-207, -200, 90, 207, -182, 500}},
                            {6, {-207, -200, 482, 207, 200, 500}},
                            {6, {-207, -182, 90, 207, 200, 108}},
                            {6, {-197, 174, 114, 197, 200, 289}},
                            {6, {-197, 174, 301, 197, 200, 476}}});
  // The pulls follow the same pitch as the fronts: their axes are at 229.94 and 416.94, which is
  // 187 apart. The legs end at z = 90, where the carcass begins.
  expect_parts(g[1].faces, {{14, {-76.5, 187, 221.94, 76.5, 203, 237.94}},
                            {14, {-76.5, 187, 408.94, 76.5, 203, 424.94}},
                            {6, {-181, -166, 0, -149, -134, 90}},
                            {6, {-181, 134, 0, -149, 166, 90}},
                            {6, {149, -166, 0, 181, -134, 90}},
                            {6, {149, 134, 0, 181, 166, 90}}});
  // Still seven boxes at a height of 2000, so a taller stand gets taller drawers, not more of
  // them.
  EXPECT_EQ(nightstand(450, 400, 2000)[0].faces.size(), 42u);
}

TEST(FurgenCabinets, HingedWardrobe) {
  const Groups g = wardrobe();
  test::expect_groups(g, {{C_WHITE, "plastic", 54}, {C_CHROME, "chrome", 42}});
  // Door edges from left to right. The inner width of 1756 less two gaps of 6 leaves 1744, so a
  // door is 581.33 wide: a = -296.67, b = -290.67, c = 290.67, d = 296.67, and the third door ends
  // at 878. They are kept as fractions because the tolerance here is 1e-9.
  const double a = -878 + 1744.0 / 3, b = a + 6, c = b + 1744.0 / 3, d = c + 6;
  expect_parts(g[0].faces,
               {{6, {-900, -300, 0, -878, 300, 2400}},
                {6, {878, -300, 0, 900, 300, 2400}},
                {6, {-878, -300, 0, 878, -278, 2400}},
                {6, {-878, -300, 2318, 878, 300, 2340}},
                {6, {-878, -300, 48, 878, 300, 70}},
                {6, {-900, -300, 2340, 900, 300, 2400}},
                {6, {-878, 268, 80, a, 300, 2308}},
                {6, {b, 268, 80, c, 300, 2308}},
                {6, {d, 268, 80, 878, 300, 2308}}},
               1e-9);
  std::vector<Part> knobs;
  // A knob's axis is 46 in from the right edge of its door; for the last door that is 878 - 46 =
  // 832.
  for (const double hx : {a - 46, c - 46, 832.0})
    knobs.push_back({14, {hx - 9, 290, 1196, hx + 9, 302, 1214}});
  expect_parts(g[1].faces, knobs, 1e-9);
  // Three doors at any width.
  const Box3 wide = bbox(wardrobe(3000.0)[0].faces, 36, 6);
  // Face 36 is the first door, after the six boxes of the carcass. At 3000 the inner width is
  // 2956, and less the two gaps it is 2944.
  EXPECT_NEAR(wide.x1 - wide.x0, 2944.0 / 3, 1e-9);
  // The kernel's orientation is kept: boxes outward, cylinders along y inward.
  EXPECT_EQ(orientation(Faces(g[0].faces.begin(), g[0].faces.begin() + 6)), 1);
  EXPECT_EQ(orientation(Faces(g[1].faces.begin(), g[1].faces.begin() + 14)), -1);
}

TEST(FurgenCabinets, SlidingWardrobe) {
  const Groups g = wardrobe_slide();
  test::expect_groups(g, {{C_WALNUT, "wood_dark", 42}, {C_GLASS, "glass", 6}, {C_CHROME, "chrome", 64}});
  expect_parts(g[0].faces, {{6, {-1100, -325, 0, -1076, 325, 2400}},
                            {6, {1076, -325, 0, 1100, 325, 2400}},
                            {6, {-1076, -325, 0, 1076, -301, 2400}},
                            {6, {-1076, -325, 2316, 1076, 325, 2340}},
                            {6, {-1076, -325, 36, 1076, 325, 60}},
                            {6, {-1100, -325, 2340, 1100, 325, 2400}},
                            {6, {0, 293, 100, 1072, 299, 2272}}});
  // The glass door covers the left half at y = 261 to 267, the wooden one the right half at y =
  // 293 to 299. They meet at x = 0 but lie in different planes, so that one can slide past the
  // other.
  expect_parts(g[1].faces, {{6, {-1072, 261, 100, 0, 267, 2272}}});
  // First the two rails, then the door trims, the plane at y = 261 before the one at y = 293 and
  // the lower strip before the upper. The trims span both halves, although a door fills one. The
  // two 14-face grips come last.
  expect_parts(g[2].faces, {{6, {-1076, 255, 2282, 1076, 289, 2316}},
                            {6, {-1076, 255, 66, 1076, 289, 92}},
                            {6, {-1072, 261, 100, 1072, 267, 134}},
                            {6, {-1072, 261, 2238, 1072, 267, 2272}},
                            {6, {-1072, 293, 100, 1072, 299, 134}},
                            {6, {-1072, 293, 2238, 1072, 299, 2272}},
                            {14, {-1012, 255, 1190, -992, 263, 1210}},
                            {14, {992, 295, 1190, 1012, 303, 1210}}});
}

TEST(FurgenCabinets, Sideboard) {
  const Groups g = sideboard();
  test::expect_groups(g, {{C_OAK, "wood_light", 54}, {C_STONE, "plastic", 6}, {C_BRASS, "metal_brass", 80}});
  // The four fronts go column by column, left column first, and from the bottom up within a
  // column. The pulls in g[2] use the same order.
  expect_parts(g[0].faces, {{6, {-800, -200, 140, -780, 200, 850}},
                            {6, {780, -200, 140, 800, 200, 850}},
                            {6, {-780, -200, 140, 780, -180, 850}},
                            {6, {-780, -200, 830, 780, 200, 850}},
                            {6, {-780, -200, 140, 780, 200, 160}},
                            {6, {-776, 172, 165, -2, 200, 490}},
                            {6, {-776, 172, 500, -2, 200, 825}},
                            {6, {8, 172, 165, 782, 200, 490}},
                            {6, {8, 172, 500, 782, 200, 825}}});
  expect_parts(g[1].faces, {{6, {-814, -210, 824, 814, 220, 850}}});
  // A pull is centred on its front: x = -389 is the middle of -776 to -2, and x = 395 the middle
  // of 8 to 782. The axes lie 167.5 above the lower edge of the front, at 332.5 and 667.5.
  expect_parts(g[2].faces, {{14, {-459, 189, 325.5, -319, 203, 339.5}},
                            {14, {-459, 189, 660.5, -319, 203, 674.5}},
                            {14, {325, 189, 325.5, 465, 203, 339.5}},
                            {14, {325, 189, 660.5, 465, 203, 674.5}},
                            {6, {-742, -162, 0, -718, -138, 140}},
                            {6, {-742, 138, 0, -718, 162, 140}},
                            {6, {718, -162, 0, 742, -138, 140}},
                            {6, {718, 138, 0, 742, 162, 140}}});
}

TEST(FurgenCabinets, ShoeCabinet) {
  const Groups g = shoe_cabinet();
  test::expect_groups(g, {{C_WHITE, "plastic", 54}, {C_STONE, "plastic", 6}, {C_CHROME, "chrome", 56}});
  expect_parts(g[0].faces, {{6, {-500, -175, 180, -480, 175, 1050}},
                            {6, {480, -175, 180, 500, 175, 1050}},
                            {6, {-480, -175, 180, 480, -155, 1050}},
                            {6, {-480, -175, 1030, 480, 175, 1050}},
                            {6, {-480, -175, 180, 480, 175, 200}},
                            {6, {-480, -175, 620, 480, 175, 640}},
                            {6, {-468, 163, 650, 468, 173, 1014}},
                            {6, {-460, -145, 0, -420, 145, 180}},
                            {6, {420, -145, 0, 460, 145, 180}}});
  expect_parts(g[1].faces, {{6, {-510, -183, 1026, 510, 191, 1050}}});
  // The seven slats are tilted, so they are counted here and their position is checked through
  // their end caps below. The pull after them still gets a box check, which also proves that the
  // slats take up 42 faces.
  std::vector<Part> metal(7, {6, ANY_BOX});
  metal.push_back({14, {-140, 167, 827, 140, 183, 843}});
  expect_parts(g[2].faces, metal);
  // The slats' centre lines, bottom first: the cap's points 0/3 and 1/2 pair up
  // across the thickness at the left and the right end.
  const double zh = 400.0 / 7;
  // The first and the last slat are enough to fix the even spacing. For i = 0 the centre line
  // falls from z = 248.57 at the left to 211.43 at the right; for i = 6 it falls from 591.43 to
  // 554.29.
  for (const int i : {0, 6}) {
    // A slat has six faces and its cap comes first, so slat i starts at face 6 * i.
    const Face& cap = g[2].faces[std::size_t(6 * i)];
    const double z0 = 200 + 400.0 * i / 7;
    EXPECT_NEAR((cap[0][0] + cap[3][0]) / 2, -466.0, 1e-9);
    EXPECT_NEAR((cap[0][2] + cap[3][2]) / 2, z0 + 0.85 * zh, 1e-9);
    EXPECT_NEAR((cap[1][0] + cap[2][0]) / 2, 466.0, 1e-9);
    EXPECT_NEAR((cap[1][2] + cap[2][2]) / 2, z0 + 0.2 * zh, 1e-9);
    // The slats end flush with the front of the door above them, which is also at y = 173.
    EXPECT_EQ(cap[0][1], 173.0);
  }
}

TEST(FurgenFurniture, DressingTable) {
  const Groups g = vanity();
  test::expect_groups(g, {{C_WHITE, "plastic", 36},
                          {C_MIRROR, "glass", 34},
                          {C_BRASS, "metal_brass", 72},
                          {C_GLASS, "glass", 34}});
  expect_parts(g[0].faces, {{6, {-500, -225, 630, -482, 225, 750}},
                            {6, {482, -225, 630, 500, 225, 750}},
                            {6, {-482, -225, 630, 482, -207, 750}},
                            {6, {-482, -207, 610, 482, 225, 630}},
                            {6, {-516, -237, 720, 516, 249, 750}},
                            {6, {-470, 199, 642, 470, 225, 710}}});
  expect_parts(g[1].faces, {{34, {-294, -201, 806, 294, -187, 1394}}});
  // The list holds the pull, the four legs and then the mirror's back plate. Having the plate last
  // is what lets the height check below compare everything before it as one block.
  expect_parts(g[2].faces, {{14, {-150, 215, 668, 150, 231, 684}},
                            {6, {-467, -198, 0, -441, -172, 610}},
                            {6, {-467, 172, 0, -441, 198, 610}},
                            {6, {441, -198, 0, 467, -172, 610}},
                            {6, {441, 172, 0, 467, 198, 610}},
                            {34, {-320, -207, 780, 320, -199, 1420}}});
  expect_parts(g[3].faces, {{34, {-302, -205, 798, 302, -183, 1402}}});
  // Only the mirror follows h; above h = 1464.29 the width term (300) holds.
  const Groups tall = vanity(1000, 450, 2000);
  EXPECT_EQ(tall[0].faces, g[0].faces);
  // 38 is the pull's 14 faces plus four legs of 6. The plate after them depends on h and is left
  // out.
  EXPECT_TRUE(std::equal(g[2].faces.begin(), g[2].faces.begin() + 38, tall[2].faces.begin()));
  const Box3 m = bbox(tall[1].faces);
  // The radius is the smaller of 300 and 0.42 times the height above the table top at 750. The
  // default mirror has 0.42 * 700 = 294; here 0.42 * 1250 = 525 is cut to 300.
  EXPECT_NEAR(m.x1, 300.0, 1e-9);
  // The centre stays halfway between the table top and h: (750 + 2000) / 2 = 1375.
  EXPECT_NEAR((m.z0 + m.z1) / 2, 1375.0, 1e-9);
  // At h = 750 the mirror collapses to its centre; plate and glass remain.
  const Groups flat = vanity(1000, 450, 750);
  EXPECT_NEAR(bbox(flat[1].faces).x1, 0.0, 1e-9);
  // The glass is 8 larger in radius than the mirror (302 against 294 by default), so 8 is what is
  // left at radius zero.
  EXPECT_NEAR(bbox(flat[3].faces).x1, 8.0, 1e-9);
}

TEST(FurgenFurniture, SquareTeaTable) {
  const Groups g = tea_table_sq();
  test::expect_groups(g, {{C_STONE, "plastic", 12}, {C_FRAME, "metal_dark", 24}});
  expect_parts(g[0].faces, {{6, {-600, -300, 384, 600, 300, 420}}, {6, {-510, -210, 120, 510, 210, 142}}});
  // Two frame panels run along y and two along x, all 28 thick. They overlap by 4 at the corners,
  // for instance from x = 526 to x = 530, so no gap shows there.
  expect_parts(g[1].faces, {{6, {-554, -230, 0, -526, 230, 384}},
                            {6, {526, -230, 0, 554, 230, 384}},
                            {6, {-530, -254, 0, 530, -226, 384}},
                            {6, {-530, 226, 0, 530, 254, 384}}});
}

TEST(FurgenFurniture, OfficeChair) {
  const Groups g = office_chair();
  test::expect_groups(g, {{C_PANEL, "plastic", 92}, {C_BLUE_GRAY, "fabric", 42}, {C_CHROME, "chrome", 98}});
  // The cushions' radii: the seat keeps 50, the 36 deep back cushion gets 18.
  expect_parts(g[1].faces, {{18, {-270, -260, 390, 270, 270, 460}},
                            {6, {-220, -280, 420, 220, -224, 890}},
                            {18, {-230, -240, 850, 230, -204, 1110}}});
  EXPECT_EQ(g[1].faces[0][0], (Pt3{270.0 - 50.0, -260.0, 460.0}));
  // Face 24 opens the third part, after 18 faces of seat and 6 of back. A radius of 50 would not
  // fit a depth of 36, so half the depth, 18, is used.
  EXPECT_EQ(g[1].faces[24][0], (Pt3{230.0 - 18.0, -240.0, 1110.0}));
  // Pads at 0.4 rad plus multiples of 72 degrees, each with its caster.
  const Pt2 pads[5] = {
      {230.27, 97.35}, {-21.43, 249.08}, {-243.51, 56.59}, {-129.06, -214.11}, {163.75, -188.91}};
  // The table holds 250 * cos and 250 * sin of the angle, for example 230.27 and 97.35 at 0.4 rad.
  // It is rounded to two decimals, hence the tolerance of 0.01.
  for (std::size_t i = 0; i < 5; ++i) {
    const Pt2 c = mid_xy(bbox(g[0].faces, 32 + 6 * i, 6));
    EXPECT_NEAR(c[0], pads[i][0], 0.01);
    EXPECT_NEAR(c[1], pads[i][1], 0.01);
    // A caster has 16 faces and starts with an end cap, whose centre lies on the axis. That gives
    // the position without measuring the whole cylinder.
    const Pt3 caster = centre(g[2].faces[16 * i]);
    expect_pt(caster, {pads[i][0], pads[i][1], 46.0}, 0.01);
  }
  // Face 62 is the first after the base: 32 faces, then five pads of 6. From there come the plate
  // under the seat and the two armrests, left before right.
  expect_parts(Faces(g[0].faces.begin() + 62, g[0].faces.end()), {{6, {-240, -230, 350, 240, 240, 390}},
                                                                  {6, {-280, -210, 370, -240, -170, 640}},
                                                                  {6, {-290, -240, 640, -230, 150, 680}},
                                                                  {6, {240, -210, 370, 280, -170, 640}},
                                                                  {6, {230, -240, 640, 290, 150, 680}}});
  // The base never changes with the size.
  const Groups small = office_chair(400, 400, 900);
  EXPECT_TRUE(std::equal(g[0].faces.begin(), g[0].faces.begin() + 62, small[0].faces.begin()));
  EXPECT_EQ(small[2].faces, g[2].faces);
}

TEST(FurgenFurniture, BedBench) {
  const Groups g = bed_bench();
  test::expect_groups(g, {{C_WALNUT, "wood_dark", 6}, {C_BEIGE, "fabric", 22}, {C_BRASS, "metal_brass", 24}});
  expect_parts(g[0].faces, {{6, {-570, -180, 230, 570, 180, 274}}});
  // The cushion starts at z = 270, 4 below the top of the wooden board, so the two overlap instead
  // of merely touching.
  expect_parts(g[1].faces, {{22, {-600, -200, 270, 600, 200, 360}}});
  expect_parts(g[2].faces, {{6, {-526, -161, 0, -494, -129, 230}},
                            {6, {-526, 129, 0, -494, 161, 230}},
                            {6, {494, -161, 0, 526, -129, 230}},
                            {6, {494, 129, 0, 526, 161, 230}}});
}

TEST(FurgenFurniture, StudyDesk) {
  const Groups g = study_desk();
  test::expect_groups(g, {{C_OAK, "wood_light", 48}, {C_STONE, "plastic", 6}, {C_CHROME, "chrome", 14}});
  expect_parts(g[0].faces, {{6, {-528, -260, 0, -492, 260, 722}},
                            {6, {492, -260, 0, 528, 260, 722}},
                            {6, {170, -240, 510, 490, 240, 702}},
                            {6, {-490, -300, 750, -472, -100, 1170}},
                            {6, {472, -300, 750, 490, -100, 1170}},
                            {6, {-490, -300, 750, 490, -282, 1170}},
                            {6, {-490, -282, 900, 490, -100, 918}},
                            {6, {-490, -282, 1050, 490, -100, 1068}}});
  expect_parts(g[1].faces, {{6, {-550, -300, 722, 550, 300, 750}}});
  // The pull's axis 12 in front of the drawer face (y = 240): the bar clears it by 4.
  expect_parts(g[2].faces, {{14, {250, 244, 602, 410, 260, 618}}});
  for (const double w : {300.0, 2000.0}) {
    const Groups other = study_desk(w, 200.0, 500.0);
    // 68 is 48 + 6 + 14, the default total, so neither a narrow nor a wide desk adds or drops a
    // part.
    EXPECT_EQ(other[0].faces.size() + other[1].faces.size() + other[2].faces.size(), 68u);
    // Faces 12 to 17 are the drawer, the third box in the list. The pull must stay strictly in
    // front of it at these sizes too.
    EXPECT_GT(bbox(other[2].faces).y0, bbox(other[0].faces, 12, 6).y1);
  }
}

TEST(FurgenFurniture, ClothesRack) {
  const Groups g = clothes_rack();
  test::expect_groups(g, {{C_CHROME, "chrome", 130}, {C_PANEL, "plastic", 24}});
  const Faces& m = g[0].faces;
  // Per end: -y post, +y post, floor tube; then the top and the lower rail.
  for (int e = 0; e < 2; ++e) {
    const double px = e == 0 ? -660 : 660;
    // One end takes 48 faces, three tubes of 16.
    const std::size_t at = std::size_t(48 * e);
    expect_pt(centre(m[at]), {px, -205, 1460});
    expect_pt(centre(m[at + 16]), {px, 205, 1460});
    expect_pt(centre(m[at + 33]), {px, -205, 0});
    // The two end caps are the first faces of a tube, the +y one at index 32 and the -y one at 33.
    // The rails further down have the same order along x, with +x first.
    expect_pt(centre(m[at + 32]), {px, 205, 0});
  }
  expect_box(bbox(m, 96, 18), {-690, -17, 1453, 690, 17, 1487});
  expect_pt(centre(m[114]), {660, 0, 620});
  expect_pt(centre(m[115]), {-660, 0, 620});
  expect_parts(g[1].faces, {{6, {-694, -231, 0, -626, -179, 26}},
                            {6, {-694, 179, 0, -626, 231, 26}},
                            {6, {626, -231, 0, 694, -179, 26}},
                            {6, {626, 179, 0, 694, 231, 26}}});
  // The lower rail stays at 620 for every h.
  expect_pt(centre(clothes_rack(1500, 550, 600)[0].faces[114]), {660, 0, 620});
}

TEST(FurgenHobs, BuiltInGasHob) {
  const Groups g = gas_hob();
  test::expect_groups(g, {{C_WHITE, "plastic", 18},
                          {C_STONE, "plastic", 6},
                          {C_CHROME, "chrome", 164},
                          {C_DARK, "metal_dark", 86}});
  expect_parts(g[0].faces, {{6, {-400, -300, 0, 400, 280, 810}},
                            {6, {-392, 280, 120, -8, 306, 780}},
                            {6, {8, 280, 120, 392, 306, 780}}});
  expect_parts(g[1].faces, {{6, {-412, -308, 810, 412, 316, 850}}});
  expect_parts(g[3].faces, {{6, {-360, -300, 0, 360, 280, 90}},
                            {22, {-267, -62, 848, -143, 62, 860}},
                            {18, {-231, -26, 860, -179, 26, 876}},
                            {22, {143, -62, 848, 267, 62, 860}},
                            {18, {179, -26, 860, 231, 26, 876}}});
  // About 55.15: the grate bars sit on the diagonals, 78 from the burner's centre, so x and y get
  // the same offset.
  const double o = 78 * std::cos(std::numbers::pi / 4);
  std::vector<Part> metal{{14, {-352, 295, 713, -70, 309, 727}}, {14, {70, 295, 713, 352, 309, 727}}};
  // The ring and its four bars are listed burner by burner, so the second ring comes after the
  // first burner's bars. The knobs follow once both burners are done.
  for (const double cx : {-205.0, 205.0}) {
    metal.push_back({26, {cx - 96, -96, 838, cx + 96, 96, 854}});
    for (const Pt2 s : {Pt2{1, 1}, Pt2{-1, 1}, Pt2{-1, -1}, Pt2{1, -1}}) {
      const double gx = cx + s[0] * o, gy = s[1] * o;
      metal.push_back({6, {gx - 7, gy - 30, 854, gx + 7, gy + 30, 866}});
    }
  }
  metal.push_back({18, {-227, 316, 728, -183, 344, 772}});
  metal.push_back({18, {183, 316, 728, 227, 344, 772}});
  expect_parts(g[2].faces, metal);
}

TEST(FurgenHobs, ChineseStove) {
  const Groups g = zh_stove();
  test::expect_groups(g, {{C_WHITE, "plastic", 18},
                          {C_STOVE_TOP, "ceramic", 12},
                          {C_HOB, "plastic", 60},
                          {C_BURNER, "metal_dark", 94},
                          {C_CHROME, "chrome", 108}});
  expect_parts(g[1].faces, {{6, {-462, -308, 810, 462, 316, 850}}, {6, {-462, -308, 850, 462, -270, 1190}}});
  expect_parts(g[2].faces, {{30, {-332, -132, 852, -68, 132, 865}}, {30, {68, -132, 852, 332, 132, 865}}});
  std::vector<Part> metal{{6, {-82, 300, 380, -58, 328, 460}}, {6, {58, 300, 380, 82, 328, 460}}};
  // Two burners with five prongs each. Most are turned out of the axes, so their boxes are skipped
  // here and their centres checked below.
  metal.insert(metal.end(), 10, {6, ANY_BOX});
  metal.push_back({18, {-224, 298, 726, -176, 332, 774}});
  metal.push_back({18, {176, 298, 726, 224, 332, 774}});
  expect_parts(g[4].faces, metal);
  const Pt2 prongs[5] = {
      {0, 112}, {-106.518, 34.610}, {-65.832, -90.610}, {65.832, -90.610}, {106.518, 34.610}};
  for (int b = 0; b < 2; ++b)
    for (int k = 0; k < 5; ++k) {
      // 12 skips the two door handles; a burner then takes 30 faces, which is five prongs of 6.
      const Box3 p = bbox(g[4].faces, std::size_t(12 + 30 * b + 6 * k), 6);
      // A box turned about its own middle keeps that point as the middle of its bounds, so this
      // gives the prong's centre at any angle.
      const Pt2 c = mid_xy(p);
      EXPECT_NEAR(c[0], (b == 0 ? -200 : 200) + prongs[k][0], 1e-3);
      EXPECT_NEAR(c[1], prongs[k][1], 1e-3);
      // Turning about a vertical axis leaves z alone, so these two are compared exactly.
      EXPECT_EQ(p.z0, 868.0);
      EXPECT_EQ(p.z1, 906.0);
    }
}

TEST(FurgenHobs, CounterTopHobs) {
  const Groups one = gas_hob_single();
  test::expect_groups(
      one,
      {{C_AC, "plastic", 6}, {C_HOB, "plastic", 6}, {C_CHROME, "chrome", 68}, {C_BURNER, "metal_dark", 42}});
  expect_parts(one[0].faces, {{6, {-154, -209, 0, 154, 209, 94}}});
  expect_parts(one[1].faces, {{6, {-170, -225, 94, 170, 225, 116}}});
  expect_pt(centre(one[2].faces[0]), {0, 0, 128});
  EXPECT_NEAR(bbox(one[2].faces, 0, 28).x1, 102.0, 1e-9);
  // The bars sit at 0.82 of the ring's radius of 102, on the diagonals.
  const double o = 102 * 0.82 * std::cos(std::numbers::pi / 4);
  EXPECT_NEAR(o, 59.142, 1e-3);
  const Pt2 signs[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  for (int k = 0; k < 4; ++k)
    expect_box(
        bbox(one[2].faces, std::size_t(28 + 6 * k), 6),
        {signs[k][0] * o - 8, signs[k][1] * o - 20, 126, signs[k][0] * o + 8, signs[k][1] * o + 20, 156});
  // Faces 52 and 53 are the knob's two caps, after the ring's 28 faces and four bars of 6. They
  // give its length, 249 - 221 = 28.
  expect_pt(centre(one[2].faces[52]), {0, 249, 105});
  expect_pt(centre(one[2].faces[53]), {0, 221, 105});
  EXPECT_NEAR(bbox(one[3].faces, 0, 24).x1, 67.32, 1e-9);
  // The burner parts scale with the ring: 0.66 * 102 = 67.32 for the lower one and 0.26 * 102 =
  // 26.52 for the upper.
  expect_box(bbox(one[3].faces, 24, 18), {-26.52, -26.52, 144, 26.52, 26.52, 160});

  const Groups two = gas_hob_double();
  // Stops the test if the list is short, since the loop reads faces by index up to the second
  // burner's knob.
  ASSERT_EQ(two[2].faces.size(), 136u);
  for (int b = 0; b < 2; ++b) {
    const double cx = b == 0 ? -182.4 : 182.4;
    const std::size_t at = std::size_t(68 * b);
    // The double hob has a smaller ring radius of 98.9, and the same shares apply: 0.82 on the
    // diagonal gives 57.345, 0.66 gives 65.274 and 0.26 gives 25.714.
    EXPECT_NEAR(bbox(two[2].faces, at, 28).x1, cx + 98.9, 1e-9);
    EXPECT_NEAR(mid_xy(bbox(two[2].faces, at + 28, 6))[0], cx + 57.345, 1e-3);
    expect_pt(centre(two[2].faces[at + 52]), {cx, 239, 105});
    EXPECT_NEAR(bbox(two[3].faces, std::size_t(42 * b), 24).x1, cx + 65.274, 1e-9);
    EXPECT_NEAR(bbox(two[3].faces, std::size_t(42 * b + 24), 18).x1, cx + 25.714, 1e-9);
  }
  // No burner: still four groups, the burner lists empty.
  const Groups none = _hob_unit(300, 300, 160, {}, 50);
  // The empty groups are kept rather than dropped, so code that picks a group by its index finds
  // the same one with or without burners.
  test::expect_groups(
      none,
      {{C_AC, "plastic", 6}, {C_HOB, "plastic", 6}, {C_CHROME, "chrome", 0}, {C_BURNER, "metal_dark", 0}});
}

}  // namespace
}  // namespace orvu::furgen
