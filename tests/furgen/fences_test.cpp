// The boundary-wall kit and the eight boundary walls.

#include "base/errors.h"
#include "contract.h"
#include "furgen/fences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::expect_box;

// Box i of a face list made of boxes.
test::Box3 box_at(const Faces& f, std::size_t i) { return bbox(f, 6 * i, 6); }
// Centre of a box along x. Several checks compare centres because piers, bars and tiles are placed
// by their centre and then given a width.
double mid_x(const test::Box3& b) { return (b.x0 + b.x1) / 2.0; }
double mid_z(const test::Box3& b) { return (b.z0 + b.z1) / 2.0; }

TEST(FurgenFenceKit, EndClampAndBands) {
  struct Case {
    double x, hw, r, want;
  };
  // The piece's centre is held between -hw + r and hw - r. With hw = 1000 and r = 1200 these are
  // 200 and -200: -5000 is first raised to 200 and then lowered to -200, and so all three crossed
  // cases end there.
  for (const Case& c : {Case{2000, 1000, 50, 950},
                        {-2000, 1000, 50, -950},
                        {10, 1000, 50, 10},
                        // Crossed bounds: the upper one, applied last, wins.
                        {-5000, 1000, 1200, -200},
                        {0, 1000, 1200, -200},
                        {5000, 1000, 1200, -200}})
    EXPECT_DOUBLE_EQ(_fence_end_x(c.x, c.hw, c.r), c.want) << c.x << " " << c.r;

  // Three bands divide the height into four equal parts: (900 - 100) / 4 = 200, so the centres are
  // 300, 500 and 700, each 10 up and down. The projection is a tenth of the depth, 28, since that
  // exceeds the 5 passed in.
  const Faces three = _fence_bands(3000, 280, 100, 900, 3, 5.0, 10.0);
  ASSERT_EQ(three.size(), 18u);
  for (std::size_t i = 0; i < 3; ++i) {
    expect_box(box_at(three, i), {-1500, -168, 290 + 200.0 * i, 1500, 168, 310 + 200.0 * i});
  }
  // A thin wall keeps the argument's projection.
  expect_box(box_at(_fence_bands(1000, 40, 0, 300, 1, 5.0, 10.0), 0), {-500, -25, 140, 500, 25, 160});
  // A count of zero or less gives an empty list and not an error, so callers need no check of
  // their own.
  EXPECT_TRUE(_fence_bands(1000, 200, 0, 900, 0).empty());
  EXPECT_TRUE(_fence_bands(1000, 200, 0, 900, -2).empty());
}

