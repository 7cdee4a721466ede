// Fruit baskets and flower arrangements: group layout, the numbers of the
// default sizes, fixed counts, and the seeded stems' draws.

#include "contract.h"
#include "dining_checks.h"
#include "furgen/dining.h"
#include "furgen/dining_colours.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::centre;
using test::expect_pt;
using test::Box3;
using test::expect_box;
using test::expect_groups;
using test::newell;
using test::same_groups;

// The resting point of a fruit or berry whose sphere starts at face `first`:
// the bottom pole, the first point of its second face.
Pt3 rest(const Faces& f, std::size_t first) { return f[first + 1][0]; }

// Blades and petals come as a face and its reverse: opposite normals.
void expect_two_sided(const Faces& leaves) {
  // A blade takes four faces, its two halves and then their two reverses, so a list of blades has
  // a multiple of four faces and i + k + 2 stays inside the list.
  ASSERT_EQ(leaves.size() % 4, 0u);
  for (std::size_t i = 0; i < leaves.size(); i += 4)
    for (std::size_t k = 0; k < 2; ++k) {
      // The reverse of a face is two places on, not beside it: faces 0 and 1 of a blade pair with
      // 2 and 3.
      const Pt3 a = newell(leaves[i + k]), b = newell(leaves[i + k + 2]);
      for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[c], -b[c], 1e-9);
    }
}

// The indices rest on the order of parts in the first group: four bands of 20 faces, the base at
// 80, the rim at 102, then two handles of 35 faces (five bars of seven) at 124 and 159. Adding or
// moving a part shifts all that follow it.
TEST(FurgenBaskets, Rattan) {
  const Groups g = basket_rattan();
  expect_groups(g, {{C_RATTAN, "bamboo", 194},
                    {C_FRUIT_RED, "wood_light", 90},
                    {C_FRUIT_ORG, "wood_light", 90},
                    {C_FRUIT_YEL, "wood_light", 90},
                    {C_LEAF_MID, "leaf", 12}});
  const Faces& r = g[0].faces;
  // Point 0 of a band's face lies on its lower ring and point 3 on its upper ring, so these two
  // lines pin the bottom radius, 140.4, and the top radius, 172.8 before widening.
  expect_pt(r[0][0], {140.4, 0, 16});
  expect_pt(r[60][3], {172.8 * 1.02, 0, 92.4});  // the fourth band is widened
  expect_box(bbox(r, 80, 22), {-144, -144, 0, 144, 144, 16});
  expect_box(bbox(r, 102, 22), {-178.2, -178.2, 80.4, 178.2, 178.2, 92.4});
  expect_pt(centre(r[124]), {-147.6, 61.2, 86.4});
  expect_pt(centre(r[159]), {147.6, 61.2, 86.4});
  expect_pt(rest(g[1].faces, 0), {-50.4, -21.6, 40});
  expect_pt(rest(g[2].faces, 0), {43.2, -36, 40});
  expect_pt(rest(g[3].faces, 0), {-7.2, 46.8, 40});
  // The first two points of a leaf are the ends of its root edge, so their mean is the point the
  // leaf grows from.
  expect_pt(centre({g[4].faces[0][0], g[4].faces[0][1]}), {28.8, -61.2, 26});
  expect_two_sided(g[4].faces);
  // Width beyond the depth has no effect. The numbers above are fractions of 360, such as 144 =
  // 0.4 * 360 and 172.8 = 0.48 * 360.
  EXPECT_TRUE(same_groups(basket_rattan(500, 360, 210), g));
}

