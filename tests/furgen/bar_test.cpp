// The bar counter, bottles and glasses, the wine cabinet, the wine rack and
// the bar cabinet.

#include "contract.h"
#include "furgen/bar.h"

#include <gtest/gtest.h>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;
using test::expect_box;
using test::expect_groups;

// The centre of a piece's extent along x, z and its y range: for bars whose
// polygon has no corner straight up, the z extent is not the radius.
void expect_bar(const Faces& f, std::size_t first, std::size_t count, double cx, double cz, double y0, double y1) {
  // The face range is part of the expectation: first and count find a piece by its position in the
  // group, so adding or reordering pieces in a generator breaks these checks even when the shape
  // is right.
  const Box3 b = bbox(f, first, count);
  EXPECT_NEAR((b.x0 + b.x1) / 2, cx, 1e-9);
  EXPECT_NEAR((b.z0 + b.z1) / 2, cz, 1e-9);
  EXPECT_NEAR(b.y0, y0, 1e-9);
  EXPECT_NEAR(b.y1, y1, 1e-9);
}

// Two rows of four bottles, red, green, red, green, in groups 3 (red) and 4
// (green), the lower row first.
void expect_bottle_rows(const Groups& g, const double (&xs)[4], double z_lo, double z_hi, double y0, double y1) {
  for (int i = 0; i < 4; ++i) {
    // Each group gets two 46-face bottles per row, so i / 2 picks the bottle within the row and
    // the upper row starts 92 faces later. For i = 3 that is group 4, faces 46 to 91 in the lower
    // row and 138 to 183 in the upper, the last of its 184.
    const Faces& f = g[3 + std::size_t(i % 2)].faces;
    const std::size_t first = std::size_t(i / 2) * 46;
    expect_bar(f, first, 46, xs[i], z_lo, y0, y1);
    expect_bar(f, first + 92, 46, xs[i], z_hi, y0, y1);
  }
}

TEST(FurgenWine, BottleAndGlass) {
  const auto [col, faces] = _wine_bottle(0, 500, -200, 200, C_BOTTLE);
  EXPECT_EQ(col, C_BOTTLE);
  ASSERT_EQ(faces.size(), 46u);
  // The bottle lies along y: a body of radius 40, a neck of 16 and a cap of 22. The cap starts 6
  // before the neck ends, so the two overlap, and it stops at 170, short of the 200 passed in.
  expect_box(bbox(faces, 0, 18), {-40, -200, 460, 40, 104, 540});
  expect_box(bbox(faces, 18, 14), {-16, 104, 500 - 16, 16, 166, 500 + 16});
  expect_box(bbox(faces, 32, 14), {-22, 160, 500 - 22, 22, 170, 500 + 22});
  // The colour is only handed back beside the faces and must not change the geometry.
  EXPECT_EQ(_wine_bottle(0, 500, -200, 200, C_BOTTLE_RED).second, faces);

  const Faces g = _glass_hung(0, 0, 1000);
  ASSERT_EQ(g.size(), 46u);
  // The third argument is the height the glass hangs from: it reaches 196 down, from 1000 to 804.
  expect_box(bbox(g), {-32, -32, 804, 32, 32, 1000});
  struct Part {
    std::size_t first, count;
    double r, z0, z1;
  };
  for (const double r : {32.0, 20.0}) {
    const Faces h = _glass_hung(0, 0, 1000, r);
    // Pieces run from the top down: foot, stem, bowl. Widths scale with r (for 20, a foot of 19
    // and a stem of 3.2) while heights stay fixed. Only x is compared, because a polygon of 14 or
    // 10 corners starting on the x axis has none straight along y.
    for (const Part& p : {Part{0, 16, 0.95 * r, 990, 1000}, Part{16, 12, 0.16 * r, 900, 990}, Part{28, 18, r, 804, 900}}) {
      const Box3 b = bbox(h, p.first, p.count);
      EXPECT_NEAR(b.x1, p.r, 1e-9);
      EXPECT_NEAR(b.x0, -p.r, 1e-9);
      EXPECT_EQ(b.z0, p.z0);
      EXPECT_EQ(b.z1, p.z1);
    }
  }
}