TEST(FurgenFences, BrickAndStoneAtTheirRowSizes) {
  const Groups brick = fence_brick(3000, 240, 1800);
  test::expect_groups(brick, {{C_FENCE_MORTAR, "concrete", 24}, {C_FENCE_BRICK, "brick", 24}});
  expect_box(box_at(brick[0].faces, 0), {-1500, -150, 0, 1500, 150, 99});
  expect_box(box_at(brick[0].faces, 1), {-1500, -145, 1737, 1500, 145, 1800});
  // The two bands split the body between plinth and coping into thirds: (1737 - 99) / 3 = 546,
  // which puts their centres at 645 and 1191.
  expect_box(box_at(brick[0].faces, 2), {-1500, -144, 631, 1500, 144, 659});
  expect_box(box_at(brick[0].faces, 3), {-1500, -144, 1177, 1500, 144, 1205});
  expect_box(box_at(brick[1].faces, 0), {-1500, -120, 99, 1500, 120, 1737});
  // The end piers are 264 wide and set in by half of that, 1500 - 132 = 1368, so they finish flush
  // with the ends of the wall.
  const double piers[] = {-1368, 0, 1368};
  for (std::size_t i = 0; i < 3; ++i)
    expect_box(box_at(brick[1].faces, 1 + i), {piers[i] - 132, -146, 93, piers[i] + 132, 146, 1737});
  // A short run: the edge inset becomes w/4 and the end piers reach past the ends.
  const Groups shortw = fence_brick(400, 240, 1800);
  ASSERT_EQ(shortw[1].faces.size(), 18u);
  // At w = 400 the inset is 400 / 4 = 100 instead of 132. The centre at -100 less the half width
  // of 132 gives -232, beyond the wall's end at -200.
  EXPECT_DOUBLE_EQ(mid_x(box_at(shortw[1].faces, 1)), -100);
  EXPECT_DOUBLE_EQ(mid_x(box_at(shortw[1].faces, 2)), 100);
  // 2 pw + 1400 k gives k + 1 piers; one millimetre more one more.
  EXPECT_EQ(fence_brick(264 + 2800, 240, 1800)[1].faces.size(), 6u * (1 + 3));
  // The leading 1 in these counts is the body's own box, which comes before the piers in the same
  // group.
  EXPECT_EQ(fence_brick(264 + 2801, 240, 1800)[1].faces.size(), 6u * (1 + 4));
  // A low wall's body keeps its inverted bounds.
  const Faces low = fence_brick(3000, 240, 100)[1].faces;
  // Vertices are read directly because a bounding box would sort the two heights and hide the
  // inversion. Face 0 is the box's top and face 1 its bottom.
  EXPECT_DOUBLE_EQ(low[0][0][2], 50);  // the top face at h - cap, below the plinth top
  EXPECT_DOUBLE_EQ(low[1][0][2], 80);

  const Groups stone = fence_stone(3000, 280, 1800);
  test::expect_groups(stone, {{C_FENCE_STONE_D, "stone", 30}, {C_FENCE_STONE, "stone", 18}});
  for (std::size_t i = 0; i < 3; ++i)
    expect_box(box_at(stone[0].faces, 2 + i), {-1500, -168, 503 + 405.0 * i, 1500, 168, 523 + 405.0 * i});
  // A pier is 1.24 times the depth, 1.24 * 280 = 347.2, and starts flush with the wall's end, so
  // it finishes at -1500 + 347.2 = -1152.8.
  expect_box(box_at(stone[1].faces, 1), {-1500, -164, 104, -1152.8, 164, 1734});
  expect_box(box_at(stone[1].faces, 2), {1152.8, -164, 104, 1500, 164, 1734});
  // Never more than two piers; on a short wall their centres cross.
  EXPECT_EQ(fence_stone(30000, 280, 1800)[1].faces.size(), 18u);
  const Groups crossed = fence_stone(300, 280, 1800);
  // The first pier's centre is -150 + 173.6 = 23.6, already right of the middle, and the second
  // mirrors it.
  EXPECT_NEAR(mid_x(box_at(crossed[1].faces, 1)), 23.6, 1e-9);
  EXPECT_NEAR(mid_x(box_at(crossed[1].faces, 2)), -23.6, 1e-9);
}