// In the frame group the lower plate starts at face 0, its hub at 76 and the upper plate at 88.
// Three legs of 14 faces follow from 176, each two bars of seven, and a handle of six bars fills
// 218 to 259.
TEST(FurgenBaskets, IronStand) {
  const Groups g = basket_iron();
  expect_groups(
      g, {{C_FRAME, "metal_dark", 260}, {C_FRUIT_PUR, "wood_light", 72}, {C_FRUIT_RED, "wood_light", 270}});
  const Faces& m = g[0].faces;
  expect_pt(m[0][0], {174.8, 0, 89.6 - 12});
  const Box3 hub = bbox(m, 76, 12);
  // The hub's radius follows the plate's: 0.12 * 174.8 = 20.976.
  EXPECT_NEAR(hub.x1, 20.976, 1e-9);
  EXPECT_NEAR(hub.z0, 77.6, 1e-9);
  EXPECT_NEAR(hub.z1, 87.6, 1e-9);
  expect_pt(m[88][0], {152, 0, 198.4 - 12});
  // Faces 0 and 1 of a bar are its start and end caps. The foot stands at radius 174.8 and 30
  // degrees, so x = 174.8 * cos 30 = 151.381. The top is at 0.88 of that radius, so the leg leans
  // inward.
  expect_pt(centre(m[176]), {151.381, 87.4, 0});
  expect_pt(centre(m[177]), {133.215, 76.912, 214.4});
  // The leg's second bar is upright: both caps share x and y, and only z goes from 79.6 to 188.4.
  expect_pt(centre(m[183]), {151.381, 87.4, 79.6});
  expect_pt(centre(m[184]), {151.381, 87.4, 188.4});
  // The third leg starts at 176 + 2 * 14 = 204 and stands at 270 degrees, hence x = 0.
  expect_pt(centre(m[204]), {0, -174.8, 0});
  expect_pt(centre(m[205]), {0, -153.824, 214.4});
  expect_pt(centre(m[218]), {57, 0, 210.4});
  // The end cap of the handle's sixth bar: 218 + 5 * 7 + 1 = 254.
  expect_pt(centre(m[254]), {-57, 0, 210.4});
  const Box3 low = bbox(g[1].faces, 0, 24);
  EXPECT_NEAR((low.z0 + low.z1) / 2, 198.4 + 30, 1e-9);
  expect_pt(rest(g[2].faces, 0), {-64.6, -19, 83.6});
  expect_pt(rest(g[2].faces, 90), {57, -34.2, 83.6});
  expect_pt(rest(g[2].faces, 180), {0, 60.8, 83.6});
}

// The slab takes 18 faces, then each wall is a box of six: the two long sides first, then the two
// ends.
TEST(FurgenBaskets, WoodTray) {
  const Groups g = basket_wood_tray();
  expect_groups(
      g, {{C_OAK, "wood_light", 42}, {C_FRUIT_YEL, "wood_light", 50}, {C_FRUIT_GRN, "wood_light", 180}});
  const Faces& w = g[0].faces;
  expect_box(bbox(w, 0, 18), {-215, -155, 0, 215, 155, 26});
  expect_box(bbox(w, 18, 6), {-215, -155, 0, 215, -127, 62});
  expect_box(bbox(w, 24, 6), {-215, 127, 0, 215, 155, 62});
  // The end walls are lower than the long ones: 0.86 * 62 = 53.32.
  expect_box(bbox(w, 30, 6), {-215, -155, 0, -187, 155, 53.32});
  const Faces& b = g[1].faces;
  // Each yellow fruit is a chain of three bars with 9, 9 and 7 faces. Where two bars meet, the end
  // cap of one and the start cap of the next share a centre (faces 1 and 9, then 10 and 18), so
  // the chain has no gap.
  expect_pt(centre(b[0]), {94.6, -71.3, 48});
  expect_pt(centre(b[1]), {4.3, -55.8, 56});
  expect_pt(centre(b[9]), {4.3, -55.8, 56});
  expect_pt(centre(b[10]), {-77.4, -31, 50});
  expect_pt(centre(b[18]), {-77.4, -31, 50});
  expect_pt(centre(b[19]), {-107.4, -17, 53});
  // The second chain starts at face 25 and is the first one moved by 0.17 * 310 = 52.7 in y.
  expect_pt(centre(b[25]), {94.6, -71.3 + 52.7, 48});
  expect_pt(rest(g[2].faces, 0), {107.5, 46.5, 26});
  expect_pt(rest(g[2].faces, 90), {60.2, -65.1, 26});
  // The tray ignores its third argument, so even 999 gives the default result.
  EXPECT_TRUE(same_groups(basket_wood_tray(430, 310, 999), g));
}