TEST(FurgenBar, BarCounter) {
  const Groups g = bar_counter();
  expect_groups(g, {{C_OAK, "wood_light", 24}, {C_FRAME, "metal_dark", 40}, {C_DARK, "wood_dark", 6}});
  expect_box(bbox(g[0].faces, 0, 6), {-700, -250, 1008, 700, 250, 1050});
  expect_box(bbox(g[1].faces, 0, 6), {-700, -250, 988, 700, 250, 1008});
  expect_box(bbox(g[0].faces, 6, 6), {-666, -232, 70, 666, 232, 988});
  expect_box(bbox(g[2].faces), {-606, 230, 130, 606, 244, 948});
  expect_box(bbox(g[0].faces, 12, 6), {-670, -240, 70, -640, 250, 988});
  expect_box(bbox(g[0].faces, 18, 6), {640, -240, 70, 670, 250, 988});
  expect_box(bbox(g[1].faces, 6, 6), {-632, -210, 0, 632, 210, 70});
  const Box3 rail = bbox(g[1].faces, 12, 16);
  EXPECT_EQ(rail.x0, -576);
  EXPECT_EQ(rail.x1, 576);
  expect_bar(g[1].faces, 12, 16, 0, 250, 275, 305);
  // Each bracket starts at y 230, behind the dark panel's front at 244, and ends at 292, inside
  // the rail's 275 to 305, so it touches both.
  expect_box(bbox(g[1].faces, 28, 6), {-562, 230, 236, -538, 292, 264});
  expect_box(bbox(g[1].faces, 34, 6), {538, 230, 236, 562, 292, 264});
  const Box3 all = bbox(g);
  // The rail, not the top, is the foremost part: it reaches 55 past the top's front edge at 250.
  EXPECT_EQ(all.y1, 250 + 55);
  EXPECT_EQ(all.x0, -all.x1);
}

TEST(FurgenWine, WineCabinet) {
  const Groups g = wine_cabinet();
  expect_groups(g, {{C_WALNUT, "wood_dark", 102},
                    {C_GLASS, "glass", 196},
                    {C_BRASS, "metal_brass", 56},
                    {C_BOTTLE_RED, "glass", 184},
                    {C_BOTTLE, "glass", 184}});
  expect_box(bbox(g[0].faces, 36, 6), {-366, 203, 78, 0, 225, 504});
  expect_box(bbox(g[0].faces, 42, 6), {0, 203, 78, 366, 225, 504});
  expect_bar(g[2].faces, 0, 14, -320, 295, 239 - 8, 239 + 8);
  expect_bottle_rows(g, {-248, -84, 84, 248}, 627.1, 882.1, -195, 185);
  const double gx[4] = {-264, -88, 88, 264};
  for (int i = 0; i < 4; ++i) {
    // The four glasses come first in the glass group, which is why the door panes start at face 4
    // * 46 = 184.
    const Box3 b = bbox(g[1].faces, 46 * std::size_t(i), 46);
    EXPECT_NEAR((b.x0 + b.x1) / 2, gx[i], 1e-9);
    EXPECT_NEAR((b.y0 + b.y1) / 2, -95, 1e-9);
    EXPECT_EQ(b.z0, 860);
    EXPECT_EQ(b.z1, 1056);
  }
  expect_box(bbox(g[0].faces, 66, 18), {-366, 203, 1030, 0, 225, 1776});
  expect_box(bbox(g[0].faces, 84, 18), {0, 203, 1030, 366, 225, 1776});
  expect_box(bbox(g[1].faces, 184, 6), {-330, 210, 1066, 0, 222, 1740});
  expect_bar(g[2].faces, 28, 14, -40, 1403, 205, 225);
  expect_bar(g[2].faces, 42, 14, 40, 1403, 205, 225);

  // Only the glass-door section follows the height.
  const Groups t = wine_cabinet(800, 450, 2200);
  expect_box(bbox(t[0].faces, 12, 6), {-376, -225, 2176, 376, 225, 2200});
  expect_box(bbox(t[0].faces, 66, 18), {-366, 203, 1030, 0, 225, 2176});
  // Compared exactly, face by face: the lower part must not depend on the height at all, not even
  // by rounding.
  for (std::size_t i = 36; i < 66; ++i) EXPECT_EQ(t[0].faces[i], g[0].faces[i]) << i;
  EXPECT_EQ(t[1].faces[0], g[1].faces[0]);
}

