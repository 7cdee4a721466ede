// The four TV consoles: groups and face counts, the parts at the default
// sizes, and the clamps and counts that follow the width.

#include "contract.h"
#include "furgen/catalogue.h"
#include "furgen/tv_bath.h"
#include "furgen/tv_consoles.h"

#include <gtest/gtest.h>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;
using test::expect_box;

// Face lists are flat, so box k starts at face 6 * k only while every part before it has six
// faces; parts after a rounded or turned one need bbox with an explicit offset.
Box3 box_at(const Faces& f, std::size_t k) { return bbox(f, 6 * k, 6); }

// The 24 white faces are the body followed by three door fronts, which is why the doors are read
// as boxes 1 to 3.
TEST(FurgenTvConsoles, FloatAndMarble) {
  const Groups fl = tv_console_float();
  test::expect_groups(fl, {{C_TVC_WHITE, "plastic", 24},
                           {C_STONE, "ceramic", 6},
                           {C_DARK, "plastic", 6},
                           {C_LED_STRIP, "led", 6}});
  expect_box(box_at(fl[0].faces, 0), {-1000, -200, 0, 1000, 180, 390}, 1e-9);
  expect_box(box_at(fl[1].faces, 0), {-1014, -210, 390, 1014, 216, 420}, 1e-9);
  // The thirds are rounded to three decimals, so the check below leaves out the 1e-9 used for
  // exact sizes. Each door is 649.333 wide with a gap of 8 to the next.
  const double doors[3][2] = {{-986, -336.667}, {-328.667, 320.667}, {328.667, 978}};
  for (std::size_t i = 0; i < 3; ++i)
    expect_box(box_at(fl[0].faces, 1 + i), {doors[i][0], 194, 20, doors[i][1], 216, 372});
  expect_box(box_at(fl[2].faces, 0), {-990, 215, 384, 990, 217, 388}, 1e-9);
  expect_box(box_at(fl[3].faces, 0), {-940, 184, 0, 940, 198, 12}, 1e-9);

  const Groups mb = tv_console_marble();
  test::expect_groups(mb, {{C_TVC_WOOD, "wood_dark", 66},
                           {C_TVC_MARBLE, "ceramic", 6},
                           {C_BRASS, "metal_brass", 82},
                           {C_GLASS, "glass", 12},
                           {C_LED_STRIP, "led", 12}});
  const Faces& body = mb[0].faces;
  // The drawer zone is 0.44 of the width: 2000 gives 880, so the fronts run to 440 less 6, which
  // is 434 on each side.
  expect_box(box_at(body, 5), {-434, 200, 167, 434, 228, 265}, 1e-9);
  expect_box(box_at(body, 6), {-434, 200, 275, 434, 228, 373}, 1e-9);
  EXPECT_NEAR((box_at(body, 7).z0 + box_at(body, 7).z1) / 2, 230, 1e-9);
  EXPECT_NEAR((box_at(body, 8).z0 + box_at(body, 8).z1) / 2, 310, 1e-9);
  // A glass door starts 8 in from the end and is (2000 - 880) / 2 - 12 = 548 wide, so it ends at
  // -992 + 548 = -444.
  expect_box(box_at(mb[3].faces, 0), {-992, 194, 150, -444, 204, 390}, 1e-9);
  expect_box(box_at(mb[3].faces, 1), {444, 194, 150, 992, 204, 390}, 1e-9);
  const Faces& metal = mb[2].faces;
  for (std::size_t i = 0; i < 2; ++i) {
    // The two 14-face pulls follow one six-face box. Their centres, 216 and 324, are the
    // mid-heights of the drawer fronts checked above.
    const Box3 pull = bbox(metal, 6 + 14 * i, 14);
    EXPECT_NEAR(pull.x0, -350, 1e-9);
    EXPECT_NEAR(pull.x1, 350, 1e-9);
    EXPECT_NEAR((pull.z0 + pull.z1) / 2, i == 0 ? 216 : 324, 1e-9);
    EXPECT_NEAR((pull.y0 + pull.y1) / 2, 239, 1e-9);
  }
  expect_box(box_at(mb[4].faces, 0), {-980, 184, 376, -456, 192, 386}, 1e-9);
  // Offset 58 is the first box, the two pulls and four more boxes: 6 + 28 + 24.
  const Box3 leg = bbox(metal, 58, 6);
  EXPECT_NEAR((leg.x0 + leg.x1) / 2, -890, 1e-9);
  EXPECT_NEAR((leg.y0 + leg.y1) / 2, -130, 1e-9);
  // Wider than 900 / 0.44 the drawer zone stays 900 and the doors grow.
  const Groups wide = tv_console_marble(3000, 420, 450);
  // 0.44 * 3000 would be 1320, so the limit of 900 applies and the front ends at 450 - 6.
  EXPECT_NEAR(box_at(wide[0].faces, 5).x0, -444, 1e-9);
  EXPECT_NEAR(box_at(wide[3].faces, 0).x1, -1500 + 8 + (3000 - 900) / 2.0 - 12, 1e-9);
  // Narrow: the door width is held at 220.
  EXPECT_NEAR(box_at(tv_console_marble(700, 420, 450)[3].faces, 0).x1, -350 + 8 + 220, 1e-9);
}