TEST(FurgenBaskets, GlassStand) {
  const Groups g = basket_glass();
  expect_groups(g, {{C_GLASS, "glass", 60},
                    {C_BRASS, "metal_brass", 48},
                    {C_FRUIT_PUR, "wood_light", 72},
                    {C_FRUIT_YEL, "wood_light", 180}});
  expect_box(bbox({g[0].faces[1]}), {-159.8, -159.8, 88.4, 159.8, 159.8, 88.4}, 0.5);
  expect_box(bbox({g[0].faces[0]}), {-105.4, -105.4, 144.4, 105.4, 105.4, 144.4}, 0.5);
  expect_box(bbox(g[0].faces, 30, 30), {-105.4, -105.4, 78.4, 105.4, 105.4, 88.4}, 0.5);
  expect_box(bbox(g[1].faces, 0, 22), {-74.8, -74.8, 16, 74.8, 74.8, 82.4}, 0.5);
  // Face 0 is the upper cap, so the stem narrows from 74.8 at its foot to 34 at the top.
  EXPECT_NEAR(bbox({g[1].faces[0]}).x1, 34, 1e-9);
  expect_box(bbox(g[1].faces, 22, 26), {-85, -85, 0, 85, 85, 16}, 0.5);
  const Box3 berry = bbox(g[2].faces, 0, 24);
  EXPECT_NEAR((berry.z0 + berry.z1) / 2, 118.4 + 28, 1e-9);
  expect_pt(rest(g[3].faces, 0), {-74.8, 51, 114.4});
  expect_pt(rest(g[3].faces, 90), {78.2, 37.4, 114.4});
  // h moves the bowl only; no part changes its size.
  const Groups t = basket_glass(340, 340, 460);
  EXPECT_NEAR(bbox(t[0].faces).z1 - bbox(g[0].faces).z1, 68, 1e-9);
  EXPECT_EQ(bbox(t[1].faces, 22, 26).z1, 16);
}

TEST(FurgenBaskets, CeramicDish) {
  const Groups g = basket_ceramic();
  expect_groups(g, {{C_CERAMIC, "ceramic", 98},
                    {C_FRUIT_ORG, "wood_light", 270},
                    {C_FRUIT_YEL, "wood_light", 90},
                    {C_LEAF_MID, "leaf", 8}});
  // Face 1 is the lower cap and face 0 the upper, so the dish widens from 0.29 * 330 = 95.7 to
  // 0.49 * 330 = 161.7.
  EXPECT_NEAR(bbox({g[0].faces[1]}).x1, 95.7, 1e-9);
  EXPECT_NEAR(bbox({g[0].faces[0]}).x1, 161.7, 1e-9);
  expect_box(bbox(g[0].faces, 34, 34), {-161.7, -161.7, 12, 161.7, 161.7, 20}, 0.5);
  expect_box(bbox(g[0].faces, 68, 30), {-75.9, -75.9, 0, 75.9, 75.9, 12}, 0.5);
  const Pt3 org[3] = {{-49.5, -39.6, 18}, {46.2, -46.2, 18}, {0, 49.5, 18}};
  // The fruits rest at z = 18, within the 12 to 20 span of the dish's second part, so they meet it
  // and do not hover.
  for (std::size_t k = 0; k < 3; ++k) expect_pt(rest(g[1].faces, 90 * k), org[k]);
  expect_pt(rest(g[2].faces, 0), {72.6, 42.9, 18});
  expect_two_sided(g[3].faces);
  EXPECT_TRUE(same_groups(basket_ceramic(330, 330, 900), g));
}

// The base takes 14 faces. Four bands of four wall boxes (24 faces each) follow, then the rim at
// 110, the handle's seven bars at 134 and a single box at 183.
TEST(FurgenBaskets, BambooBasket) {
  const Groups g = basket_bamboo();
  expect_groups(g,
                {{C_BAMBOO, "bamboo", 189}, {C_BREAD, "wood_light", 20}, {C_FRUIT_RED, "wood_light", 180}});
  const Faces& b = g[0].faces;
  expect_box(bbox(b, 0, 14), {-155.1, -136.3, 0, 155.1, 136.3, 14});
  const double z[5] = {14, 45, 76, 107, 138};
  for (std::size_t i = 0; i < 4; ++i) {
    // Bands with an odd index are drawn in to 0.975 of the size, which gives the sides their
    // steps.
    const double f = i % 2 ? 0.975 : 1.0;
    expect_box(bbox(b, 14 + 24 * i, 24), {-155.1 * f, -136.3 * f, z[i], 155.1 * f, 136.3 * f, z[i + 1]});
  }
  // Band 1 again with its numbers written out, 155.1 * 0.975 = 151.2225, so the check does not
  // lean on the loop's own formula alone.
  expect_box(bbox(b, 38, 24), {-151.2225, -132.8925, 45, 151.2225, 132.8925, 76});
  // The walls are 16 thick. The first runs the full width in x, and the fourth fits between the y
  // walls, from -120.3 to 120.3, so the corners do not overlap.
  expect_box(bbox(b, 14, 6), {-155.1, -136.3, 14, 155.1, -120.3, 45});
  expect_box(bbox(b, 32, 6), {139.1, -120.3, 14, 155.1, 120.3, 45});
  expect_box(bbox(b, 110, 24), {-160.05, -140.65, 124, 160.05, 140.65, 138});
  expect_pt(centre(b[134]), {0, 89.9, 132});
  expect_pt(centre(b[177]), {0, -89.9, 132});
  expect_box(bbox(b, 183, 6), {-14, -26, 130, 14, 26, 148});
  expect_pt(centre(g[1].faces[0]), {-69.3, -43.5, 142});
  // Each loaf is one bar of ten faces, and z rises from 142 to 166 between its caps. The second
  // loaf starts at face 10, moved by 49.3 in y.
  expect_pt(centre(g[1].faces[1]), {69.3, -29, 166});
  expect_pt(centre(g[1].faces[10]), {-69.3, 5.8, 142});
  expect_pt(centre(g[1].faces[11]), {69.3, 20.3, 166});
  expect_pt(rest(g[2].faces, 0), {-56.1, 58, 104});
  expect_pt(rest(g[2].faces, 90), {59.4, -43.5, 100});
}

