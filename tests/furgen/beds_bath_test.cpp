// Beds, the smart toilet, curtains, the venetian blind and rugs, with the
// hash and pile field under the rugs.

#include "contract.h"
#include "furgen/beds_bath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace orvu::furgen {
namespace {

using test::ANY;
using test::bbox;
using test::Box3;
using test::expect_box;
using test::expect_groups;
using test::newell;

// A piece of a group: `count` faces from `first`, and its expected extents.
struct Piece {
  // Indices into the generator's output: faces are found by position, so the order in which pieces
  // are added matters as much as their shape.
  std::size_t group, first, count;
  Box3 want;
};

void expect_pieces(const Groups& g, const std::vector<Piece>& pieces) {
  for (const Piece& p : pieces) {
    SCOPED_TRACE(testing::Message() << "group " << p.group << " faces " << p.first << "+" << p.count);
    // The two ASSERTs keep a wrong index from reading past the end. They leave only this helper,
    // so the remaining pieces are skipped while the calling test goes on.
    ASSERT_LT(p.group, g.size());
    ASSERT_LE(p.first + p.count, g[p.group].faces.size());
    expect_box(bbox(g[p.group].faces, p.first, p.count), p.want);
  }
}

TEST(FurgenBeds, SingleBed) {
  const Groups g = single_bed();
  // Two neighbouring groups share colour and material but stay separate: groups are not merged by
  // look, and the indices below rely on that.
  expect_groups(g, {{C_WALNUT, "wood_dark", 12},
                    {C_BEIGE, "fabric", 20},
                    {C_BEIGE, "fabric", 42},
                    {C_WHITE, "linen", 18},
                    {C_LINEN, "linen", 46},
                    {C_RUNNER, "fabric", 6},
                    {C_BRASS, "metal_brass", 56}});
  // Three back cushions share the span from -445 to 445 with two gaps of 32: (890 - 64) / 3 =
  // 275.333.
  const double cw = 275.333333;
  expect_pieces(g, {{6, 0, 14, {-402, -902, 0, -338, -838, 160}},
                    {6, 42, 14, {338, 838, 0, 402, 902, 160}},
                    {0, 0, 6, {-460, -920, 120, 460, 950, 190}},
                    {1, 6, 14, {-500, -950, 165, 500, 980, 340}},
                    {0, 6, 6, {-500, -1000, 0, 500, -964, 1050}},
                    {2, 0, 14, {-445, -970, 360, -445 + cw, -910, 930}},
                    {2, 14, 14, {-137.667, -970, 360, 137.667, -910, 980}},
                    {2, 28, 14, {445 - cw, -970, 360, 445, -910, 930}},
                    {3, 0, 18, {-470, -930, 340, 470, 950, 580}},
                    {4, 0, 22, {-370, -880, 560, 370, -500, 740}},
                    {4, 22, 24, {-500, -30, 370, 500, 970, 635}},
                    {5, 0, 6, {-506, 410, 635, 506, 790, 659}}});
  // Different pieces set the limits: the runner the width of 506, the headboard the back and the
  // height, the upholstered base the front at 980.
  expect_box(bbox(g), {-506, -1000, 0, 506, 980, 1050});
}

TEST(FurgenBeds, DoubleBed) {
  const Groups g = double_bed();
  expect_groups(g, {{C_WALNUT, "wood_dark", 18},
                    {C_BEIGE, "fabric", 14},
                    {C_BEIGE, "fabric", 36},
                    {C_WHITE, "linen", 18},
                    {C_LINEN, "linen", 68},
                    {C_RUNNER, "fabric", 6},
                    {C_FRAME, "metal_dark", 24}});
  // Soft parts sink into what carries them: the pillows start at 570, 20 below the mattress top at
  // 590. The runner instead starts exactly at the cover's top, 650.
  expect_pieces(g, {{6, 0, 6, {-837, -937, 0, -753, -853, 170}},
                    {0, 0, 6, {-855, -910, 110, 855, 960, 170}},
                    {1, 0, 14, {-900, -945, 160, 900, 995, 340}},
                    {0, 6, 6, {-900, -1000, 0, 900, -960, 1100}},
                    {0, 12, 6, {-880, -966, 1010, 880, -862, 1100}},
                    {2, 0, 18, {-900, -966, 370, -30, -880, 1000}},
                    {2, 18, 18, {30, -966, 370, 900, -880, 1000}},
                    {3, 0, 18, {-865, -920, 340, 865, 960, 590}},
                    {4, 0, 22, {-745, -860, 570, -55, -470, 755}},
                    {4, 22, 22, {55, -860, 570, 745, -470, 755}},
                    {4, 44, 24, {-905, -100, 380, 905, 985, 650}},
                    {5, 0, 6, {-913, 365, 650, 913, 785, 676}}});
  // At 1.5 m the pillows keep their size and place, outside the mattress.
  const Groups n = double_bed(1520, 2000, 1100);
  expect_box(bbox(n[4].faces, 0, 44), {-745, -860, 570, 745, -470, 755});
  // The mattress follows the width, staying 35 inside each side: 760 - 35 = 725 here, 900 - 35 =
  // 865 at the default.
  expect_box(bbox(n[3].faces), {-725, -920, 340, 725, 960, 590});
}

TEST(FurgenBath, SmartToilet) {
  const Groups g = toilet_smart();
  expect_groups(g, {{C_CERAMIC, "ceramic", 138},
                    {C_SEAT, "ceramic", 32},
                    {C_SEAT, "ceramic", 32},
                    {C_PANEL, "plastic", 14},
                    {C_CHROME, "chrome", 46},
                    {C_LED, "led", 6}});
  // The outline starts on the +x side of an ellipse centred at y 88.2, so the first corner has the
  // full x radius and the centre's y.
  EXPECT_NEAR(g[0].faces[0][0][0], 102, 1e-9);
  EXPECT_NEAR(g[0].faces[0][0][1], 88.2, 1e-9);
  // The three bowl sections overlap by 20 in height (90 to 110 and 280 to 300). Their 28 corners
  // include one straight along y, so the full y radius shows in the extents, unlike the seat and
  // lid below.
  expect_pieces(g, {{0, 0, 30, {-102, 88.2 - 210, 0, 102, 88.2 + 210, 110}},
                    {0, 30, 30, {-142, 88.2 - 234.5, 90, 142, 88.2 + 234.5, 300}},
                    {0, 60, 30, {-172, 88.2 - 252, 280, 172, 340.2, 420}},
                    {0, 90, 6, {-172, -338, 0, 172, -170, 62}},
                    {0, 96, 18, {-188, -350, 54, 188, -170, 690}},
                    {0, 114, 18, {-194, -354, 690, 194, -166, 726}},
                    {0, 132, 6, {-158, -342, 0, 158, -110, 92}},
                    {4, 0, 6, {-118, -184, 414, -66, -150, 466}},
                    {4, 6, 6, {66, -184, 414, 118, -150, 466}},
                    {4, 12, 22, {-40, -320, 726, 40, -240, 750}},
                    {4, 34, 6, {200, -304, 400, 204, -254, 470}},
                    {4, 40, 6, {200, -228, 400, 204, -178, 470}},
                    {3, 0, 14, {186, -324, 330, 200, -200, 620}},
                    {5, 0, 6, {-110, -168, 640, 110, -160, 664}}});
  // Seat and lid have 30 corners: none straight along y, so their y extent is ry sin 84.
  const double s = std::sin(2 * std::numbers::pi * 7 / 30);
  // Steps of 12 degrees put corners at 84 and 96 but not 90, so 246 shrinks to about 244.65. The x
  // extent keeps the full 180, as 0 and 180 degrees are corners.
  expect_pieces(g, {{1, 0, 32, {-180, 88.2 - 246 * s, 416, 180, 88.2 + 246 * s, 448}},
                    {2, 0, 32, {-190, 88.2 - 252 * s, 448, 190, 88.2 + 252 * s, 472}}});
}

// The y range of the sheet's points at height z.
std::pair<double, double> y_range(const Faces& faces, double z) {
  // Heights are matched exactly, so z must be a value the sheet really stores. If no point
  // matches, the huge start values come back and the caller's checks fail instead of passing on
  // nothing.
  double lo = 1e300, hi = -1e300;
  for (const Face& f : faces)
    for (const Pt3& p : f)
      if (p[2] == z) lo = std::min(lo, p[1]), hi = std::max(hi, p[1]);
  return {lo, hi};
}

TEST(FurgenCurtains, PanelAndSheer) {
  const Groups p = curtain_panel();
  expect_groups(p, {{C_CURTAIN, "fabric", 156}});
  const Face& q = p[0].faces[0];
  // One cell of a grid 52 wide and 3 high: 900 / 52 = 17.3077 and 2600 / 3 = 866.6667. The folds
  // deepen linearly with height, by 12% at the top, so a third of the way up 85 becomes 85 * 1.04
  // = 88.4.
  const Face want = {{-450, 85, 0}, {-432.6923, 57.0682, 0}, {-432.6923, 59.3510, 866.6667}, {-450, 88.4, 866.6667}};
  for (int k = 0; k < 4; ++k)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(q[k][c], want[k][c], 1e-4) << k << " " << c;
  EXPECT_LT(newell(q)[1], 0);  // seen from -y
  const Groups s = curtain_sheer();
  expect_groups(s, {{C_SHEER, "sheer", 180}});
  struct Case {
    const Faces* faces;
    double z, lo, hi;
  };
  // The ratio of top to bottom is 1.12 on both sides of the sheet: 85 gives 95.2 and -64.1228
  // gives -71.8175.
  for (const Case& c : {Case{&p[0].faces, 0, -64.1228, 85.0}, Case{&p[0].faces, 2600, -71.8175, 95.2},
                        Case{&s[0].faces, 0, -49.7619, 55.0}, Case{&s[0].faces, 2600, -55.7333, 61.6}}) {
    const auto [lo, hi] = y_range(*c.faces, c.z);
    EXPECT_NEAR(lo, c.lo, 1e-4);
    EXPECT_NEAR(hi, c.hi, 1e-4);
  }
}

TEST(FurgenCurtains, DrapeOptions) {
  EXPECT_EQ(_drape_faces(900, 170, 2600).size(), 48u);
  // A zero for the fifth or the seventh argument yields an empty sheet, not an error.
  EXPECT_TRUE(_drape_faces(900, 170, 2600, 6.0, 0).empty());
  EXPECT_TRUE(_drape_faces(900, 170, 2600, 6.0, 10, 0.1, 0).empty());
  // Sizes below 1 mm count as 1 mm; a zero height gives a flat sheet.
  const test::Box3 b = bbox(_drape_faces(0.2, -5, 0, 6.0, 12));
  // The deepening of the folds follows the row, not z: with zero height the upper row still
  // reaches 0.5 * 1.12 = 0.56. The lower y limit is passed as its own expectation here and only
  // bounded in the next check.
  expect_box(b, {-0.5, b.y0, 0, 0.5, 0.5 * 1.12, 0}, 1e-12);
  EXPECT_GE(b.y0, -0.56);
  // No skew: a plain cosine between -hd and hd; a negative skew leaves k at 1.
  const auto [lo, hi] = y_range(_drape_faces(100, 40, 10, 2.0, 8, 0.0), 0);
  EXPECT_NEAR(lo, -20, 1e-9);
  EXPECT_NEAR(hi, 20, 1e-9);
  // At the first point the fold is 20 * (1 - 0.1) = 18. Rescaling by 0.9 as well would bring it
  // back to 20, so this value shows that none took place.
  EXPECT_NEAR(_drape_faces(100, 40, 10, 2.0, 8, -0.1)[0][0][1], 20 * 0.9, 1e-9);
}

TEST(FurgenCurtains, Blind) {
  const Groups g = curtain_blind();
  expect_groups(g, {{C_BLIND, "alu", 34 * 6}, {C_RAIL, "alu", 24}});
  // Reads a slat's end profile as (y, z) from the first of its six faces. That holds only while
  // each slat adds the face at x = 750 first.
  const auto profile = [&](std::size_t slat) {
    Outline o;
    for (const Pt3& p : g[0].faces[slat * 6]) o.push_back({p[1], p[2]});
    EXPECT_EQ(g[0].faces[slat * 6][0][0], 750);
    return o;
  };
  const Outline first = profile(0), last = profile(33);
  // The slat falls 16.9 over its width of 52 and is 1.8 thick, centred at z 51. Slats are 50
  // apart, so number 33 sits 33 * 50 = 1650 higher.
  const Outline want0 = {{-42, 58.5479}, {10, 41.6521}, {10, 43.4521}, {-42, 60.3479}};
  const Outline want33 = {{-42, 1708.5479}, {10, 1691.6521}, {10, 1693.4521}, {-42, 1710.3479}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(first[k][0], want0[k][0], 1e-4);
    EXPECT_NEAR(first[k][1], want0[k][1], 1e-4);
    EXPECT_NEAR(last[k][0], want33[k][0], 1e-4);
    EXPECT_NEAR(last[k][1], want33[k][1], 1e-4);
  }
  expect_pieces(g, {{1, 0, 6, {-750, -50, 1754, 750, 26, 1800}},
                    {1, 6, 6, {-750, -50, 0, 750, -8.2, 26}},
                    {1, 12, 6, {-750, -50, 1754, -724, 26, 1794}},
                    {1, 18, 6, {724, -50, 1754, 750, 26, 1794}}});
  // Slat count by height; the slat group stays first even when empty.
  for (const auto& [h, n] : {std::pair{121.0, 0u}, {122.0, 1u}, {172.0, 2u}, {10.0, 0u}}) {
    // The counts fit (h - 72) / 50 rounded down and held at 0 or more: 121 gives 0, 122 gives 1,
    // 172 gives 2, and 10 would be negative. The default height of 1800 gives 34.
    const Groups b = curtain_blind(1500, 100, h);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].faces.size(), n * 6) << h;
  }
  // A shallow blind: rails as deep as it is, slats 34 wide; width at least 1 mm.
  const Groups s = curtain_blind(0.2, 50, 400);
  expect_box(bbox(s[1].faces, 0, 6), {-0.5, -25, 354, 0.5, 25, 400});
  // The z limits come from the same box, so only x and y are really tested here.
  expect_box(bbox(s[0].faces, 0, 6), {-0.5, -17, bbox(s[0].faces, 0, 6).z0, 0.5, 17, bbox(s[0].faces, 0, 6).z1});
}

