// Leaf canopies and the eight garden plants: groups and face counts, the
// first stems, clusters and leaves at the catalogue sizes, and seeding.

#include "contract.h"
#include "dining_checks.h"
#include "fittings_checks.h"
#include "furgen/dining_colours.h"
#include "furgen/plants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::centre;
using test::expect_pt;
using test::faces_of;
using test::same_groups;

constexpr double PI = std::numbers::pi;
// Turns radians into degrees when multiplied.
constexpr double DEG = 180.0 / PI;

// Clusters go to the colours in turn, and a colour that gets no cluster gets no group. Each
// cluster is a sphere of 7 segments and 3 rings, hence 21 faces.
TEST(FurgenCanopy, ClustersDealtToColours) {
  const std::vector<Rgb> three{C_LEAF_MID, C_LEAF_DEEP, C_LEAF_LIGHT};
  // Two clusters for three colours: the light green is never reached, so two groups come back.
  const Groups two = _canopy_groups(0, 0, 500, 100, 80, 50, 2, 60, 7, three);
  test::expect_groups(two, {{C_LEAF_MID, "leaf", 21}, {C_LEAF_DEEP, "leaf", 21}});
  // With a single colour the three clusters share one group, 3 x 21 = 63 faces in drawing order.
  const Groups one = _canopy_groups(0, 0, 500, 100, 80, 50, 3, 60, 7, {C_LEAF_MID});
  test::expect_groups(one, {{C_LEAF_MID, "leaf", 63}});
  EXPECT_TRUE(same_groups(one, _canopy_groups(0, 0, 500, 100, 80, 50, 3, 60, 7, {C_LEAF_MID})));
  // The same stream deals the same clusters whatever the colours.
  EXPECT_EQ(Faces(one[0].faces.begin(), one[0].faces.begin() + 21), two[0].faces);
  // The second cluster is faces 21 to 41 here and the whole second group above.
  EXPECT_EQ(Faces(one[0].faces.begin() + 21, one[0].faces.begin() + 42), two[1].faces);
  // Equal colours at two places stay two groups.
  EXPECT_EQ(_canopy_groups(0, 0, 0, 1, 1, 1, 4, 1, 7, {C_LEAF_MID, C_LEAF_MID}).size(), 2u);
  EXPECT_TRUE(_canopy_groups(0, 0, 0, 1, 1, 1, 0, 1, 7, three).empty());
  EXPECT_TRUE(_canopy_groups(0, 0, 0, 1, 1, 1, -3, 1, 7, three).empty());
  EXPECT_TRUE(_canopy_groups(0, 0, 0, 1, 1, 1, 5, 1, 7, {}).empty());  // no colour: no groups, no division

  // The first cluster follows the four draws of the stream.
  Rng rnd = rng_f(7);
  // The initialisers run from left to right, which keeps the draws in the order angle, distance,
  // height, size; swapping two would hand each the other's random number. The ranges give rr from
  // about 0.35 to 1, oz from -25 to 27.5 and br from 33 to 60.
  const double a = rnd(0.0, 2 * PI), rr = std::sqrt(rnd(0.12, 1.0)), oz = 50 * rnd(-0.5, 0.55),
               br = 60 * rnd(0.55, 1.0);
  // The distance is scaled by 100 along x and by 80 along y, so the clusters spread over an
  // ellipse about the canopy's middle at height 500.
  EXPECT_EQ(Faces(two[0].faces.begin(), two[0].faces.begin() + 21),
            sphere(100 * rr * std::cos(a), 80 * rr * std::sin(a), 500 + oz, br, 7, 3, 0.8));
}