// A stem's tip: the centre of the far cap of the bar that starts at face `first`.
Pt3 tip(const Faces& stems, std::size_t first) { return centre(stems[first + 1]); }

// Each arrangement lists its vase, stems, flower heads and leaves in that order. A stem is one bar
// of seven faces, so stem i starts at face 7 * i.
TEST(FurgenFlowers, FirstSet) {
  const Groups lily = flower_lily_ceramic();
  expect_groups(lily, {{C_CERAMIC, "ceramic", 78},
                       {C_LEAF_MID, "leaf", 21},
                       {C_PETAL_WHT, "leaf", 72},
                       {C_LEAF_DEEP, "leaf", 20}});
  EXPECT_NEAR(bbox(lily[0].faces).z1, 199.6, 1e-9);
  // The tips stand at radius 0.23 * 300 = 69 and at 40, 160 and 280 degrees; the first x is 69 *
  // cos 40 = 52.857.
  const Pt3 tips[3] = {{52.857, 44.352, 378}, {-64.839, 23.599, 405}, {11.982, -67.952, 432}};
  for (std::size_t i = 0; i < 3; ++i) {
    expect_pt(centre(lily[1].faces[7 * i]), {0, 0, 91.8});
    expect_pt(tip(lily[1].faces, 7 * i), tips[i]);
    // The first point of a head is the top pole of its core. The core's centre is 26 above the
    // tip, and its half height is the petal length 42 times 0.55, flattened by 0.7.
    expect_pt(lily[2].faces[24 * i][0], {tips[i][0], tips[i][1], tips[i][2] + 26 + 42 * 0.55 * 0.7});
  }
  expect_two_sided(lily[3].faces);
  // The core takes 12 faces. After it each petal is followed directly by its reverse, unlike the
  // leaves, whose reverses come two places on.
  for (std::size_t k = 12; k < 24; k += 2)
    EXPECT_EQ(lily[2].faces[k], Face(lily[2].faces[k + 1].rbegin(), lily[2].faces[k + 1].rend()));
  EXPECT_TRUE(same_groups(flower_lily_ceramic(600, 300, 540), lily));

  const Groups tulip = flower_tulip_glass();
  expect_groups(tulip, {{C_GLASS, "glass", 76},
                        {C_LEAF_MID, "leaf", 35},
                        {C_PETAL_ROSE, "leaf", 90},
                        {C_LEAF_LIGHT, "leaf", 16}});
  EXPECT_NEAR(bbox(tulip[0].faces).z1, 170, 1e-9);
  // The heights climb by 22 and start over after three stems, so stems 3 and 4 repeat stems 0 and
  // 1.
  const double th[5] = {316.8, 338.8, 360.8, 316.8, 338.8};
  for (std::size_t i = 0; i < 5; ++i) {
    const Pt3 t = tip(tulip[1].faces, 7 * i);
    EXPECT_NEAR(std::hypot(t[0], t[1]), 50.4, 1e-9);
    EXPECT_NEAR(t[2], th[i], 1e-9);
    expect_pt(centre(tulip[1].faces[7 * i]), {0, 0, 79.2});
  }

  const Groups rose = flower_rose_brass();
  expect_groups(rose, {{C_BRASS, "metal_brass", 72},
                       {C_LEAF_MID, "leaf", 35},
                       {C_PETAL_ROSE, "leaf", 110},
                       {C_LEAF_DEEP, "leaf", 24}});
  EXPECT_NEAR(bbox(rose[0].faces).z1, 174, 1e-9);
  const double rh[5] = {380, 410, 440, 380, 410};
  for (std::size_t i = 0; i < 5; ++i) {
    const Pt3 t = tip(rose[1].faces, 7 * i);
    // The radius alternates with period two while the height cycles with period three, so stem 3
    // is as high as stem 0 but stands further out.
    EXPECT_NEAR(std::hypot(t[0], t[1]), i % 2 ? 57.5 : 40.25, 1e-9);
    EXPECT_NEAR(t[2], rh[i], 1e-9);
    expect_pt(centre(rose[1].faces[7 * i]), {0, 0, 88});
  }
  expect_pt(tip(rose[1].faces, 7), {0, 57.5, 410}, 1e-9);

  // No footprint: radii 0, every stem straight up the axis, same groups.
  for (auto gen : {flower_lily_ceramic, flower_tulip_glass, flower_rose_brass}) {
    // Default arguments are not available through a function pointer, so all three sizes are
    // passed.
    const Groups z = gen(0, 300, 500);
    ASSERT_EQ(z.size(), 4u);
    EXPECT_TRUE(test::meets_contract(z));
    const Pt3 t = tip(z[1].faces, 0);
    EXPECT_NEAR(t[0], 0, 1e-12);
    EXPECT_NEAR(t[1], 0, 1e-12);
  }
}