TEST(FurgenFences, ConcreteAndTimber) {
  const Groups conc = fence_concrete(3000, 200, 1800);
  test::expect_groups(conc, {{C_FENCE_CONC_D, "concrete", 18}, {C_FENCE_CONC, "concrete", 18}});
  expect_box(box_at(conc[0].faces, 2), {-1500, -50, 90, 1500, 50, 1746});
  // Each panel fills a third of the run less 7 at either edge. The joints are therefore 14 wide,
  // and the dark core, half as deep as the panels, shows at the bottom of them.
  const double x0[] = {-1493, -493, 507}, x1[] = {-507, 493, 1493};
  for (std::size_t i = 0; i < 3; ++i)
    expect_box(box_at(conc[1].faces, i), {x0[i], -100, 90, x1[i], 100, 1746});
  // Panels: w / 1000 rounded half to even, at least one.
  struct Count {
    double w;
    std::size_t n;
  };
  // The ties show the rounding: 2.5 gives 2 but 3.5 gives 4, and 4.5 gives 4 again. A width of 500
  // rounds to 0 and is raised to 1.
  for (const Count& c : {Count{500, 1}, {1499, 1}, {2500, 2}, {2501, 3}, {3500, 4}, {4500, 4}})
    EXPECT_EQ(fence_concrete(c.w, 200, 1800)[1].faces.size(), 6 * c.n) << c.w;

  const Groups wood = fence_wood(3000, 140, 1600);
  test::expect_groups(wood, {{C_FENCE_WOOD_D, "wood_dark", 36}, {C_FENCE_WOOD, "wood_light", 180}});
  expect_box(box_at(wood[0].faces, 1), {-1500, -84, 1508, 1500, 84, 1560});
  expect_box(box_at(wood[0].faces, 2), {-1500, -84, 130, 1500, 84, 180});
  const double posts[] = {-1402, 0, 1402};
  for (std::size_t i = 0; i < 3; ++i)
    expect_box(box_at(wood[0].faces, 3 + i), {posts[i] - 98, -90, 0, posts[i] + 98, 90, 1600});
  // The first slat starts half a gap of 22 in from the end. The pitch is (3000 - 22) / 30 = 99.27,
  // and taking off one gap leaves the slat width of 77.27 checked below.
  EXPECT_NEAR(box_at(wood[1].faces, 0).x0, -1489, 1e-9);
  EXPECT_NEAR(box_at(wood[1].faces, 29).x1, 1467, 1e-9);
  EXPECT_NEAR(box_at(wood[1].faces, 0).x1 - box_at(wood[1].faces, 0).x0, 77.2666667, 1e-6);
  // The count is (w - 22) / 99 rounded half to even, at least 2: 269.5 gives 2.5 and so 2, 368.5
  // gives 3.5 and so 4.
  for (const Count& c : {Count{269.5, 2}, {368.5, 4}, {100, 2}})
    EXPECT_EQ(fence_wood(c.w, 140, 1600)[1].faces.size(), 6 * c.n) << c.w;
  // A 66 mm run leaves slats of no width, and no clamp stops it.
  const test::Box3 thin = box_at(fence_wood(66, 140, 1600)[1].faces, 0);
  // With two slats the pitch is (66 - 22) / 2 = 22, the same as the gap, so nothing is left for
  // the slat itself.
  EXPECT_NEAR(thin.x1 - thin.x0, 0.0, 1e-9);
}

