// The catalogue rows of the vanity sets, appliances, cabinets, corner sofa
// and hobs, and the six bathroom vanity sets.

#include "contract.h"
#include "dining_checks.h"
#include "furgen/catalogue.h"
#include "furgen/rows.h"
#include "furgen/tv_bath.h"
#include "furgen/vanity.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvu::furgen {
namespace {

using test::ANY;
using test::bbox;
using test::Box3;
using test::expect_box;
using test::expect_groups;
using test::same_groups;

// Checks furniture generators through two tables and then by measured numbers. The first table is
// matched by position with the rows of vanity_rows() and by key with FURNITURE(), and each row is
// then built and measured. The second lists the material groups of the six vanity sets in order.
// The later tests pick groups by index and parts by slices of faces, six to a plain box, so the
// order of groups and of the parts inside them is tested too.
Groups untextured(Groups groups) {
  for (mesh::MaterialGroup& g : groups) g.tex = nullptr;
  return groups;
}

// Every row: its catalogue data, the contract, its group count, and the
// extent its Part gives at the default size.
TEST(FurgenVanity, CatalogueRows) {
  // Expected data of one row. The extent is the measured box, not the nominal size: the bed bench
  // has h = 450 but ends at 360, and the 1000 wide modern vanity reaches 510 to either side.
  struct Want {
    int no;
    const char* key;
    const char* name;
    const char* cat;
    int w, d, h;
    const char* plan;
    std::size_t groups;
    Box3 extent;
  };
  const char *B = "卫浴", *E = "电器", *K = "厨房", *G = "柜类", *T = "桌子", *S = "沙发", *D = "软装",
             *C = "椅子";
  // clang-format off
  const Want want[] = {
      {78, "gen_vanity_modern", "现代简约洗漱台", B, 1000, 500, 1850, "vanity_mirror", 9, {-510, -256, 0, 510, 262, 1727}},
      {79, "gen_vanity_oak", "原木自然洗漱台", B, 900, 520, 1900, "vanity_mirror", 11, {-460, -266, 0, 460, 272, 1840}},
      {80, "gen_vanity_marble", "轻奢大理石洗漱台", B, 1100, 500, 1880, "vanity_mirror", 10,
       {-562, -258, 0, 562, 264, 1781}},
      {81, "gen_vanity_industrial", "工业黑灰洗漱台", B, 900, 500, 1880, "vanity_mirror", 9,
       {-460, -256, 0, 460, 262, 1822}},
      {82, "gen_vanity_cream", "奶油圆弧洗漱台", B, 1000, 520, 1850, "vanity_mirror", 9, {-508, -264, 0, 508, 270, 1788}},
      // Wall-hung: nothing below 150.
      {83, "gen_vanity_suspended", "悬浮壁挂洗漱台", B, 800, 460, 1900, "vanity_mirror", 9,
       {-408, -234, 150, 408, 238, 1848}},
      {84, "gen_ac_wall", "壁挂空调", E, 900, 200, 2100, "ac_wall", 3, {-450, -100, 1720, 450, 94, 2100}},
      {85, "gen_tv_modern", "现代平板电视", E, 1220, 230, 760, "tv_modern", 3, {-610, -85, 0, 610, 109, 740}},
      {86, "gen_kitchen_wall_cab", "厨房吊柜", K, 800, 350, 2100, "kitchen_wall_cab", 2, {-400, -175, 1400, 400, 179, 2100}},
      {87, "gen_range_hood", "抽油烟机", K, 900, 500, 2100, "range_hood", 4, {-450, -250, 1392, 450, 250, 2100}},
      {89, "gen_nightstand", "现代床头柜", G, 450, 400, 500, "nightstand", 2, {-225, -200, 0, 225, 203, 500}},
      {90, "gen_wardrobe", "三门整体衣柜", G, 1800, 600, 2400, "wardrobe", 2, {-900, -300, 0, 900, 302, 2400}},
      {91, "gen_wardrobe_slide", "移门衣柜", G, 2200, 650, 2400, "wardrobe_slide", 3, {-1100, -325, 0, 1100, 325, 2400}},
      {92, "gen_vanity", "梳妆台", T, 1000, 450, 1450, "vanity", 4, {-516, -237, 0, 516, 249, 1420}},
      {93, "gen_sofa_corner", "L型转角沙发", S, 2800, 1800, 800, "sofa_corner", 5, {-1400, -900, 0, 1400, 900, 806}},
      {94, "gen_sofa_corner_wood", "L型转角沙发·原木奶油", S, 2800, 1800, 800, "sofa_corner", 5,
       {-1400, -900, 0, 1400, 900, 806}},
      {95, "gen_sofa_corner_dark", "L型转角沙发·现代炭灰", S, 2800, 1800, 760, "sofa_corner", 5,
       {-1400, -900, 0, 1400, 900, 766}},
      {96, "gen_sofa_corner_lux", "L型转角沙发·轻奢奶白", S, 2800, 1800, 820, "sofa_corner", 5,
       {-1400, -900, 0, 1400, 900, 826}},
      {97, "gen_tea_table_sq", "现代方茶几", T, 1200, 600, 420, "tea_table_sq", 2, {-600, -300, 0, 600, 300, 420}},
      {98, "gen_sideboard", "现代餐边柜", G, 1600, 400, 850, "sideboard", 3, {-814, -210, 0, 814, 220, 850}},
      {99, "gen_shoe_cabinet", "玄关鞋柜", G, 1000, 350, 1050, "shoe_cabinet", 3, {-510, -183, 0, 510, 191, 1050}},
      // The base dish (radius 300) sets x and y; the back cushion ends at h - 40.
      {100, "gen_office_chair", "现代办公椅", C, 600, 600, 1150, "office_chair", 3, {-300, -300, 0, 300, 300, 1110}},
      {101, "gen_gas_hob", "嵌入式燃气灶台", K, 800, 600, 850, "gas_hob", 4, {-412, -308, 0, 412, 344, 876}},
      {102, "gen_zh_stove", "中式灶台", K, 900, 600, 850, "zh_stove", 5, {-462, -308, 0, 462, 332, 1190}},
      {103, "gen_gas_hob_1", "台式单眼燃气灶", K, 340, 450, 160, "gas_hob_1", 4, {-170, -225, 0, 170, 249, 160}},
      {104, "gen_gas_hob_2", "台式双眼燃气灶", K, 760, 430, 160, "gas_hob_2", 4, {-380, -215, 0, 380, 239, 160}},
      {105, "gen_dishwasher", "嵌入式洗碗机", K, 600, 600, 820, "dishwasher", 3, {-300, -300, 0, 300, 326, 820}},
      {106, "gen_bed_bench", "床尾凳", D, 1200, 400, 450, "bed_bench", 3, {-600, -200, 0, 600, 200, 360}},
      {107, "gen_study_desk", "儿童学习桌", T, 1100, 600, 750, "study_desk", 3, {-550, -300, 0, 550, 300, 1170}},
      // The floor tubes (radius 22, 14 sides) dip 21.45 below the floor.
      {108, "gen_clothes_rack", "落地晾衣架", D, 1500, 550, 1500, "clothes_rack", 2,
       {-694, -231, -22.0 * std::sin(2.0 * std::numbers::pi * 4.0 / 14.0), 694, 231, 1487}},
  };
  // clang-format on
  const std::vector<GenModelSpec> rows = vanity_rows();
  // Stops the test on a different row count, since the loop would otherwise index past the end of
  // want.
  ASSERT_EQ(rows.size(), std::size(want));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Want& x = want[i];
    SCOPED_TRACE(x.key);
    // The data is compared on the registered row, found by key; rows[i] serves only to check the
    // order of vanity_rows().
    const GenModelSpec& row = FURNITURE().at(x.key);
    EXPECT_EQ(rows[i].key, x.key);
    EXPECT_EQ(row.no, x.no);
    EXPECT_EQ(row.name, x.name);
    EXPECT_EQ(row.cat, x.cat);
    // The stored number type is checked apart from the values, which the next three comparisons
    // cover.
    EXPECT_TRUE(row.w.is_number_integer() && row.d.is_number_integer() && row.h.is_number_integer());
    EXPECT_EQ(row.w, x.w);
    EXPECT_EQ(row.d, x.d);
    EXPECT_EQ(row.h, x.h);
    EXPECT_EQ(row.fit, std::nullopt);
    EXPECT_EQ(row.plan, x.plan);
    const BuildResult r = build(x.key);
    // Compares addresses: the build result must refer to the registered row itself, and an equal
    // copy would fail.
    EXPECT_EQ(&r.spec, &row);
    // The contract is checked on a copy with the texture pointers cleared; the group count and
    // extent below use the groups as built.
    EXPECT_TRUE(test::meets_contract(untextured(r.groups)));
    EXPECT_EQ(r.groups.size(), x.groups);
    expect_box(bbox(r.groups), x.extent, 0.01);
  }
}