TEST(FurgenTvConsoles, CreamAndGrille) {
  const Groups cr = tv_console_cream();
  test::expect_groups(
      cr, {{C_TVC_CREAM, "wood_light", 50}, {C_KIT_TOP_WOOD, "ceramic", 22}, {C_BRASS, "metal_brass", 76}});
  // The rounded body takes 22 faces and each door 14, so the doors start at faces 22 and 36.
  expect_box(bbox(cr[0].faces, 0, 22), {-900, -210, 90, 900, 194, 390}, 1e-9);
  expect_box(bbox(cr[1].faces), {-912, -218, 390, 912, 224, 430}, 1e-9);
  expect_box(bbox(cr[0].faces, 22, 14), {-882, 202, 114, -8, 224, 370}, 1e-9);
  expect_box(bbox(cr[0].faces, 36, 14), {8, 202, 114, 882, 224, 370}, 1e-9);
  expect_box(box_at(cr[2].faces, 0), {-56, 224, 210, -36, 244, 276}, 1e-9);
  expect_box(box_at(cr[2].faces, 1), {36, 224, 210, 56, 244, 276}, 1e-9);
  const double legs[4][2] = {{-810, -140}, {-810, 140}, {810, -140}, {810, 140}};
  for (std::size_t k = 0; k < 4; ++k) {
    // Two six-face handles come first, then four legs of 16 faces each.
    const Box3 b = bbox(cr[2].faces, 12 + 16 * k, 16);
    EXPECT_NEAR((b.x0 + b.x1) / 2, legs[k][0], 1e-9);
    // Together with the centre check this fixes the leg's largest radius at 22.
    EXPECT_NEAR(b.x1 - 22, legs[k][0], 1e-9);
    EXPECT_NEAR(b.z1, 96, 1e-9);
  }
  // The doors' corner radius is clamped to half their 22 thickness.
  const Face door_top = cr[0].faces[22];
  // The door's right edge is at -8, and a radius of 22 / 2 = 11 puts the first corner at -19.
  EXPECT_NEAR(door_top[0][0], -8 - 11, 1e-9);
  // Under 52 wide the bounds swap and still come lower first.
  const Box3 tiny = bbox(tv_console_cream(40, 420, 430)[0].faces, 22, 14);
  EXPECT_LE(tiny.x0, tiny.x1);

  const Groups gr = tv_console_grille();
  test::expect_groups(gr, {{C_TVC_DARK, "wood_dark", 6},
                           {C_TVC_STONE_D, "ceramic", 6},
                           {C_TVC_SLAT, "metal_dark", 96},
                           {C_LED_STRIP, "led", 6},
                           {C_FRAME, "metal_dark", 24}});
  // The slats share 1800 - 80 = 1720 between 16, a step of 107.5, and each is 0.55 of the step
  // wide, or 59.125.
  expect_box(box_at(gr[2].faces, 0), {-860, 196, 140, -800.875, 214, 364}, 1e-9);
  expect_box(box_at(gr[2].faces, 15), {752.5, 196, 140, 811.625, 214, 364}, 1e-9);
  expect_box(box_at(gr[3].faces, 0), {-850, 186, 112, 850, 200, 124}, 1e-9);
  expect_box(box_at(gr[4].faces, 0), {-832, -152, 0, -808, -128, 110}, 1e-9);
  expect_box(box_at(gr[4].faces, 3), {808, 128, 0, 832, 152, 110}, 1e-9);
  // The counts fit the width divided by 110 and cut to a whole number, with at least eight: 989.9
  // still gives 8, 1000 gives 9, and 100 is held at 8.
  for (const auto& [w, n] : {std::pair{980.0, 8u}, std::pair{989.9, 8u}, std::pair{1000.0, 9u},
                             std::pair{1200.0, 10u}, std::pair{2400.0, 21u}, std::pair{100.0, 8u}})
    EXPECT_EQ(tv_console_grille(w, 400, 430)[2].faces.size(), 6u * n) << w;
  // The 14 mm floor of the slat width.
  const Box3 thin = box_at(tv_console_grille(200, 400, 430)[2].faces, 0);
  // At 200 wide the step is 120 / 8 = 15, and 0.55 of that is 8.25, so the floor takes over.
  EXPECT_NEAR(thin.x1 - thin.x0, 14, 1e-9);
}

}  // namespace
}  // namespace orvu::furgen