// Stems here have six faces in the pot and the bowl and seven in the vase, which sets how many
// stems each count stands for: 54 / 6 = 9 and 21 / 7 = 3.
TEST(FurgenFlowers, SecondSetNumbers) {
  const Groups d = flower_dried_pot();
  expect_groups(d, {{C_STONE, "concrete", 72},
                    {C_LEAF_SAGE, "leaf", 54},
                    {C_PETAL_WHT, "leaf", 108},
                    {C_LEAF_SAGE, "leaf", 20}});
  EXPECT_NEAR(bbox(d[0].faces).z1, 157.6, 1e-9);
  expect_pt(centre(d[1].faces[0]), {0, 0, 101.92});
  expect_pt(tip(d[1].faces, 0), {19.279, 0, 403.36});
  for (const Pt3& p : d[1].faces[1]) EXPECT_NEAR(std::hypot(p[0] - 19.279, p[1], p[2] - 403.36), 3, 1e-3);
  const Box3 plume = bbox(d[2].faces, 0, 12);
  // The plume's centre is 20 above the tip. It has six segments, with points at multiples of 60
  // degrees, so x reaches the full radius 24 but y only 24 * sin 60. In z it is stretched to 1.3 *
  // 24 = 31.2.
  expect_box(plume, {19.279 - 24, -24 * std::sin(M_PI / 3), 423.36 - 31.2, 19.279 + 24,
                     24 * std::sin(M_PI / 3), 423.36 + 31.2});
  expect_two_sided(d[3].faces);

  const Groups b = flower_branch_vase();
  expect_groups(b, {{C_WHITE, "ceramic", 72}, {C_WALNUT, "wood_dark", 21}, {C_LEAF_MID, "leaf", 72}});
  EXPECT_NEAR(bbox(b[0].faces).z1, 284.8, 1e-9);
  expect_pt(centre(b[1].faces[0]), {0, 0, 218.24});
  expect_pt(tip(b[1].faces, 0), {20.477, 56.259, 592.874});
  // The leaf pairs sit at 0.55, 0.70 and 0.85 of the way up the branch. For the first, z = 218.24
  // + 0.55 * (592.874 - 218.24) = 424.289.
  const Pt3 base[3] = {{11.262, 30.943, 424.289}, {14.334, 39.382, 480.484}, {17.405, 47.82, 536.679}};
  for (std::size_t k = 0; k < 3; ++k) {
    const Face& f = b[2].faces[8 * k];
    expect_pt(centre({f[0], f[1]}), base[k]);
    // The pair's first blade points at a0 = 40 k degrees.
    const Pt3 t = b[2].faces[8 * k + 1][2];
    // The base is rounded to three decimals, so the angle can only be compared to a hundredth of a
    // degree.
    EXPECT_NEAR(std::atan2(t[1] - base[k][1], t[0] - base[k][0]) * 180 / M_PI, 40.0 * k, 1e-2);
  }
  expect_two_sided(b[2].faces);

  const Groups y = flower_daisy_bowl();
  expect_groups(y, {{C_CERAMIC, "ceramic", 56},
                    {C_LEAF_MID, "leaf", 54},
                    {C_PETAL_WHT, "leaf", 234},
                    {C_PETAL_YEL, "leaf", 108},
                    {C_LEAF_DEEP, "leaf", 24}});
  const Box3 belly = bbox({y[0].faces[0]});
  EXPECT_NEAR(belly.x1 - belly.x0, 300, 1e-9);
  EXPECT_NEAR(belly.z0, 77.22, 1e-9);
  EXPECT_EQ(bbox(y[0].faces).x1, 150);
  expect_pt(tip(y[1].faces, 0), {72.125, 15.331, 243.757});
  const Box3 core0 = bbox(y[3].faces, 0, 12), core1 = bbox(y[3].faces, 12, 12);
  // The core's radius is 0.42 of the head's petal length, which varies by head: 0.42 * 30 = 12.6,
  // then 0.42 * 26 = 10.92.
  EXPECT_NEAR(core0.x1 - core0.x0, 2 * 12.6, 1e-9);
  EXPECT_NEAR((core0.z0 + core0.z1) / 2, 259.757, 1e-3);
  EXPECT_NEAR(core1.x1 - core1.x0, 2 * 10.92, 1e-9);
  // Each core lies inside its head's own centre, whose radius is 0.55 rp.
  const Box3 head0 = bbox(y[2].faces, 0, 12);
  EXPECT_NEAR(head0.x1 - head0.x0, 2 * 16.5, 1e-9);
  EXPECT_NEAR((head0.z0 + head0.z1) / 2, (core0.z0 + core0.z1) / 2, 1e-9);
  for (std::size_t k = 12; k < 26; k += 2)
    EXPECT_EQ(y[2].faces[k], Face(y[2].faces[k + 1].rbegin(), y[2].faces[k + 1].rend()));
}