// The expected groups are listed in output order, since the worked-value tests below pick groups
// by index.
TEST(FurgenGardenPlants, GroupsAndFaceCounts) {
  struct Case {
    const char* name;
    Groups (*gen)(double, double, double);
    double w, l, h;
    std::vector<test::GroupWant> groups;
  };
  // Each of the 16 stems brings 14 leaf faces, 6 for the stem and 4 for each of its two blades: 16
  // x 14 = 224.
  std::vector<test::GroupWant> mix{{C_LEAF_MID, "leaf", 224}};
  const Rgb petals[3] = {C_PETAL_YEL, C_PETAL_ROSE, C_PETAL_WHT};
  // Colours repeat every three flowers, and flowers of equal colour stay separate groups: 6
  // yellow, 5 rose and 5 white.
  for (int i = 0; i < 16; ++i) mix.push_back({petals[i % 3], "leaf", 22});
  std::vector<test::GroupWant> rose{{C_BARK, "wood_dark", 117}, {C_LEAF_MID, "leaf", 189}};
  for (int i = 0; i < 5; ++i) rose.push_back({C_PETAL_ROSE, "leaf", 28});
  const Case cases[] = {
      {"flower_mix", plant_flower_mix, 600, 600, 450, mix},
      {"lavender", plant_lavender, 560, 560, 620, {{C_LEAF_SAGE, "leaf", 108}, {C_PETAL_PURP, "leaf", 558}}},
      {"grass_plume",
       plant_grass_plume,
       900,
       900,
       1000,
       {{C_GRASS_YEL, "leaf", 120}, {C_PLUME, "leaf", 180}}},
      {"boxwood_ball",
       plant_boxwood_ball,
       800,
       800,
       900,
       {{C_BARK, "wood_dark", 15},
        {C_LEAF_MID, "leaf", 63},
        {C_LEAF_DEEP, "leaf", 42},
        {C_LEAF_LIGHT, "leaf", 42}}},
      {"rose_bush", plant_rose_bush, 900, 900, 1000, rose},
      {"hydrangea",
       plant_hydrangea,
       800,
       800,
       780,
       {{C_BARK, "wood_dark", 49}, {C_LEAF_MID, "leaf", 168}, {C_PETAL_BLUE, "leaf", 252}}},
      {"bamboo_clump",
       plant_bamboo_clump,
       1000,
       1000,
       3000,
       {{C_BAMBOO, "bamboo", 147}, {C_LEAF_LIGHT, "leaf", 196}}},
      {"agave", plant_agave, 900, 900, 750, {{C_LEAF_SAGE, "leaf", 80}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Groups g = c.gen(c.w, c.l, c.h);
    test::expect_groups(g, c.groups);
    // Fresh streams: equal calls agree, and a call of another plant in between changes nothing.
    plant_lavender(1, 2, 3);
    EXPECT_TRUE(same_groups(g, c.gen(c.w, c.l, c.h)));
    // Only the shorter side shapes the plan.
    EXPECT_TRUE(same_groups(c.gen(c.w, c.l * 1.5, c.h), g));
    // Every case is square, so lengthening one side leaves the shorter one as it was: 600 by 900
    // must equal 600 by 600.
    EXPECT_TRUE(same_groups(c.gen(c.w * 1.5, c.l, c.h), g));
    // Zero sizes keep the structure.
    test::expect_groups(c.gen(0, 0, 0), c.groups);
  }
  EXPECT_EQ(bbox(plant_lavender(560, 560, 620)).z0, 0.0);
}

// Angle in plan (degrees), length, base width, tilt and base height of the blade at faces[first].
struct BladeShape {
  double ang, length, width, tilt, z;
};
// Relies on the blade's point order: the first two points of its first face are the base edge, and
// the third point of the next face is the tip. The length runs from the middle of the base to the
// tip.
BladeShape measure(const Faces& f, std::size_t first) {
  const Pt3 &p0 = f[first][0], &p1 = f[first][1], &tip = f[first + 1][2];
  const Pt3 base{(p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2, p0[2]};
  const double dx = tip[0] - base[0], dy = tip[1] - base[1], dz = tip[2] - base[2];
  return {std::atan2(dy, dx) * DEG, std::hypot(dx, dy, dz), std::hypot(p1[0] - p0[0], p1[1] - p0[1]),
          std::atan2(dz, std::hypot(dx, dy)) * DEG, base[2]};
}

// Plan direction (degrees) of the first petal of a floret group.
double petal_angle(const Faces& f) {
  // The first petal is face 12 of the group. Its points 0 and 1 form the inner edge and 2 and 3
  // the outer one, so the line between the two edge middles gives the direction.
  const Face& p = f[12];
  const double mx = (p[2][0] + p[3][0] - p[0][0] - p[1][0]) / 2,
               my = (p[2][1] + p[3][1] - p[0][1] - p[1][1]) / 2;
  return std::atan2(my, mx) * DEG;
}

// Centre and radius of the sphere at faces[first], from its top pole and first ring point.
std::pair<Pt3, double> sphere_at(const Faces& f, std::size_t first, int rings, double rz) {
  const Pt3 &top = f[first][0], &p = f[first][1];
  // The first ring lies PI / rings down from the pole and its first point is straight along +x, so
  // the x difference is r * sin(PI / rings). With 2 rings that sine is 1 and the difference is the
  // radius itself.
  const double r = (p[0] - top[0]) / std::sin(PI / rings);
  // The pole stands r * rz above the centre, rz being the vertical squash or stretch.
  return {{top[0], top[1], top[2] - r * rz}, r};
}

void expect_blade(const BladeShape& b, const BladeShape& want) {
  // Angles are compared modulo a full turn, so a wanted 394.728 matches a measured 34.728.
  EXPECT_NEAR(std::remainder(b.ang - want.ang, 360.0), 0, 1e-3);
  EXPECT_NEAR(b.length, want.length, 1e-3);
  EXPECT_NEAR(b.width, want.width, 1e-3);
  EXPECT_NEAR(b.tilt, want.tilt, 1e-3);
  EXPECT_NEAR(b.z, want.z, 1e-3);
}

TEST(FurgenGardenPlants, FirstSetWorkedValues) {
  const Groups mix = plant_flower_mix(600, 600, 450);
  const Faces& leaf = faces_of(mix, 0);
  // Dividing the cap's height by 0.72 gives back the stem's full height hh, 351.464.
  const Pt3 top0 = centre(leaf[5]);  // stem 0's top cap at 0.72 hh
  expect_pt({top0[0], top0[1], top0[2] / 0.72}, {194.565, -91.854, 351.464});
  // atan2 returns a negative angle here; adding a full turn brings it to 5.8421, or 334.728
  // degrees.
  EXPECT_NEAR(std::atan2(top0[1], top0[0]) + 2 * PI, 5.8421, 1e-4);
  EXPECT_NEAR(std::hypot(top0[0], top0[1]), 215.157, 1e-3);
  // The blades stand 60 degrees to either side of the stem's 334.728, giving 394.728 and 274.728.
  // They start at 0.45 and 0.68 of hh: 158.159 and 238.996.
  expect_blade(measure(leaf, 6), {394.728, 450 * 0.16, 450 * 0.055, 38.0, 158.159});
  expect_blade(measure(leaf, 10), {274.728, 450 * 0.16, 450 * 0.055, 38.0, 238.996});
  EXPECT_NEAR(petal_angle(faces_of(mix, 1)), 19.304, 1e-3);
  // Stem 1 begins after the 14 leaf faces of stem 0, so its cap is face 19.
  const Pt3 top1 = centre(leaf[14 + 5]);
  expect_pt({top1[0], top1[1], top1[2] / 0.72}, {101.525, 194.432, 292.539});

  const Pt3 lav = centre(faces_of(plant_lavender(560, 560, 620), 0)[5]);
  expect_pt({lav[0], lav[1], lav[2] / 0.62}, {216.250, 99.188, 486.611});

  const Groups grass = plant_grass_plume(900, 900, 1000);
  const BladeShape b0 = measure(faces_of(grass, 0), 0);
  expect_blade(b0, {-4.243, 412.423, 45, 48.229, 0});
  const Faces& plumes = faces_of(grass, 1);
  // The first five faces are the sides of a five-sided stalk. Averaging one bottom corner from
  // each gives the middle of its foot.
  Pt3 foot{0, 0, 0};
  for (int j = 0; j < 5; ++j)
    for (int k = 0; k < 3; ++k) foot[k] += plumes[std::size_t(j)][0][k] / 5;
  expect_pt(foot, {84.851, 89.579, 500});
  // Face 5 is the stalk's cap; the plume starts at face 6, with its centre 30 higher.
  EXPECT_NEAR(plumes[5][0][2], 953.091, 1e-3);
  expect_pt(sphere_at(plumes, 6, 2, 2.1).first, {161.218, 170.199, 983.091});

  const Groups box = plant_boxwood_ball(800, 800, 900);
  const Faces& trunk = faces_of(box, 0);
  // The trunk narrows from radius 40 on the ground to 32 at its cap, face 14, at 0.22 of the
  // height: 198.
  expect_pt(trunk[0][0], {40, 0, 0}, 1e-9);
  expect_pt(trunk[14][0], {32, 0, 198}, 1e-9);
  const auto [cc, cr] = sphere_at(faces_of(box, 1), 0, 3, 0.95);
  expect_pt(cc, {-47.127, 68.666, 572.219});
  EXPECT_NEAR(cr, 124.596, 1e-3);
}

TEST(FurgenGardenPlants, SecondSetWorkedValues) {
  const Groups rose = plant_rose_bush(900, 900, 1000);
  // Face 12 is the cap of cane 0, from which the flower's position below is worked out.
  const Pt3 cane = centre(faces_of(rose, 0)[12]);
  expect_pt(cane, {-138.205, 66.188, 877.334});
  EXPECT_NEAR(std::atan2(cane[1], cane[0]), 2.694958, 1e-6);
  EXPECT_NEAR(std::hypot(cane[0], cane[1]), 153.236, 1e-3);
  const auto [lc, lr] = sphere_at(faces_of(rose, 1), 0, 3, 0.7);
  expect_pt(lc, {-180.258, 56.171, 594.347});
  EXPECT_NEAR(lr, 138.502, 1e-3);
  EXPECT_NEAR(petal_angle(faces_of(rose, 2)), 18.346, 1e-3);
  EXPECT_NEAR(petal_angle(faces_of(rose, 3)), 20.265, 1e-3);  // cane 2's flower: cane 1 has none
  expect_pt(faces_of(rose, 2)[0][0],
            {cane[0] * 1.15, cane[1] * 1.15, 877.334 + 75 * 0.55 * 0.7});  // the head's top

  const Groups hyd = plant_hydrangea(800, 800, 780);
  // The bloom's centre lies 1.2 times as far out as this stem top and 0.13 x 780 = 101.4 above it:
  // 605.409 becomes 706.809.
  expect_pt(centre(faces_of(hyd, 0)[6]), {-138.028, 12.975, 605.409});
  const auto [bc, br] = sphere_at(faces_of(hyd, 2), 0, 4, 0.86);
  expect_pt(bc, {-165.633, 15.570, 706.809});
  EXPECT_NEAR(br, 116.441, 1e-3);

  const Groups bam = plant_bamboo_clump(1000, 1000, 3000);
  // A culm segment has 7 faces, six sides and a cap. The first culm's segments start at 0, 1000
  // and 2000 and are 976 high, which leaves a gap of 24 below the next. The radius of the first
  // falls from 66 to 57.
  const Faces& poles = faces_of(bam, 0);
  const Pt3 culm = centre(poles[6]);
  expect_pt(culm, {265.491, 16.028, 976});
  expect_pt(poles[0][0], {culm[0] + 66, culm[1], 0});
  expect_pt(poles[6][0], {culm[0] + 57, culm[1], 976});
  EXPECT_NEAR(poles[7][0][2], 1000, 1e-9);
  EXPECT_NEAR(poles[13][0][2], 1976, 1e-9);
  EXPECT_NEAR(poles[14][0][2], 2000, 1e-9);
  EXPECT_NEAR(poles[20][0][2], 2976, 1e-9);
  const BladeShape bl = measure(faces_of(bam, 1), 0);
  // The measured angle is negative, about -36.683, and is brought into 0 to 360 for the
  // comparison.
  EXPECT_NEAR(bl.ang + 360, 323.317, 1e-3);
  EXPECT_NEAR(bl.length, 487.952, 1e-3);
  EXPECT_NEAR(bl.width, 90, 1e-9);
  EXPECT_NEAR(bl.tilt, 21.711, 1e-3);

  const Groups agave = plant_agave(900, 900, 750);
  // Blades take 4 faces each, so face 44 begins blade 11. That one belongs to a higher set: turned
  // by 17 degrees, starting at 15, shorter, narrower and steeper than blade 0.
  const Faces& ag = faces_of(agave, 0);
  expect_blade(measure(ag, 0), {0, 462.027, 120, 23.217, 0});
  expect_blade(measure(ag, 44), {17, 321.059, 97.5, 54.090, 15});
}

}  // namespace
}  // namespace orvu::furgen
