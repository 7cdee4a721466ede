// The lamp-post part kit and the twelve posts: face orders and counts,
// worked sizes at the catalogue sizes, and the mirrored head of the dual lamp.

#include "contract.h"
#include "dining_checks.h"
#include "fittings_checks.h"
#include "furgen/lamps.h"
#include "furgen/plants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;
using test::centre;
using test::expect_box;
using test::expect_pt;
using test::faces_of;

constexpr double PI = std::numbers::pi;

// A closed cone or cylinder of n sides has n + 2 faces, which is where the counts in these tests
// come from: 18 for 16 sides, 14 for 12 and 10 for 8.
TEST(FurgenLampParts, PlinthsPoleAndCap) {
  const Faces round = _post_plinth_round(190.0, 180.0);
  ASSERT_EQ(round.size(), 36u);
  // The expected faces are computed with the same products in the same order as the plinth's
  // proportions, so an exact comparison holds without a tolerance. The foot's height is 0.16 of
  // the radius and doesn't depend on h.
  EXPECT_EQ(round, [] {
    Faces f = cone(0, 0, 190.0, 190.0 * 0.94, 0, 190.0 * 0.16, 16);
    extend(f, cone(0, 0, 190.0 * 0.88, 190.0 * 0.46, 190.0 * 0.16, 180.0, 16));
    return f;
  }());
  expect_box(bbox(round, 0, 18), {-190, -190, 0, 190, 190, 30.4}, 1e-9);
  // A low plinth keeps its foot; the body then runs downwards.
  const Faces low = _post_plinth_round(100.0, 10.0);
  EXPECT_DOUBLE_EQ(bbox(low, 0, 18).z1, 16.0);
  EXPECT_DOUBLE_EQ(low[18][0][2], 10.0);  // the body's top cap at h

  const Faces sq = _post_plinth_square(309.6, 168.0);
  ASSERT_EQ(sq.size(), 12u);
  // The square foot's height follows the width: 0.12 * 309.6 = 37.152. The body above it is 0.88
  // as wide and ends at h.
  expect_box(bbox(sq, 0, 6), {-154.8, -154.8, 0, 154.8, 154.8, 37.152}, 1e-9);
  expect_box(bbox(sq, 6, 6), {-136.224, -136.224, 37.152, 136.224, 136.224, 168}, 1e-9);

  EXPECT_EQ(_post_pole(0, 100, 10, 5), cone(0, 0, 10, 5, 0, 100, 12));
  // Each ring is given as its centre height, radius and full height, so {40, 9, 4} becomes a
  // cylinder from 38 to 42. Rings are appended after the pole in the order given and use its
  // number of sides.
  const Faces ringed = _post_pole(0, 100, 10, 5, 8, {{40, 9, 4}, {60, 8, 2}});
  ASSERT_EQ(ringed.size(), 10u + 10 + 10);
  EXPECT_EQ(Faces(ringed.begin() + 10, ringed.begin() + 20), cylinder(0, 0, 9, 38, 42, 8));

  EXPECT_EQ(_post_cap(100, 50, 20), cone(0, 0, 50, 6, 100, 120, 12));
  // A ball radius of zero or less adds no ball, leaving just the 14 faces of the cone.
  EXPECT_EQ(_post_cap(100, 50, 20, -1.0).size(), 14u);
  const Faces crowned = _post_cap(100, 50, 20, 10);
  ASSERT_EQ(crowned.size(), 14u + 30);
  // The ball's centre lies 0.8 of its radius above the cap's top, 120 + 8 = 128, so it sinks a
  // little into the cone and leaves no gap.
  EXPECT_EQ(Faces(crowned.begin() + 14, crowned.end()), sphere(0, 0, 128, 10, 10, 3));
  // Four sides: the pyramid's corners on the axes.
  const Faces pyr = _post_cap(0, 10, 5, 0, 4);
  expect_pt(pyr[2][0], {10, 0, 0}, 1e-12);
}