// Each pass draws the radius fraction, then the height fraction.
TEST(FurgenFlowers, SeededDrawsAndRepeatability) {
  // One seeded generator: `stride` is the number of faces per stem, and `draws` holds the radius
  // and height fractions of its first two stems.
  struct Case {
    Groups (*gen)(double, double, double);
    double w, h;
    std::size_t stride;
    double draws[4];
  };
  const Case cases[] = {{flower_dried_pot, 300, 560, 6, {0.128524, 0.720285, 0.125269, 0.677482}},
                        {flower_branch_vase, 240, 620, 7, {0.498917, 0.956248, 0.508078, 0.972073}},
                        {flower_daisy_bowl, 300, 330, 6, {0.491578, 0.738658, 0.420185, 0.854543}}};
  for (const Case& c : cases) {
    const Groups g = c.gen(c.w, c.w, c.h);
    for (std::size_t i = 0; i < 2; ++i) {
      const Pt3 t = tip(g[1].faces, c.stride * i);
      // The radius fraction is of half the width: 0.128524 * 150 = 19.279, the first tip of the
      // dried pot above. The tolerance is half a unit in the sixth decimal, the precision of the
      // listed draws.
      EXPECT_NEAR(std::hypot(t[0], t[1]) / (c.w / 2), c.draws[2 * i], 5e-7);
      EXPECT_NEAR(t[2] / c.h, c.draws[2 * i + 1], 5e-7);
    }
  }
  const Groups a = flower_dried_pot(), b = flower_branch_vase(), d = flower_daisy_bowl();
  // Other builds run in between on purpose. A random stream shared across calls would carry on
  // from where they left it and change the three results below.
  basket_iron();
  flower_daisy_bowl(100, 100, 100);
  flower_branch_vase(1, 2, 3);
  EXPECT_TRUE(same_groups(flower_dried_pot(), a));
  EXPECT_TRUE(same_groups(flower_branch_vase(), b));
  EXPECT_TRUE(same_groups(flower_daisy_bowl(), d));
  // No footprint: the draws still happen, every stem runs up the axis.
  const Groups z = flower_daisy_bowl(0, 300, 330);
  ASSERT_EQ(z.size(), 5u);
  const Pt3 t = tip(z[1].faces, 0);
  EXPECT_NEAR(t[0], 0, 1e-12);
  // The height fraction is the one found at width 300. Skipping the radius draw for a zero width
  // would put that draw, 0.491578, here instead.
  EXPECT_NEAR(t[2] / 330, 0.738658, 5e-7);
}

}  // namespace
}  // namespace orvu::furgen