// ---- Vanity sets ---------------------------------------------------------------

using SetGen = Groups (*)(double, double, double);
// One vanity set with its default width and depth. Height is no field here, because the test
// passes several heights and expects the same groups.
struct SetCase {
  const char* name;
  // A call through this pointer can't use default arguments, so the table's tests pass all three
  // numbers.
  SetGen gen;
  double w, l;
  std::vector<test::GroupWant> groups;
};

// The position of a group in each list is the index the later tests use: the mirror glass is group
// 7 in the modern set but 8 in the marble one, where a brass group comes before it.
std::vector<SetCase> set_cases() {
  // Leaves a face count open. The fixed counts add up over parts: the 36 door faces of the cream
  // set are two doors of 18, its 28 handle faces two handles of 14.
  const std::size_t A = ANY;
  // clang-format off
  return {
      {"modern", vanity_modern, 1000, 500,
       {{C_WHITE, "plastic", A}, {C_WHITE, "plastic", A}, {C_CHROME, "chrome", A}, {C_STONE, "ceramic", A},
        {C_CERAMIC, "ceramic", A}, {C_VAN_DRAIN, "metal_dark", A}, {C_CHROME, "chrome", A}, {C_MIRROR, "glass", 42},
        {C_LED, "led", 42}}},
      {"oak", vanity_oak, 900, 520,
       {{C_OAK, "wood_light", A}, {C_OAK, "wood_light", A}, {C_BRASS, "metal_brass", A}, {C_STONE, "ceramic", 6},
        {C_CERAMIC, "ceramic", A}, {C_VAN_DRAIN, "metal_dark", A}, {C_CHROME, "chrome", A}, {C_OAK, "wood_light", 30},
        {C_MIRROR, "glass", 12}, {C_BRASS, "metal_brass", 28}, {C_LED, "led", 6}}},
      {"marble", vanity_marble, 1100, 500,
       {{C_WALNUT, "wood_dark", A}, {C_WALNUT, "wood_dark", A}, {C_BRASS, "metal_brass", A},
        {C_VAN_MARBLE, "ceramic", 6}, {C_CERAMIC, "ceramic", A}, {C_VAN_DRAIN, "metal_dark", A},
        {C_BRASS, "metal_brass", A}, {C_BRASS, "metal_brass", 42}, {C_MIRROR, "glass", 42}, {C_LED, "led", 42}}},
      {"industrial", vanity_industrial, 900, 500,
       {{C_VAN_GRAY, "metal_dark", A}, {C_VAN_GRAPHITE, "metal_dark", A}, {C_CHROME, "chrome", A},
        {C_STONE, "ceramic", 6}, {C_CERAMIC, "ceramic", A}, {C_VAN_DRAIN, "metal_dark", A}, {C_CHROME, "chrome", A},
        {C_FRAME, "metal_dark", 6}, {C_MIRROR, "glass", 6}}},
      {"cream", vanity_cream, 1000, 520,
       {{C_VAN_CREAM, "plastic", 36}, {C_VAN_CREAM, "plastic", 36}, {C_CHROME, "chrome", 28}, {C_STONE, "ceramic", A},
        {C_CERAMIC, "ceramic", A}, {C_VAN_DRAIN, "metal_dark", A}, {C_CHROME, "chrome", A}, {C_LED, "led", 6},
        {C_MIRROR, "glass", 18}}},
      {"suspended", vanity_suspended, 800, 460,
       {{C_WHITE, "plastic", 24}, {C_WHITE, "plastic", 12}, {C_CHROME, "chrome", 28}, {C_STONE, "ceramic", A},
        {C_CERAMIC, "ceramic", A}, {C_VAN_DRAIN, "metal_dark", A}, {C_CHROME, "chrome", A}, {C_MIRROR, "glass", 6},
        {C_LED, "led", 6}}},
  };
  // clang-format on
}