TEST(FurgenLampParts, LanternShadeAndGlass) {
  // By default six sides are used, with end rings at 0.55 of the radius (22 of 40) and the full
  // radius at mid height. That gives two bands of six quads, then the bottom and top rims as
  // hexagons.
  const Faces l = _lantern_shell(0, 100, 40);
  ASSERT_EQ(l.size(), 14u);
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(l[i].size(), 4u);
  EXPECT_EQ(l[12].size(), 6u);
  EXPECT_EQ(l[13].size(), 6u);
  // First vertex of each ring at 30 degrees; the lower band, then the upper band.
  const double c = std::cos(PI / 6), s = std::sin(PI / 6);
  expect_pt(l[0][0], {22 * c, 22 * s, 0}, 1e-12);
  expect_pt(l[0][3], {40 * c, 40 * s, 50}, 1e-12);
  expect_pt(l[1][3], {22 * c, 22 * s, 100}, 1e-12);
  EXPECT_EQ(l[13][0], l[1][3]);
  EXPECT_EQ(l[12].back(), l[0][0]);  // the bottom rim reversed
  // The Newell normal's sign shows which way a rim faces: the bottom one down and the top one up,
  // both out of the shell.
  EXPECT_LT(test::newell(l[12])[2], 0);
  EXPECT_GT(test::newell(l[13])[2], 0);
  // bulge equal to rb: a straight prism.
  const Box3 straight = bbox(_lantern_shell(0, 100, 40, 0.55, 6, 0.55));
  EXPECT_NEAR(straight.x1, 22 * c, 1e-12);
  EXPECT_EQ(_lantern_shell(0, 100, 40, 0.52, 16).size(), 34u);
  // Zero sides give no faces at all, not even the rims. One side still gives a quad in each band
  // and two rims.
  EXPECT_TRUE(_lantern_shell(0, 100, 40, 0.5, 0).empty());
  EXPECT_EQ(_lantern_shell(0, 100, 40, 0.5, 1).size(), 4u);

  // The shade widens downwards from 0.18 of its radius at the top (z 200) to the full radius 50 mm
  // lower. It is open below, so twelve sides and a top cap make 13 faces.
  const Faces sh = _shade(0, 200, 100, 50);
  ASSERT_EQ(sh.size(), 13u);  // no rim face
  EXPECT_EQ(sh[12].size(), 12u);
  expect_pt(sh[0][0], {100, 0, 150}, 1e-12);
  expect_pt(sh[0][3], {18, 0, 200}, 1e-12);
  const Faces moved = _shade(300, 200, 100, 50);
  for (std::size_t i = 0; i < sh.size(); ++i)
    for (std::size_t k = 0; k < sh[i].size(); ++k) {
      // Only x is moved, so y must match exactly, while x needs a tolerance because adding 300 can
      // round.
      EXPECT_NEAR(moved[i][k][0], sh[i][k][0] + 300, 1e-9);
      EXPECT_EQ(moved[i][k][1], sh[i][k][1]);
    }
  // The glass starts at 0.92 of the shade's radius, which keeps it inside the shade, and hangs
  // 0.22 of the radius below the shade's top.
  EXPECT_EQ(_shade_glass(300, 200, 100), cone(300, 0, 92, 46, 200 - 100 * 0.22, 200, 12));
}

// One row for each post: its generator, the catalogue width, length and height, and the wanted
// groups in order.
struct PostCase {
  const char* name;
  Groups (*gen)(double, double, double);
  double w, l, h;
  std::vector<test::GroupWant> groups;
};