TEST(FurgenRugs, NapHash) {
  EXPECT_EQ(_nap(0, 0, 0.0), -1.0);
  struct Case {
    int i, j;
    double seed, want;
  };
  // Pinned values: the pile heights of the rugs come from this hash, so changing it reshapes them
  // even if the range still holds.
  for (const Case& c : {Case{0, 0, 1.0, -0.561109}, Case{1, 0, 1.0, 0.464247}, Case{0, 1, 1.0, 0.978193},
                        Case{0, 0, 5.0, -0.567597}, Case{0, 0, 7.0, -0.443221}})
    EXPECT_NEAR(_nap(c.i, c.j, c.seed), c.want, 1e-6) << c.i << " " << c.j << " " << c.seed;
  EXPECT_NE(_nap(3, 5), _nap(5, 3));
  for (int i = -20; i < 20; ++i)
    for (int j = -20; j < 20; ++j) {
      // Negative indices are covered too, and the upper bound is strict, which is what lets
      // expect_heights use a strict upper limit.
      const double v = _nap(i, j, 2.7);
      EXPECT_TRUE(v >= -1.0 && v < 1.0);
    }
}

TEST(FurgenRugs, NapFacesAndCcw) {
  EXPECT_TRUE(_nap_faces(100, 100, 0, 1, 0, 5).empty());
  EXPECT_TRUE(_nap_faces(100, 100, 0, 1, 5, 0).empty());
  for (const Face& f : _nap_faces(100, 60, 7, 0, 3, 2)) {
    for (const Pt3& p : f) EXPECT_EQ(p[2], 7);
    EXPECT_GT(newell(f)[2], 0);  // faces up
  }
  const Faces two = _nap_faces(1000.0, 500.0, 10.0, 2.0, 2, 1);
  ASSERT_EQ(two.size(), 2u);
  expect_box(bbox(two, 0, 1), {-500, -250, bbox(two, 0, 1).z0, 0, 250, bbox(two, 0, 1).z1}, 1e-12);
  expect_box(bbox(two, 1, 1), {0, -250, bbox(two, 1, 1).z0, 500, 250, bbox(two, 1, 1).z1}, 1e-12);
  // Neighbouring cells share a corner exactly. Heights belong to grid corners, not to faces,
  // otherwise the field would show cracks.
  EXPECT_EQ(two[1][0], two[0][1]);
  // The factor 0.35 + 0.65 * nap runs from -0.3 up to, but not including, 1, so the pile dips
  // slightly below its base. With base 10 and amplitude 2 the heights lie between 9.4 and 12.
  EXPECT_EQ(two[0][0][2], 10.0 + 2.0 * (0.35 + 0.65 * _nap(0, 0, 1.0)));

  EXPECT_EQ(_ccw({{0, 0}, {0, 1}, {1, 1}, {1, 0}}), (Outline{{1, 0}, {1, 1}, {0, 1}, {0, 0}}));
  // Only a clockwise outline is reversed. One that is already counter-clockwise, has no area or
  // has too few points comes back in its own order.
  for (const Outline& same : {Outline{{0, 0}, {1, 0}, {1, 1}, {0, 1}}, Outline{{0, 0}, {1, 1}, {2, 2}},
                              Outline{{3, 4}}, Outline{}})
    EXPECT_EQ(_ccw(same), same);
}