// The groups of every set, the same at any size (no group dropped for being
// empty) and for any h.
TEST(FurgenVanity, SetGroupsAtAnySizeAndNoHeight) {
  for (const SetCase& c : set_cases()) {
    SCOPED_TRACE(c.name);
    const Groups def = c.gen(c.w, c.l, 1850.0);
    expect_groups(def, c.groups);
    // Heights far below and above 1850 must give the same groups, so h has no effect on a set.
    EXPECT_TRUE(same_groups(def, c.gen(c.w, c.l, 1000.0)));
    EXPECT_TRUE(same_groups(def, c.gen(c.w, c.l, 3000.0)));
    // Width 30 is less than some doors need: a cream door is w / 2 - 26 wide, which gives -11
    // here. Only the number of groups is compared, as the sizes differ from the default.
    for (const double w : {30.0, 400.0, 2500.0})
      EXPECT_EQ(c.gen(w, 200.0, 1850.0).size(), c.groups.size()) << w;
  }
}

// The modern set at its default size: doors, pulls, counter cut-out, basin
// and the round mirror with its glow disc.
TEST(FurgenVanity, ModernSetNumbers) {
  const Groups g = vanity_modern();
  const Faces& front = g[1].faces;
  // Two doors of six faces each; the check comes first so that the slices below stay in range.
  ASSERT_EQ(front.size(), 12u);
  expect_box(bbox(front, 0, 6), {-482, 226, 106, -3, 250, 842});
  expect_box(bbox(front, 6, 6), {3, 226, 106, 482, 250, 842});
  const Box3 pull = bbox(g[2].faces, 0, 14);
  EXPECT_NEAR((pull.z0 + pull.z1) / 2, 730.0, 1e-9);
  // The counter: four strips around the cut-out.
  expect_box(bbox(g[3].faces), {-510, -256, 850, 510, 262, 888});
  // Strips in order: left, right, then the two that close the cut-out at low and high y. The hole
  // is 604 x 344 about y = 50, which leaves 12 around the 290 x 160 bowl: 302 - 290 and 222 - 210.
  ASSERT_EQ(g[3].faces.size(), 24u);
  EXPECT_EQ(bbox(g[3].faces, 0, 6).x1, -302.0);
  EXPECT_EQ(bbox(g[3].faces, 6, 6).x0, 302.0);
  EXPECT_NEAR(bbox(g[3].faces, 12, 6).y1, -122.0, 1e-9);
  EXPECT_NEAR(bbox(g[3].faces, 18, 6).y0, 222.0, 1e-9);
  // The bowl (second oval of the under-mount basin): 290 x 160 about y = 50;
  // 30 points put no point on the y axis.
  const Box3 bowl = bbox(g[4].faces, 32, 32);
  EXPECT_NEAR(bowl.x1, 290.0, 1e-9);
  // Point 7 of 30 lies at 84 degrees, the nearest to 90, so the largest y is about 209.12 and not
  // 210.
  EXPECT_NEAR(bowl.y1, 50 + 160 * std::sin(2 * std::numbers::pi * 7 / 30), 1e-9);
  EXPECT_EQ(bowl.z0, 738.0);
  EXPECT_EQ(bowl.z1, 884.0);
  // Mirror and glow disc share the centre height 1365. The disc is 22 larger in radius (362
  // against 340) and its front at -236 lies behind the glass front at -220, so a lit ring shows
  // around the mirror.
  expect_box(bbox(g[7].faces), {-340, -238, 1025, 340, -220, 1705}, 1e-6);
  expect_box(bbox(g[8].faces), {-362, -250, 1003, 362, -236, 1727}, 1e-6);
}