TEST(FurgenFences, IronAndLattice) {
  const Groups iron = fence_iron(3000, 160, 1800);
  // 22 bars of a cylinder (10) and an open-topped spear (9), two rails, three posts.
  test::expect_groups(iron, {{C_FENCE_STONE, "stone", 12}, {C_FENCE_IRON, "metal_dark", 22 * 19 + 12 + 18}});
  const Faces& f = iron[1].faces;
  // The first bar would be centred on the very end of the wall, so it is held 8.4 inside it, at
  // -1491.6. The bars between the ends keep the plain pitch of 3000 / 21.
  expect_box(bbox(f, 0, 10), {-1499.6, -8, 170, -1483.6, 8, 1730}, 1e-9);
  EXPECT_NEAR(mid_x(bbox(f, 19, 10)), -1500 + 3000.0 / 21, 1e-9);
  EXPECT_NEAR(mid_x(bbox(f, 21 * 19, 10)), 1491.6, 1e-9);
  EXPECT_DOUBLE_EQ(bbox(f, 10, 9).z1, 1774);
  expect_box(bbox(f, 22 * 19, 6), {-1500, -80, 1730, 1500, 80, 1760});
  expect_box(bbox(f, 22 * 19 + 6, 6), {-1500, -80, 220, 1500, 80, 250});
  const double posts[] = {-1356, 0, 1356};
  for (std::size_t i = 0; i < 3; ++i)
    expect_box(bbox(f, 22 * 19 + 12 + 6 * i, 6), {posts[i] - 144, -102, 0, posts[i] + 144, 102, 1800});
  expect_box(bbox(iron), {-1500, -102, 0, 1500, 102, 1800});
  struct Count {
    double w;
    std::size_t bars;
  };
  // There is one bar more than w / 140 rounded half to even, with at least 3 bays: 630 gives 4.5,
  // so 4 bays and 5 bars. The two twelves are the rails and the two posts left on a short run.
  for (const Count& c : {Count{630, 5}, {770, 7}, {489, 4}, {100, 4}})
    EXPECT_EQ(fence_iron(c.w, 160, 1800)[1].faces.size(), c.bars * 19 + 12 + 12) << c.w;

  const Groups lat = fence_lattice(3000, 200, 1800);
  // Two solid bands, 15 mullions, the transom, 14 blocks.
  test::expect_groups(lat,
                      {{C_FENCE_CONC_D, "concrete", 12}, {C_FENCE_CONC, "concrete", 6 * (2 + 15 + 1 + 14)}});
  const Faces& b = lat[1].faces;
  expect_box(box_at(b, 0), {-1500, -100, 90, 1500, 100, 518.22}, 1e-6);
  expect_box(box_at(b, 1), {-1500, -100, 1341.72, 1500, 100, 1737}, 1e-6);
  expect_box(box_at(b, 2), {-1500, -70, 554.22, -1436, 70, 1305.72}, 1e-6);
  EXPECT_NEAR(mid_x(box_at(b, 16)), 1468, 1e-9);
  // The transom lies midway up the mullions: (554.22 + 1305.72) / 2 = 929.97. The blocks are
  // centred on the same height.
  EXPECT_NEAR(mid_z(box_at(b, 17)), 929.97, 1e-6);
  // With 14 bays the first block sits half a bay in from the end, hence the divisor 28, while the
  // mullions stand on the bay lines.
  EXPECT_NEAR(mid_x(box_at(b, 18)), -1500 + 3000.0 / 28, 1e-9);
  expect_box(box_at(b, 18), {-1438.857143, -55, 883.97, -1346.857143, 55, 975.97}, 1e-6);
  for (const Count& c : {Count{550, 2}, {770, 4}, {990, 4}})
    EXPECT_EQ(fence_lattice(c.w, 200, 1800)[1].faces.size(), 6 * (2 + (c.bars + 1) + 1 + c.bars)) << c.w;
}