// The heights of every corner of a pile field lie in [lo, hi).
void expect_heights(const Faces& faces, std::size_t first, double lo, double hi) {
  // The first bad corner ends the helper, so a broken field gives one message instead of
  // thousands. The lower limit has a tolerance because the hash can reach -1 exactly.
  for (std::size_t i = first; i < faces.size(); ++i)
    for (const Pt3& p : faces[i]) ASSERT_TRUE(p[2] >= lo - 1e-9 && p[2] < hi) << p[2];
}

TEST(FurgenRugs, WoolShagTassel) {
  const Groups w = rug_wool();
  expect_groups(w, {{C_RUG_WOOL_B, "fabric", 18 + 24}, {C_RUG_WOOL, "fabric", 704}});
  expect_box(bbox(w[0].faces, 0, 18), {-800, -1150, 0, 800, 1150, 18});
  for (std::size_t i = 18; i < 42; ++i) {
    // The band lies 0.7 above the body's top at 18, within the height range of the pile.
    for (const Pt3& p : w[0].faces[i]) EXPECT_NEAR(p[2], 18.7, 1e-12);
    EXPECT_LT(newell(w[0].faces[i])[2], 0);  // band quads run clockwise from above
  }
  const Box3 pile = bbox(w[1].faces);
  expect_box(pile, {-744, -1094, pile.z0, 744, 1094, pile.z1});
  // Base 18 and amplitude 1.1 give these limits: 18 - 0.3 * 1.1 = 17.67 and 18 + 1.1 = 19.1.
  expect_heights(w[1].faces, 0, 17.67, 19.1);

  const Groups s = rug_shag();
  expect_groups(s, {{C_RUG_SHAG, "fabric", 18 + 1632}});
  expect_box(bbox(s[0].faces, 0, 18), {-800, -1150, 0, 800, 1150, 13.5});
  const Box3 sp = bbox(s[0].faces, 18, ANY);
  expect_box(sp, {-788, -1132.75, sp.z0, 788, 1132.75, sp.z1});
  // The same rule with the body's top at 13.5 and amplitude 16.5: 13.5 - 4.95 = 8.55 and 13.5 +
  // 16.5 = 30.
  expect_heights(s[0].faces, 18, 8.55, 30);

  const Groups t = rug_tassel();
  expect_groups(t, {{C_RUG_TASSEL, "fabric", 18 + 312}});
  // The 52 tassels are 26 per end, spaced 1600 / 26 = 61.54 apart with the first centred half a
  // step in, at -769.23. Their lengths vary, so the outer ends differ: 1200.763 against 1204.829.
  expect_pieces(t, {{0, 0, 18, {-800, -1130, 0, 800, 1130, 18}},
                    {0, 18, 6, {-792.615, -1200.763, 0, -745.846, -1130, 9.9}},
                    {0, 324, 6, {745.846, 1130, 0, 792.615, 1204.829, 9.9}}});
  // Tassels stay on the ends across the depth when the rug is wider than deep.
  const Groups wide = rug_tassel(3000, 1000, 18);
  // The number of tassels does not grow with the width; at 3000 they are spread further apart.
  EXPECT_EQ(wide[0].faces.size(), 18u + 312u);
  EXPECT_LE(bbox(wide[0].faces, 18, 6).y1, -450);
}