TEST(FurgenVanity, OakSetDrawersAndMirrorCabinet) {
  const Groups g = vanity_oak();
  const Faces& front = g[1].faces;
  ASSERT_EQ(front.size(), 18u);
  // Three equal drawers from the bottom up, with gaps of 10: (844 - 102 - 20) / 3 = 240.67 each,
  // so the second starts at 342.67 + 10 = 352.67.
  const double lo[3] = {102, 352.67, 603.33}, hi[3] = {342.67, 593.33, 844};
  // Each pull is centred 137.87 above the lower edge of its drawer, as in 239.87 - 102.
  const double pz[3] = {239.87, 490.53, 741.2};
  for (int i = 0; i < 3; ++i) {
    const Box3 f = bbox(front, std::size_t(6 * i), 6);
    EXPECT_NEAR(f.z0, lo[i], 0.01);
    EXPECT_NEAR(f.z1, hi[i], 0.01);
    const Box3 p = bbox(g[2].faces, std::size_t(14 * i), 14);
    EXPECT_NEAR((p.z0 + p.z1) / 2, pz[i], 0.01);
  }
  const Box3 cab = bbox(g[7].faces);
  EXPECT_EQ(cab.z0, 960.0);
  EXPECT_EQ(cab.z1, 1840.0);
  EXPECT_EQ(cab.y0, -260.0);
  EXPECT_EQ(cab.y1, -130.0);
  // The two glass doors are 426 wide and leave a gap of 6 in the middle.
  EXPECT_EQ(bbox(g[8].faces, 0, 6).x0, -429.0);
  EXPECT_EQ(bbox(g[8].faces, 0, 6).x1, -3.0);
  EXPECT_EQ(bbox(g[8].faces, 6, 6).x1, 429.0);
}