TEST(FurgenFences, BambooAndTileCapped) {
  const Groups bam = fence_bamboo(3000, 140, 1600);
  test::expect_groups(bam, {{C_FENCE_WOOD_D, "wood_dark", 12 + 24}, {C_FENCE_BAMBOO, "bamboo", 57 * 8}});
  const Faces& canes = bam[1].faces;
  // A cane is a hexagonal prism with two corners on the x axis, so it is 34 from centre to edge
  // along x but only 34 * sqrt(3) / 2 along y.
  expect_box(bbox(canes, 0, 8), {-1500, -34 * std::sqrt(3.0) / 2, 64, -1432, 34 * std::sqrt(3.0) / 2, 1540},
             1e-9);
  // Canes stand in the middle of equal slots. The second keeps its place at one and a half slots,
  // while the first, at -1473.7, would stick out and is moved in to -1466.
  EXPECT_NEAR(bbox(canes, 8, 8).x0 + 34, -1500 + 1.5 * 3000.0 / 57, 1e-9);
  EXPECT_NEAR(bbox(canes, 56 * 8, 8).x1, 1500, 1e-9);
  const Faces& wood = bam[0].faces;
  expect_box(box_at(wood, 0), {-1500, -78, 1512, 1500, 78, 1562});
  expect_box(box_at(wood, 1), {-1500, -78, 728.2, 1500, 78, 784.2}, 1e-9);
  const double posts[] = {-1423, -1423 + 2846.0 / 3, 1423 - 2846.0 / 3, 1423};
  for (std::size_t i = 0; i < 4; ++i)
    expect_box(box_at(wood, 2 + i), {posts[i] - 77, -80, 0, posts[i] + 77, 80, 1600}, 1e-9);
  EXPECT_EQ(fence_bamboo(50, 140, 1600)[1].faces.size(), 4u * 8);  // at least four canes

  const Groups tile = fence_tile(3000, 300, 2100);
  test::expect_groups(tile, {{C_FENCE_STONE_D, "stone", 6},
                             {C_FENCE_PLASTER, "concrete", 6},
                             {C_FENCE_TILE, "stone", 6 + 30 * 12 + 6 + 36}});
  expect_box(bbox(tile[0].faces), {-1500, -180, 0, 1500, 180, 126});
  expect_box(bbox(tile[1].faces), {-1500, -150, 126, 1500, 150, 1984.5});
  const Faces& roof = tile[2].faces;
  expect_box(bbox(roof, 0, 6), {-1500, -276, 1954.5, 1500, 276, 1984.5});
  // The tile is a ten-sided prism lying along y. Its highest corners are at 72 degrees, so it
  // rises 58 * sin(72 degrees) above its axis, a little less than the radius.
  const double tz = 58 * std::sin(0.4 * M_PI);
  expect_box(bbox(roof, 6, 12), {-1500, -250.8, 2013.5 - tz, -1384, 250.8, 2013.5 + tz}, 1e-9);
  EXPECT_NEAR(bbox(roof, 6 + 12, 12).x0 + 58, -1350, 1e-9);
  EXPECT_NEAR(bbox(roof, 6 + 29 * 12, 12).x1, 1500, 1e-9);
  expect_box(bbox(roof, 6 + 360, 6), {-1500, -75, 2074, 1500, 75, 2100});
  // The window: side members then bottom and top, the cross; ww 720 about z 1092.42.
  const double wz = 126 + (1984.5 - 126) * 0.52;
  EXPECT_NEAR(wz, 1092.42, 1e-9);
  expect_box(bbox(roof, 372, 6), {-386, -156, wz - 360, -334, 156, wz + 360}, 1e-9);
  expect_box(bbox(roof, 390, 6), {-360, -156, wz + 334, 360, 156, wz + 386}, 1e-9);
  expect_box(bbox(roof, 396, 6), {-14, -154, wz - 360, 14, 154, wz + 360}, 1e-9);
  expect_box(bbox(roof, 402, 6), {-360, -154, wz - 14, 360, 154, wz + 14}, 1e-9);
  // No window below 1200; at 1200 it is 408 wide.
  const Groups at = fence_tile(1200, 300, 2100), below = fence_tile(1199.9, 300, 2100);
  // 12 tiles of 12 faces plus the eave slab and the ridge. The window adds 36 more, six boxes for
  // the frame and the cross.
  EXPECT_EQ(below[2].faces.size(), 12u + 12 * 12);
  ASSERT_EQ(at[2].faces.size(), 12u + 12 * 12 + 36);
  // Half the window width is 204, and the side member straddles that line with 26 on either side.
  EXPECT_NEAR(bbox(at[2].faces, 12 + 12 * 12, 6).x0, -204 - 26, 1e-9);
}

TEST(FurgenFences, CountsFailOnSizesThatAreNotNumbers) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // These generators derive a number of pieces by rounding a size. NaN has no integer value, so
  // the conversion must throw before a count is used.
  for (const auto gen : {fence_concrete, fence_wood, fence_iron, fence_lattice, fence_bamboo, fence_tile})
    EXPECT_THROW(gen(nan, 200, 1800), ValueError);
  // A finite width can fail as well: 1e300 / 140 is far beyond any integer type, and converting it
  // unchecked would be undefined behaviour in C++.
  EXPECT_THROW(fence_iron(1e300, 160, 1800), ValueError);
}

}  // namespace
}  // namespace orvu::furgen