TEST(FurgenLampPosts, GroupsAndFaceCounts) {
  const Rgb iron = C_POST_IRON, glass = C_POST_GLASS;
  // The counts are sums of the parts. For the globe's iron that is a plinth of 36, then pole,
  // ring, neck and cap at 14 each, and a ball of 30: 122 in all.
  const PostCase cases[] = {
      {"globe", lamp_post_globe, 380, 380, 2400, {{iron, "metal_dark", 122}, {glass, "lamp_glow", 98}}},
      {"globe3", lamp_post_globe3, 560, 560, 2300, {{C_POST_ALU, "chrome", 74}, {glass, "lamp_glow", 216}}},
      {"box", lamp_post_box, 360, 360, 2400, {{iron, "metal_dark", 60}, {glass, "lamp_glow", 6}}},
      {"modern",
       lamp_post_modern,
       320,
       320,
       3200,
       {{C_POST_ALU, "alu", 56}, {C_POST_GLASS_C, "lamp_glow_c", 6}}},
      {"arm", lamp_post_arm, 1400, 360, 4200, {{iron, "metal_dark", 75}, {glass, "lamp_glow", 14}}},
      {"dual", lamp_post_dual, 2000, 380, 4500, {{iron, "metal_dark", 88}, {glass, "lamp_glow", 28}}},
      {"chinese", lamp_post_chinese, 440, 440, 2400, {{C_POST_RED, "ceramic", 68}, {glass, "lamp_glow", 14}}},
      {"lantern", lamp_post_lantern, 420, 420, 2600, {{iron, "metal_dark", 70}, {glass, "lamp_glow", 18}}},
      {"ornate", lamp_post_ornate, 480, 480, 3200, {{iron, "metal_dark", 186}, {glass, "lamp_glow", 14}}},
      {"bollard", lamp_post_bollard, 220, 220, 900, {{iron, "metal_dark", 114}, {glass, "lamp_glow", 16}}},
      {"solar",
       lamp_post_solar,
       520,
       520,
       1800,
       {{C_POST_ALU, "alu", 56}, {C_SOLAR_CELL, "solar", 6}, {C_POST_GLASS_C, "lamp_glow_c", 14}}},
      {"mushroom", lamp_post_mushroom, 480, 480, 2400, {{iron, "metal_dark", 67}, {glass, "lamp_glow", 18}}},
  };
  for (const PostCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::expect_groups(c.gen(c.w, c.l, c.h), c.groups);
    // The counts hold at other ordinary sizes too.
    test::expect_groups(c.gen(c.w * 3, c.l * 2, c.h / 2), c.groups);
  }
}