// The round mirrors stop growing at half their 830 mm band from w = 1220.6.
TEST(FurgenVanity, RoundMirrorRadius) {
  // The radius is 0.34 of the width while it is below the limit: 0.34 * 1100 = 374.
  const Box3 marble = bbox(vanity_marble()[8].faces);
  EXPECT_NEAR(marble.x1, 374.0, 1e-9);
  EXPECT_NEAR((marble.z0 + marble.z1) / 2, 1385.0, 1e-9);
  // At 1400 the width alone would give 476, so both sets must stop at 415.
  for (const SetGen gen : {vanity_modern, vanity_marble}) {
    const Groups g = gen(1400.0, 500.0, 1850.0);
    const Box3 m = bbox(g[gen == vanity_modern ? 7 : 8].faces);
    EXPECT_NEAR(m.x1, 415.0, 1e-9);
    EXPECT_NEAR(m.z1 - m.z0, 830.0, 1e-9);
  }
}

// Square basin capped at 240 half-width; the rectangular glass with its frame
// behind it, so the glass's front face shows.
TEST(FurgenVanity, IndustrialBasinAndFramedGlass) {
  const Groups g = vanity_industrial();
  const Box3 basin = bbox(g[4].faces, 0, 18);
  // The half-width is at its cap here; the next line takes off the basin's centre, y = 50, to get
  // its half-depth.
  EXPECT_NEAR(basin.x1, 240.0, 1e-9);
  EXPECT_NEAR(basin.y1 - 50.0, 160.0, 1e-9);
  const Box3 glass = bbox(g[8].faces), frame = bbox(g[7].faces);
  expect_box(glass, {-396, -242, 960, 396, -214, 1820}, 1e-9);
  // The frame stands out 10 at the sides but only 2 at the top, 1822 against 1820.
  EXPECT_EQ(frame.x0, -406.0);
  EXPECT_EQ(frame.z1, 1822.0);
  EXPECT_LT(frame.y1, glass.y1);
}