// Below about 0.278 mm the wool rug's inner band outline collapses to four
// points: the band pairs only as many points as the shorter outline has.
TEST(FurgenRugs, TinyWoolRugPairsTheShorterOutline) {
  const Groups g = rug_wool(0.25, 0.25, 1);
  ASSERT_EQ(g.size(), 2u);
  // Four band quads instead of the usual 24: pairing by the longer outline would read past the end
  // of the shorter one.
  EXPECT_EQ(g[0].faces.size(), 18u + 4u);
  EXPECT_TRUE(test::meets_contract(g));
}

TEST(FurgenRugs, RoundRug) {
  const Groups g = rug_round();
  expect_groups(g, {{C_RUG_GRAY, "fabric", 66},
                    {C_RUG_CREAM, "fabric", 66},
                    {C_RUG_NAVY, "fabric", 66},
                    {C_RUG_GOLD, "fabric", 66},
                    {C_RUG_NAVY, "fabric", 66}});
  const double radii[5] = {1000, 780, 520, 300, 130}, tops[5] = {14.4, 16, 17.6, 19.2, 20};
  // Each disc starts at z 0 and the smaller ones are taller, so they are nested, not stacked. The
  // tops must differ in height, or the inner colours would not stand clear of the outer ones.
  for (int k = 0; k < 5; ++k) expect_box(bbox(g[k].faces), {-radii[k], -radii[k], 0, radii[k], radii[k], tops[k]});
  // The second corner lies one step of 360 / 64 = 5.625 degrees round: 1000 * cos = 995.185 and
  // 1000 * sin = 98.017.
  EXPECT_NEAR(g[0].faces[0][1][0], 995.185, 1e-3);
  EXPECT_NEAR(g[0].faces[0][1][1], 98.017, 1e-3);
  // The extra width is ignored: the rug stays a circle of radius 1000 instead of becoming an
  // ellipse.
  EXPECT_TRUE(test::same_groups(rug_round(3000, 2000, 20), g));
}