TEST(FurgenLampPosts, FirstSetAtCatalogueSizes) {
  const Groups globe = lamp_post_globe(380, 380, 2400);
  // The offsets below walk through the iron group in build order: foot, plinth body, pole, ring,
  // neck, cap and ball. A part added or moved in the generator shifts all the offsets after it.
  const Faces& gi = faces_of(globe, 0);
  expect_box(bbox(gi, 0, 18), {-190, -190, 0, 190, 190, 30.4});
  EXPECT_NEAR(bbox(gi, 18, 18).z1, 180, 1e-9);
  // The pole starts at 156, below the plinth's top at 180, so the two overlap and no gap can show
  // between them.
  expect_box(bbox(gi, 36, 14), {-49.4, -49.4, 156, 49.4, 49.4, 1920});
  expect_box(bbox(gi, 50, 14), {-41.8, -41.8, 1099.2, 41.8, 41.8, 1128.0});
  expect_box(bbox(gi, 64, 14), {-79.8, -79.8, 1920, 79.8, 79.8, 2004});
  EXPECT_NEAR(bbox(faces_of(globe, 1)).z0, 2004, 1e-9);
  EXPECT_NEAR(bbox(faces_of(globe, 1)).z1, 2330.8, 1e-9);
  EXPECT_NEAR(bbox(gi, 78, 14).z1, 2402.8, 1e-9);
  EXPECT_NEAR(bbox(gi, 92, 30).z1, 2447.26, 1e-9);            // above h
  expect_pt(faces_of(globe, 1)[0][0], {0, 0, 2330.8}, 1e-9);  // the globe's top pole

  const Groups g3 = lamp_post_globe3(560, 560, 2300);
  const Faces& glass3 = faces_of(g3, 1);
  const Pt3 centres[] = {{-190.4, 0, 1460}, {0, 0, 1575}, {190.4, 0, 1460}};
  // Each globe takes 72 faces and its first vertex is its top pole, so that vertex is the centre
  // raised by the radius of 112. The middle globe sits higher, and its top at 1575 + 112 = 1687 is
  // also the top of the whole post, well below h.
  for (int k = 0; k < 3; ++k)
    expect_pt(glass3[72 * std::size_t(k)][0], {centres[k][0], 0, centres[k][2] + 112}, 1e-9);
  EXPECT_NEAR(bbox(faces_of(g3, 0), 50, 12).x0, -190.4, 1e-9);  // the cross-arm
  EXPECT_NEAR(bbox(faces_of(g3, 0), 50, 12).y1, 15.4, 1e-9);
  EXPECT_NEAR(bbox(g3).z1, 1687, 1e-9);

  const Groups bx = lamp_post_box(360, 360, 2400);
  const Faces& frame = faces_of(bx, 0);
  expect_box(bbox(frame, 12, 6), {-49.536, -49.536, 144, 49.536, 49.536, 1776});
  expect_box(bbox(frame, 18, 6), {-154.8, -154.8, 1776, 154.8, 154.8, 1804.8});
  expect_box(bbox(frame, 24, 6), {-154.8, -154.8, 2208, 154.8, 154.8, 2236.8});
  expect_box(bbox(frame, 30, 6), {-154.8, -154.8, 1776, -136.224, 154.8, 2208});  // -x panel
  expect_box(bbox(frame, 54, 6), {-176.472, -176.472, 2236.8, 176.472, 176.472, 2308.8});
  // The glass fills the height between the lower and upper frame plates and stays inside the side
  // panels, whose inner faces are at 136.224.
  expect_box(bbox(faces_of(bx, 1)), {-133.128, -133.128, 1804.8, 133.128, 133.128, 2208});
  // The -x panel passes its larger corner first, so it winds the other way to the +x one.
  EXPECT_LT(test::orientation(Faces(frame.begin() + 30, frame.begin() + 36)), 0);
  EXPECT_GT(test::orientation(Faces(frame.begin() + 42, frame.begin() + 48)), 0);

  const Groups mod = lamp_post_modern(320, 320, 3200);
  expect_box(bbox(faces_of(mod, 0), 36, 14), {-22.4, -22.4, 128, 22.4, 22.4, 2976});
  expect_box(bbox(faces_of(mod, 0), 50, 6), {-137.6, -48, 2976, 137.6, 48, 3120});
  // The light panel hangs under the head: its top meets the head's underside at 2976, and it is
  // 0.9 of the head's size in x and y.
  expect_box(bbox(faces_of(mod, 1)), {-123.84, -41.28, 2931.2, 123.84, 41.28, 2976});

  // A narrow footprint sizes the round parts; the box post's plinth follows w alone.
  EXPECT_NEAR(bbox(faces_of(lamp_post_globe(380, 200, 2400), 0), 0, 18).x1, 100, 1e-9);
  // The plinth is 0.86 of w, so 600 gives a half width of 258; taken from the l of 360 it would
  // have been 154.8.
  EXPECT_NEAR(bbox(faces_of(lamp_post_box(600, 360, 2400), 0), 0, 6).y1, 258, 1e-9);
}