TEST(FurgenVanity, CreamSetNumbers) {
  const Groups g = vanity_cream();
  // Each door is 26 deep, so its radius 26 is limited to 13: half-round ends.
  const Faces& front = g[1].faces;
  // Rounded doors have 18 faces instead of six, so the second door starts at face 18.
  ASSERT_EQ(front.size(), 36u);
  expect_box(bbox(front, 0, 18), {-477, 234, 90, -3, 260, 836}, 1e-9);
  expect_box(bbox(front, 18, 18), {3, 234, 90, 477, 260, 836}, 1e-9);
  // The first corner point sits one radius in from the door's right edge: -3 - 13 = -16. An
  // unlimited radius of 26 would put it at -29.
  EXPECT_EQ(front[0][0], (Pt3{-3.0 - 13.0, 234.0, 836.0}));
  // Each door then its handle, left first.
  expect_box(bbox(g[2].faces, 0, 14), {-437, 248, 693, -43, 262, 707}, 1e-9);
  // A handle stops 40 short of each door edge: 3 + 40 = 43 and 477 - 40 = 437.
  expect_box(bbox(g[2].faces, 14, 14), {43, 248, 693, 437, 262, 707}, 1e-9);
  const Faces& top = g[3].faces;
  expect_box(bbox(top), {-508, -264, 850, 508, 270, 888}, 1e-9);
  // The cut-out is centred on y = 52 here, since the basin moves with the depth: 52 at 520, where
  // the modern set has 50 at 500.
  EXPECT_NEAR(bbox(top, 12, 6).y1, -126.4, 1e-9);
  EXPECT_NEAR(bbox(top, 18, 6).y0, 230.4, 1e-9);
  EXPECT_NEAR(bbox(top, 0, 6).x1, -302.0, 1e-9);
  // The panel first, then the mirror (radius 60 limited to 12).
  expect_box(bbox(g[7].faces), {-428, -248, 952, 428, -224, 1788}, 1e-9);
  // The panel reaches 18 past the mirror at each side and 8 above and below, within the same y
  // range.
  expect_box(bbox(g[8].faces), {-410, -248, 960, 410, -224, 1780}, 1e-9);
  EXPECT_EQ(g[8].faces[0][0], (Pt3{410.0 - 12.0, -248.0, 1780.0}));
  // At w = 212 the handles have zero length; at 52 the doors zero width.
  const Box3 h212 = bbox(vanity_cream(212.0)[2].faces, 0, 14);
  // At 212 a door is 106 - 26 = 80 wide, and the two margins of 40 use all of it.
  EXPECT_NEAR(h212.x1 - h212.x0, 0.0, 1e-9);
  // A zero-width door has no room for a radius: a plain box of six faces.
  const Faces d52f = vanity_cream(52.0)[1].faces;
  // Twelve faces are two plain boxes, where the default size gives 36.
  ASSERT_EQ(d52f.size(), 12u);
  const Box3 d52 = bbox(d52f, 0, 6);
  EXPECT_NEAR(d52.x1 - d52.x0, 0.0, 1e-9);
}

TEST(FurgenVanity, SuspendedSetNumbers) {
  const Groups g = vanity_suspended();
  // The body starts at 150, and the doors below end level with its front at y = 230.
  expect_box(bbox(g[0].faces), {-400, -230, 150, 400, 230, 850});
  expect_box(bbox(g[1].faces, 0, 6), {-377, 204, 176, -3, 230, 836});
  expect_box(bbox(g[1].faces, 6, 6), {3, 204, 176, 377, 230, 836});
  // The handles sit 30 to either side of the middle, at half the body's height: (150 + 850) / 2 =
  // 500. They start at y = 225, 5 inside the door, so no gap opens between them.
  expect_box(bbox(g[2].faces, 0, 14), {-38, 225, 492, -22, 233, 508}, 1e-9);
  expect_box(bbox(g[2].faces, 14, 14), {22, 225, 492, 38, 233, 508}, 1e-9);
  const Faces& top = g[3].faces;
  expect_box(bbox(top), {-408, -234, 850, 408, 238, 886}, 1e-9);
  EXPECT_NEAR(bbox(top, 0, 6).x1, -268.0, 1e-9);
  EXPECT_NEAR(bbox(top, 12, 6).y1, -113.2, 1e-9);
  EXPECT_NEAR(bbox(top, 18, 6).y0, 205.2, 1e-9);
  // The glass before its LED panel.
  expect_box(bbox(g[7].faces), {-352, -222, 1000, 352, -194, 1840}, 1e-9);
  // The reverse of the cream set's order, where the panel comes first; swapped groups would fail
  // on the width, 370 against 352.
  expect_box(bbox(g[8].faces), {-370, -222, 992, 370, -194, 1848}, 1e-9);
  // Door width is w / 2 - 26 here as well, so it reaches zero at 52.
  const Box3 d52 = bbox(vanity_suspended(52.0)[1].faces, 0, 6);
  EXPECT_NEAR(d52.x1 - d52.x0, 0.0, 1e-9);
}

}  // namespace
}  // namespace orvu::furgen