TEST(FurgenWine, WineRack) {
  const Groups g = wine_rack();
  expect_groups(g, {{C_OAK, "wood_light", 54},
                    {C_FRAME, "metal_dark", 30},
                    {C_BOTTLE, "glass", 276},
                    {C_BOTTLE_RED, "glass", 184}});
  expect_box(bbox(g[0].faces, 24, 6), {-280, -132, 81, 280, 132, 137});
  for (int i = 0; i < 5; ++i) {
    const double zf = 90 + 196 * i;
    expect_box(bbox(g[1].faces, 6 * std::size_t(i), 6), {-280, 128, zf, 280, 138, zf + 30});
    // Tiers alternate starting with green, the reverse of the cabinets, so green fills three tiers
    // (276 faces) and red two (184). Tier 3 is group 3 from face 92, with zf = 678.
    const Faces& f = g[2 + i % 2].faces;
    const std::size_t first = std::size_t(i / 2) * 92;
    expect_bar(f, first, 46, -150, zf + 44, -124, 114);
    expect_bar(f, first + 46, 46, 150, zf + 44, -124, 114);
  }
}

TEST(FurgenBar, BarCabinet) {
  const Groups g = bar_cabinet();
  expect_groups(g, {{C_WALNUT, "wood_dark", 60},
                    {C_STONE, "ceramic", 6},
                    {C_FRAME, "metal_dark", 56},
                    {C_BOTTLE_RED, "glass", 184},
                    {C_BOTTLE, "glass", 184}});
  expect_box(bbox(g[1].faces), {-600, -275, 1010, 600, 275, 1050});
  expect_box(bbox(g[0].faces, 30, 6), {-574, 255, 80, -12, 275, 504});
  expect_box(bbox(g[0].faces, 36, 6), {12, 255, 80, 574, 275, 504});
  expect_box(bbox(g[0].faces, 48, 6), {-574, -235, 520, 574, 259, 538});
  expect_box(bbox(g[0].faces, 54, 6), {-574, -235, 756, 574, 259, 774});
  expect_box(bbox(g[2].faces, 0, 14), {-548, 279, 287, -508, 295, 303});
  expect_box(bbox(g[2].faces, 14, 14), {508, 279, 287, 548, 295, 303});
  const Box3 rail = bbox(g[2].faces, 28, 16);
  EXPECT_EQ(rail.x0, -494);
  EXPECT_EQ(rail.x1, 494);
  expect_bar(g[2].faces, 28, 16, 0, 250, 300, 330);
  expect_box(bbox(g[2].faces, 44, 6), {-462, 259, 236, -438, 317, 264});
  expect_box(bbox(g[2].faces, 50, 6), {438, 259, 236, 462, 317, 264});
  expect_bottle_rows(g, {-360, -120, 120, 360}, 627.8, 872.8, -205, 225);
  // Taller: the doors, base board and rail stay; the top, shelf and bottles move.
  const Groups t = bar_cabinet(1200, 550, 1250);
  expect_box(bbox(t[1].faces), {-600, -275, 1210, 600, 275, 1250});
  // The shelf's upper side stays midway between the base board's at 538 and the underside of the
  // top: (538 + 1210) / 2 = 874, against 774 before.
  expect_box(bbox(t[0].faces, 54, 6), {-574, -235, 856, 574, 259, 874});
  // The lower bay grows by 100 and its bottles rise 44, from 627.8 to 671.8. The upper row rises
  // 144: the shelf's 100 plus the same 44.
  expect_bar(t[3].faces, 0, 46, -360, 671.8, -205, 225);
  expect_bar(t[3].faces, 92, 46, -360, 1016.8, -205, 225);
  EXPECT_EQ(t[0].faces[30], g[0].faces[30]);
  EXPECT_EQ(t[0].faces[48], g[0].faces[48]);
  EXPECT_EQ(t[2].faces, g[2].faces);
}

}  // namespace
}  // namespace orvu::furgen
