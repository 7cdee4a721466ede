// Garden trees: the seeded streams, groups and face counts at any size, the
// plan size entering only through min(w, l), and the worked vertices.

#include "contract.h"
#include "dining_checks.h"
#include "furgen/dining_colours.h"
#include "furgen/plants.h"
#include "furgen/trees.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvu::furgen {
namespace {

using test::centre;
using test::expect_pt;
using test::same_groups;

using TreeGen = Groups (*)(double, double, double);

void expect_rel(double got, double want) { EXPECT_NEAR(got, want, std::abs(want) * 1e-9 + 1e-9); }
void expect_rel(const Pt3& got, const Pt3& want) {
  for (int k = 0; k < 3; ++k) expect_rel(got[k], want[k]);
}

TEST(FurgenTrees, SeededStreamsStartWithTheirValues) {
  Rng a = rng_f(101);
  expect_rel(a(), 0.9003030335997712);
  expect_rel(a(), 0.23446678148324918);
  Rng b = rng_f(113);
  expect_rel(b(), 0.06667498781656613);
  expect_rel(b(), 0.4815138389736013);
}

TEST(FurgenTrees, GroupsAndFaceCountsAtEverySize) {
  const Rgb maple2{176, 74, 52}, olive2{146, 158, 132}, cherry2{244, 208, 214}, cherry3{226, 172, 186},
      camphor3{104, 132, 74}, bloom{226, 150, 168};
  struct Want {
    const char* name;
    TreeGen gen;
    std::vector<test::GroupWant> groups;
  };
  const Want trees[] = {
      {"maple", tree_maple, {{C_BARK, "wood_dark", 38}, {C_LEAF_RED, "leaf", 126}, {maple2, "leaf", 105}}},
      {"olive",
       tree_olive,
       {{C_BARK_GRAY, "wood_dark", 40}, {C_LEAF_SAGE, "leaf", 126}, {olive2, "leaf", 126}}},
      {"cherry",
       tree_cherry,
       {{C_BARK, "wood_dark", 52},
        {C_PETAL_PINK, "leaf", 105},
        {cherry2, "leaf", 105},
        {cherry3, "leaf", 84}}},
      {"camphor",
       tree_camphor,
       {{C_BARK_GRAY, "wood_dark", 49},
        {C_LEAF_MID, "leaf", 126},
        {C_LEAF_DEEP, "leaf", 105},
        {camphor3, "leaf", 105}}},
      {"pine", tree_pine_sculpt, {{C_BARK_GRAY, "wood_dark", 33}, {C_LEAF_DEEP, "leaf", 480}}},
      {"podocarpus", tree_podocarpus, {{C_BARK, "wood_dark", 8}, {C_LEAF_DEEP, "leaf", 777}}},
      {"crape myrtle",
       tree_crape_myrtle,
       {{C_BARK_GRAY, "wood_dark", 75}, {C_LEAF_PURPLE, "leaf", 105}, {bloom, "leaf", 360}}},
  };
  for (const Want& t : trees) {
    SCOPED_TRACE(t.name);
    for (const auto& [w, l, h] :
         {std::array{2200.0, 2200.0, 2600.0}, std::array{700.0, 3100.0, 900.0}, std::array{0.0, 0.0, 0.0}}) {
      const Groups g = t.gen(w, l, h);
      test::expect_groups(g, t.groups);
      // A fresh stream per call: the same tree every time.
      EXPECT_TRUE(same_groups(g, t.gen(w, l, h)));
    }
    // Only the smaller plan side counts, and sizes scale every vertex exactly.
    EXPECT_TRUE(same_groups(t.gen(3000, 1000, 2600), t.gen(1000, 1000, 2600)));
    const Groups one = t.gen(1100, 1300, 2600), two = t.gen(2200, 2600, 5200);
    for (std::size_t g = 0; g < one.size(); ++g)
      for (std::size_t f = 0; f < one[g].faces.size(); ++f)
        for (std::size_t p = 0; p < one[g].faces[f].size(); ++p)
          for (int k = 0; k < 3; ++k) ASSERT_EQ(two[g].faces[f][p][k], 2.0 * one[g].faces[f][p][k]);
  }
}

// Centre, horizontal radius of an ellipsoid of 3 rings from its pole triangles.
struct Blob {
  Pt3 c;
  double r;
};
Blob blob(const Faces& faces, std::size_t first, double rz) {
  const Pt3 top = faces[first][0], bot = faces[first + 1][0];
  const Pt3 c{top[0], top[1], (top[2] + bot[2]) / 2.0};
  return {c, (top[2] - c[2]) / rz};
}

TEST(FurgenTrees, MapleAtItsCatalogueSize) {
  const Groups g = tree_maple(2200, 2200, 2600);
  const Faces& bark = g[0].faces;
  // Trunk: two bands of 8 quads, then the top cap leaning toward +x.
  expect_pt(centre(bark[16]), {44.0, 0.0, 1144.0}, 1e-9);
  // First limb: its foot on the axis at 0.36 h, its top 0.3 R out at 20 degrees.
  Pt3 foot{0, 0, 0};
  for (std::size_t f = 17; f < 23; ++f)
    for (int k = 0; k < 3; ++k) foot[k] += bark[f][0][k] / 6.0;
  expect_pt(foot, {0.0, 0.0, 936.0}, 1e-9);
  const double a = 20.0 * (std::numbers::pi / 180.0);
  expect_pt(centre(bark[23]), {330.0 * std::cos(a), 330.0 * std::sin(a), 1612.0}, 1e-9);
  expect_pt(centre(bark[23]), {310.10, 112.87, 1612.0}, 0.01);
  // First crown cluster: red, at 5.657 rad around the axis.
  const Blob b = blob(g[1].faces, 0, 0.62);
  expect_pt(b.c, {264.717, -191.559, 1914.428}, 5e-4);
  EXPECT_NEAR(b.r, 288.480, 5e-4);
  EXPECT_NEAR(std::atan2(b.c[1], b.c[0]) + 2.0 * std::numbers::pi, 5.657, 5e-4);
  // The camphor's trunk stands straight on the axis.
  const Faces camphor = tree_camphor(3400, 3400, 4200)[0].faces;
  expect_pt(centre(camphor[27]), {0.0, 0.0, 4200 * 0.42}, 1e-9);
}

TEST(FurgenTrees, PinesAndCrapeMyrtleWorkedValues) {
  const Groups pine = tree_pine_sculpt(1000, 1000, 1000);
  const Faces& trunk = pine[0].faces;
  const Face q = trunk[0];
  ASSERT_EQ(q.size(), 4u);
  expect_rel(q[0], {45, 0, 0});
  expect_rel(q[1], {31.81980515339464, 31.819805153394636, 0});
  expect_rel(q[2], {37.83604794275854, 31.586047942758537, 180});
  expect_rel(q[3], {49.625, 3.125, 180});
  expect_pt(centre(trunk[32]), {150, 50, 720}, 1e-9);
  EXPECT_NEAR(trunk[32][0][0] - 150.0, 26.0, 1e-9);
  const Blob pad = blob(pine[1].faces, 0, 0.42);
  expect_pt(pad.c, {186.74, 10.58, 440}, 0.005);
  EXPECT_NEAR(pad.r, 130, 1e-9);
  EXPECT_NEAR(pine[1].faces[0][0][2], 494.6, 1e-9);
  EXPECT_NEAR(pine[1].faces[1][0][2], 385.4, 1e-9);
  EXPECT_NEAR(test::bbox(pine).z1, 954.6, 1e-9);

  // The podocarpus's crown pad tops out above its nominal height.
  const Groups podo = tree_podocarpus(1000, 1000, 1000);
  expect_pt(podo[1].faces[36 * 21][0], {0, 0, 1074}, 1e-9);

  const Groups cm = tree_crape_myrtle(1000, 1000, 1000);
  const double a = -0.21666250609171694;
  const double cx = 500 * 0.16 * std::cos(a), cy = 500 * 0.16 * std::sin(a);
  expect_rel(cx, 78.12962822607088);
  expect_rel(cy, -17.197708953693486);
  // First stem's top ring sits 2.4 (cx, cy) out at `top`.
  expect_rel(centre(cm[0].faces[14]), {cx * 2.4, cy * 2.4, 885.9330445741923});
  expect_rel(cm[1].faces[0][0], {265.64073596864097, -58.47221044255785, 876.5888442180999});
  const Blob leaf = blob(cm[1].faces, 0, 0.66);
  expect_rel(leaf.r, 146.92085604971314);
  const Blob flower = blob(cm[2].faces, 0, 0.72);
  expect_rel(flower.c, {364.95302484556834, -117.36413209784662, 936.4143585015718});
  EXPECT_NEAR(flower.r, 80, 1e-9);
}

}  // namespace
}  // namespace orvu::furgen