TEST(FurgenLampPosts, SecondSetAtCatalogueSizes) {
  const Groups arm = lamp_post_arm(1400, 360, 4200);
  const Faces& steel = faces_of(arm, 0);
  // The arm runs from 54 to 620.8, so it starts within the pole's radius and stops 36 mm short of
  // the head's centre at 656.8, under the hood.
  EXPECT_NEAR(bbox(steel, 50, 12).x0, 54, 1e-9);  // the arm
  EXPECT_NEAR(bbox(steel, 50, 12).x1, 620.8, 1e-9);
  EXPECT_NEAR(bbox(steel, 50, 12).y1, 43.2, 1e-9);
  expect_pt(steel[62][0], {656.8 + 162, 0, 3514.8}, 1e-9);  // the hood's rim
  EXPECT_NEAR(bbox(faces_of(arm, 1)).z1, 3538.2, 1e-9);
  EXPECT_NEAR(bbox(faces_of(arm, 1)).x1, 656.8 + 180 * 0.74 * 0.92, 1e-9);
  // The arm reaches along x by the longer side whichever argument holds it, so swapping width and
  // length gives the same post.
  EXPECT_TRUE(test::same_groups(lamp_post_arm(360, 1400, 4200), arm));
  // At 1000 x 1000 the reach bound governs: B = 210, xh = 449.6.
  EXPECT_NEAR(bbox(faces_of(lamp_post_arm(1000, 1000, 4200), 1)).x1, 449.6 + 210 * 0.74 * 0.92, 1e-9);

  const Groups dual = lamp_post_dual(2000, 380, 4500);
  const Faces& ds = faces_of(dual, 0);
  EXPECT_NEAR(bbox(ds, 50, 12).x0, -916.4, 1e-9);  // the crossbar
  EXPECT_NEAR(bbox(ds, 50, 12).x1, 916.4, 1e-9);
  EXPECT_NEAR(bbox(ds, 50, 12).y1, 41.8, 1e-9);
  // The second head is the first with x negated, with vertices in the same order. Negation is
  // exact, so no tolerance is needed. Each head has 13 iron faces, starting at 62 and 75.
  for (std::size_t i = 0; i < 13; ++i)
    for (std::size_t k = 0; k < ds[62 + i].size(); ++k) {
      const Pt3 a = ds[62 + i][k], b = ds[75 + i][k];
      EXPECT_EQ(b, (Pt3{-a[0], a[1], a[2]}));
    }
  EXPECT_NEAR(bbox(ds, 75, 13).x0, -950.6 - 190 * 0.84, 1e-9);
  // The glass follows the same rule, with 14 faces for each head.
  EXPECT_EQ(faces_of(dual, 1)[14][0],
            (Pt3{-faces_of(dual, 1)[0][0][0], faces_of(dual, 1)[0][0][1], faces_of(dual, 1)[0][0][2]}));

  const Groups wide = lamp_post_chinese(600, 440, 2400);
  const Faces& ch = faces_of(wide, 0);
  // With unequal sides the two measures come apart: the plinth follows the width (0.78 * 300 =
  // 234), while the part from face 12 follows the narrower side (0.58 * 220 = 127.6).
  EXPECT_NEAR(bbox(ch, 0, 6).x1, 234, 1e-9);
  EXPECT_NEAR(bbox(ch, 12, 6).x1, 127.6, 1e-9);
  const Groups chn = lamp_post_chinese(440, 440, 2400);
  EXPECT_NEAR(bbox(faces_of(chn, 1)).z0, 1713.6, 1e-9);
  EXPECT_NEAR(bbox(faces_of(chn, 1)).z1, 2208, 1e-9);
  EXPECT_NEAR(bbox(faces_of(chn, 0), 18, 6).z1 - bbox(faces_of(chn, 0), 18, 6).z0, 33.6, 1e-9);
  expect_pt(faces_of(chn, 0)[32][0], {204.16, 0, 2241.6}, 1e-9);  // the roof's first side, lower corner on +x

  const Groups lan = lamp_post_lantern(420, 420, 2600);
  EXPECT_NEAR(bbox(faces_of(lan, 1)).z0, 2054, 1e-9);
  EXPECT_NEAR(bbox(faces_of(lan, 1)).z1, 2325.95, 1e-9);
  EXPECT_NEAR(bbox(faces_of(lan, 0)).z1, 2346.152, 1e-9);
  // The lantern's glass height comes from the footprint, so doubling h moves the glass up but
  // leaves it 271.95 tall, the same as 2325.95 - 2054 above.
  const Box3 tall = bbox(faces_of(lamp_post_lantern(420, 420, 5200), 1));
  EXPECT_NEAR(tall.z1 - tall.z0, 271.95, 1e-9);

  const Groups orn = lamp_post_ornate(480, 480, 3200);
  const Faces& oi = faces_of(orn, 0);
  // The first bar stands at 30 degrees on a circle of 168, hence y = 168 * 0.5 = 84. Its first
  // face is the top cap, whose centre gives the bar's position directly.
  expect_pt(centre(oi[64]), {168 * std::cos(PI / 6), 84.0, 2880}, 1e-9);  // first outer bar's top cap
  // After 36 faces the inner bars begin, on a circle of 0.56 * 168 = 94.08.
  EXPECT_NEAR(std::hypot(centre(oi[64 + 36])[0], centre(oi[64 + 36])[1]), 94.08, 1e-9);
  EXPECT_NEAR(bbox(oi, 64, 72).z0, 2048, 1e-9);
  EXPECT_NEAR(bbox(oi, 64, 72).z1, 2880, 1e-9);
  EXPECT_NEAR(bbox(oi, 136, 6).z1, 2080, 1e-9);
  EXPECT_NEAR(bbox(oi, 142, 6).z0, 2880, 1e-9);
  EXPECT_NEAR(bbox(oi, 142, 6).z1, 2912, 1e-9);
  // The glass stands between the two plates: on the lower one's top at 2080 and up to the upper
  // one's underside at 2880.
  EXPECT_NEAR(bbox(faces_of(orn, 1)).z0, 2080, 1e-9);
  EXPECT_NEAR(bbox(faces_of(orn, 1)).z1, 2880, 1e-9);

  const Groups bol = lamp_post_bollard(220, 220, 900);
  EXPECT_NEAR(bbox(faces_of(bol, 0), 0, 18).x1, 110, 1e-9);
  EXPECT_NEAR(bbox(faces_of(bol, 1)).z0, 396, 1e-9);
  EXPECT_NEAR(bbox(faces_of(bol, 1)).z1, 702, 1e-9);

  const Groups sol = lamp_post_solar(520, 520, 1800);
  const Box3 panel = bbox(faces_of(sol, 1));
  EXPECT_NEAR(panel.y0, -145.6, 1e-9);
  EXPECT_NEAR(panel.y1, 145.6, 1e-9);
  // The panel rises from 1436.4 to 1530 over its length of 2 * 275.6, so the slope is 93.6 /
  // 551.2, or about 9.64 degrees.
  const double tilt = std::atan2(1530.0 - 1436.4, 2 * 275.6);
  EXPECT_NEAR(tilt * 180 / PI, 9.64, 0.01);
  // Tilting the slab pushes one edge outwards by half its thickness times the sine of the tilt,
  // about 1.1 mm here.
  EXPECT_NEAR(panel.x1, 275.6 + std::sin(tilt) * 6.5, 1e-9);  // past the footprint
  EXPECT_NEAR(bbox(faces_of(sol, 2)).z0, 1296, 1e-9);
  EXPECT_NEAR(bbox(faces_of(sol, 2)).z1, 1395, 1e-9);

  const Groups mush = lamp_post_mushroom(480, 480, 2400);
  EXPECT_NEAR(bbox(faces_of(mush, 0), 36, 14).z0, 168, 1e-9);
  EXPECT_NEAR(bbox(faces_of(mush, 0), 36, 14).z1, 1704, 1e-9);
  // The shade's rim is level with the pole's top at 1704.
  expect_pt(faces_of(mush, 0)[50][0], {235.2, 0, 1704}, 1e-9);
  EXPECT_NEAR(bbox(faces_of(mush, 0)).z1, 1944, 1e-9);
  // The glass reaches about 10 mm below the shade's rim, so its lower edge shows from the side,
  // and it ends at 1740 inside the shade.
  EXPECT_NEAR(bbox(faces_of(mush, 1)).z0, 1693.536, 1e-9);
  EXPECT_NEAR(bbox(faces_of(mush, 1)).z1, 1740, 1e-9);
}

}  // namespace
}  // namespace orvu::furgen