TEST(FurgenRugs, PersianRug) {
  const Groups g = rug_persian();
  expect_groups(g, {{C_RUG_RED, "fabric", 6},
                    {C_RUG_CREAM, "fabric", 24},
                    {C_RUG_NAVY, "fabric", 6},
                    {C_RUG_GOLD, "fabric", 36},
                    {C_RUG_NAVY, "fabric", 22}});
  // The pattern pieces all start at the base's top, 16, and overlapping ones end at different
  // heights: 16.6, 17.2, 17.8, 18.4. The corner pieces sit at 0.6 of the field's half sizes, 0.6 *
  // 860 = 516 and 0.6 * 1310 = 786, and the last of them starts at face 12 + 3 * 6 = 30.
  expect_pieces(g, {{0, 0, 6, {-1000, -1450, 0, 1000, 1450, 16}},
                    {1, 0, 24, {-1000, -1450, 16, 1000, 1450, 16.8}},
                    {2, 0, 6, {-860, -1310, 16, 860, 1310, 16.6}},
                    {3, 0, 6, {-479.88, -774, 16, 479.88, 774, 17.2}},
                    {3, 6, 6, {-309.6, -479.88, 16, 309.6, 479.88, 17.8}},
                    {4, 0, 22, {-86, -86, 16, 86, 86, 18.4}},
                    {3, 12, 6, {-516 - 73.1, -786 - 73.1, 16, -516 + 73.1, -786 + 73.1, 17}},
                    {3, 18, 6, {-516 - 73.1, 786 - 73.1, 16, -516 + 73.1, 786 + 73.1, 17}},
                    {3, 30, 6, {516 - 73.1, 786 - 73.1, 16, 516 + 73.1, 786 + 73.1, 17}}});
  // Swapping the sizes does not turn the medallion: its long diagonal stays along y.
  const Box3 m = bbox(rug_persian(2900, 2000, 16)[3].faces, 0, 6);
  EXPECT_GT(m.y1, m.x1);
}

}  // namespace
}  // namespace orvu::furgen
