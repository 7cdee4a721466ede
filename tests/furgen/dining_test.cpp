// The dining and living-area catalogue rows, the dining tables, the coffee
// tables and the dining chairs.

#include "contract.h"
#include "dining_checks.h"
#include "furgen/dining.h"
#include "furgen/dining_colours.h"
#include "furgen/rows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvu::furgen {
namespace {

using test::ANY;
using test::bbox;
using test::centre;
using test::expect_pt;
using test::Box3;
using test::expect_box;
using test::expect_groups;
using test::same_groups;

// Every row: its catalogue data, the generator it calls at its default
// size, the contract, and the model within its w x d x h box but for the
// overhang its Part describes (plan, above h, below the floor).
TEST(FurgenDining, CatalogueRows) {
  // One expected catalogue entry. The members are filled by position in the table below, so their
  // order here must match the order of every initialiser.
  struct Want {
    int no;
    const char* key;
    const char* name;
    const char* cat;
    int w, d, h;
    // A function pointer carries no default arguments, so the row's width, depth and height have
    // to be passed explicitly wherever the generator is called through it.
    Groups (*gen)(double, double, double);
    const char* plan;
    std::size_t groups;
    // Allowances in the model's own units: plan_over widens the box on each of its four sides,
    // top_over raises its lid above h, and floor_under lowers its bottom below z = 0. Zero keeps
    // the model strictly inside the row's size.
    double plan_over, top_over, floor_under;
  };
  const char *T = "桌子", *D = "软装", *C = "椅子";
  const Want want[] = {
      {21, "gen_dining_square", "现代实木方桌", T, 1400, 850, 760, dining_table_square, "dining_square", 2, 0,
       0, 0},
      {22, "gen_dining_round", "现代岩板圆桌", T, 1300, 1300, 760, dining_table_round, "dining_round", 4, 0,
       0, 0},
      {23, "gen_dining_bar", "现代长条餐桌", T, 1900, 820, 760, dining_table_bar, "dining_bar", 2, 0, 0, 0},
      {24, "gen_dining_oval", "椭圆岩板餐桌", T, 1700, 1000, 760, dining_table_oval, "dining_oval", 3, 0, 0,
       0},
      {25, "gen_dining_marble", "轻奢大理石餐桌", T, 2000, 1000, 760, dining_table_marble, "dining_marble", 3,
       0, 0, 0},
      // The end caps stand 4 above the top.
      {26, "gen_dining_farmhouse", "原木农舍餐桌", T, 1800, 900, 760, dining_table_farmhouse,
       "dining_farmhouse", 2, 0, 4, 0},
      {27, "gen_coffee_wood_rect", "现代实木长方茶几", T, 1200, 600, 420, coffee_wood_rect,
       "coffee_wood_rect", 2, 0, 0, 0},
      {28, "gen_coffee_round_tripod", "圆形岩板茶几", T, 900, 900, 420, coffee_round_tripod,
       "coffee_round_tripod", 2, 0, 0, 0},
      {29, "gen_coffee_nest", "北欧子母茶几", T, 900, 900, 420, coffee_nest, "coffee_nest", 2, 0, 0, 0},
      {30, "gen_coffee_glass_gold", "轻奢玻璃金属茶几", T, 1100, 600, 420, coffee_glass_gold,
       "coffee_glass_gold", 2, 0, 0, 0},
      {31, "gen_coffee_marble_round", "大理石双拼圆几", T, 1000, 1000, 420, coffee_marble_round,
       "coffee_marble_round", 3, 0, 0, 0},
      {32, "gen_coffee_oak_drawer", "原木带抽屉茶几", T, 1200, 600, 450, coffee_oak_drawer,
       "coffee_oak_drawer", 2, 0, 0, 0},
      {33, "gen_basket_rattan", "藤编果篮", D, 360, 360, 210, basket_rattan, "basket_rattan", 5, 0, 0, 0},
      // The slanted legs' round ends dip below the floor by a part of their radius.
      {34, "gen_basket_iron", "铁艺双层果篮", D, 380, 380, 320, basket_iron, "basket_iron", 3, 0, 0, 7},
      {35, "gen_basket_wood_tray", "实木果盘", D, 430, 310, 150, basket_wood_tray, "basket_wood_tray", 3, 0,
       0, 0},
      {36, "gen_basket_glass", "玻璃高脚果盘", D, 340, 340, 260, basket_glass, "basket_glass", 4, 0, 0, 0},
      {37, "gen_basket_ceramic", "陶瓷果盘", D, 330, 330, 170, basket_ceramic, "basket_ceramic", 4, 0, 0, 0},
      {38, "gen_basket_bamboo", "竹编提篮", D, 330, 290, 300, basket_bamboo, "basket_bamboo", 3, 0, 0, 0},
      {39, "gen_flower_lily", "白瓷瓶百合插花", D, 300, 300, 540, flower_lily_ceramic, "flower_lily", 4, 0, 0,
       0},
      {40, "gen_flower_tulip", "玻璃瓶郁金香插花", D, 240, 240, 440, flower_tulip_glass, "flower_tulip", 4, 0,
       0, 0},
      // Six leaves of 0.26 h reach a little past the footprint.
      {41, "gen_flower_rose", "黄铜瓶玫瑰插花", D, 250, 250, 500, flower_rose_brass, "flower_rose", 4, 5, 0,
       0},
      {42, "gen_flower_dried", "陶罐干花插花", D, 300, 300, 560, flower_dried_pot, "flower_dried", 4, 0, 0,
       0},
      {43, "gen_flower_branch", "长颈瓶枝条插花", D, 240, 240, 620, flower_branch_vase, "flower_branch", 3, 0,
       0, 0},
      {44, "gen_flower_daisy", "矮圆瓶雏菊插花", D, 300, 300, 330, flower_daisy_bowl, "flower_daisy", 5, 0, 0,
       0},
      // The back cap reaches 4 behind the seat's back edge.
      {45, "gen_dining_chair", "现代软包餐椅", C, 460, 560, 850, dining_chair, "dining_chair", 2, 4, 0, 0},
      {46, "gen_dining_chair_wood", "实木餐椅", C, 450, 530, 900, dining_chair_wood, "dining_chair", 1, 0, 0,
       0},
  };
  // A row added to or dropped from dining_rows() fails here, since the loop below walks the
  // expected table and would not notice a surplus row.
  EXPECT_EQ(dining_rows().size(), std::size(want));
  for (const Want& x : want) {
    SCOPED_TRACE(x.key);
    const Groups g = test::expect_row_builds({x.no, x.key, x.name, x.cat, x.w, x.d, x.h, nullptr, x.plan, x.gen});
    // ASSERT leaves the whole test, not just this pass of the loop, so a wrong group count also
    // stops the checks of the rows after it.
    ASSERT_EQ(g.size(), x.groups);
    for (const auto& grp : g) EXPECT_FALSE(grp.faces.empty());
    const Box3 b = bbox(g);
    // The model is centred on the origin, so the limits are half sizes. For the upholstered chair
    // hd is 560 / 2 + 4 = 284, which its back cap reaches exactly; the 1e-9 only absorbs rounding.
    const double hw = x.w / 2.0 + x.plan_over + 1e-9, hd = x.d / 2.0 + x.plan_over + 1e-9;
    EXPECT_TRUE(b.x0 >= -hw && b.x1 <= hw && b.y0 >= -hd && b.y1 <= hd)
        << b.x0 << " " << b.x1 << " " << b.y0 << " " << b.y1;
    EXPECT_GE(b.z0, -x.floor_under - 1e-9);
    EXPECT_LE(b.z1, x.h + x.top_over + 1e-9);
    // For rows 33 to 44 the tolerance is h itself, so a basket or a flower arrangement may stop
    // short of its nominal height. The other rows must end at h + top_over, such as 760 + 4 = 764
    // for the farmhouse table.
    EXPECT_NEAR(b.z1, x.h + x.top_over, x.no >= 33 && x.no <= 44 ? x.h : 1e-9);  // tables and chairs reach h
  }
  // Defaults of the generators are the rows' sizes.
  EXPECT_TRUE(same_groups(dining_table_oval(), dining_table_oval(1700, 1000, 760)));
  // Compares two routes to the same model: the bare call with its default arguments and the build
  // by catalogue key. It fails if the row's size and the defaults drift apart.
  EXPECT_TRUE(same_groups(flower_daisy_bowl(), build("gen_flower_daisy").groups));
}

// The table tests address parts by first face and face count, so the order in which a generator
// emits its parts is fixed by them. Here the 74 wood faces are 8 for the top, 6 for the layer
// under it, 24 for aprons, 24 for legs and 12 for stretchers.
TEST(FurgenDining, SquareTable) {
  const Groups g = dining_table_square();
  expect_groups(g, {{C_WALNUT, "wood_dark", 74}, {C_FRAME, "metal_dark", 24}});
  const Faces& w = g[0].faces;
  expect_box(bbox(w, 0, 8), {-700, -425, 716, 700, 425, 760});
  // The bounding box cannot show a chamfer, so a corner is read directly: at the upper face x is
  // 684, 16 short of the 700 end. The bevels also explain why the top has 8 faces and not a box's
  // 6.
  EXPECT_EQ(w[0][3], (Pt3{684, 425, 760}));  // chamfered at the ends
  expect_box(bbox(w, 8, 6), {-686, -411, 698, 686, 411, 716});
  expect_box(bbox(w, 14, 6), {-654, -379, 618, 654, -357, 698});
  expect_box(bbox(w, 20, 6), {-654, 357, 618, 654, 379, 698});
  // The short apron runs only between y = -357 and 357, the inner faces of the two long aprons, so
  // the boards meet without overlapping.
  expect_box(bbox(w, 26, 6), {-654, -357, 618, -632, 357, 698});
  expect_box(bbox(w, 38, 24), {-654, -379, 0, 654, 379, 670});
  // A tapered leg emits its top face first and its foot second, so face 39 is the foot of the leg
  // that starts at 38.
  expect_pt(centre(w[39]), {-610, -335, 0});
  // The shoes are placed by the feet: the outer corner at (-641, -366) lies 31 beyond the foot
  // centre at (-610, -335) in both directions.
  expect_box(bbox(g[1].faces), {-641, -366, 0, 641, 366, 24});
  expect_box(bbox(w, 62, 6), {-632, -361, 190, 632, -309, 232});
  expect_box(bbox(w, 68, 6), {-632, 309, 190, 632, 361, 232});
  // A taller table: stretchers and shoes stay, aprons and legs follow h.
  const Groups t = dining_table_square(1400, 850, 900);
  expect_box(bbox(t[0].faces, 62, 12), {-632, -361, 190, 632, 361, 232});
  expect_box(bbox(t[1].faces), {-641, -366, 0, 641, 366, 24});
  // Aprons and legs keep their distance from the top: 900 - 62 = 838 and 900 - 90 = 810, just as
  // 698 and 670 follow from 760.
  EXPECT_EQ(bbox(t[0].faces, 14, 6).z1, 838);
  EXPECT_EQ(bbox(t[0].faces, 38, 24).z1, 810);
}

TEST(FurgenDining, RoundTable) {
  const Groups g = dining_table_round();
  expect_groups(g, {{C_STONE, "ceramic", 50},
                    {C_WALNUT, "wood_dark", 42},
                    {C_FRAME, "metal_dark", 146},
                    {C_BRASS, "metal_brass", 66}});
  expect_box(bbox(g[0].faces), {-650, -650, 722, 650, 650, 760});
  const Faces& m = g[2].faces;
  expect_box(bbox(m, 0, 50), {-636, -636, 706, 636, 636, 722});
  expect_box(bbox(m, 50, 42), {-273, -273, 686, 273, 273, 716});
  expect_box(bbox(m, 92, 42), {-208, -208, 36, 208, 208, 60});
  // The cross feet reach 0.72 of the top's radius, 0.72 * 650 = 468. Their half width of 33.44 is
  // that of the wide end.
  expect_box(bbox(m, 134, 6), {-468, -33.44, 0, 468, 33.44, 36});
  expect_box(bbox(m, 140, 6), {-33.44, -468, 0, 33.44, 468, 36});
  // The box of a tapered foot is the same whichever end is wide, so two corners of one face are
  // compared to fix the direction of the taper.
  EXPECT_NEAR(m[134][0][1], -33.44, 1e-9);  // wide end at -x
  EXPECT_NEAR(m[134][1][1], -22.8, 1e-9);
  const Box3 col = bbox(g[1].faces);
  expect_box(col, {-195, -195, 44, 195, 195, 688});
  // The column's overall box only shows its widest radius, 195. Its first face is the top end, and
  // that is narrower at 143.
  expect_box(bbox({g[1].faces[0]}), {-143, -143, 688, 143, 143, 688});
  const Faces& b = g[3].faces;
  expect_box(bbox(b, 0, 6), {-520, -60, 0, -416, 60, 12});
  expect_box(bbox(b, 6, 6), {416, -60, 0, 520, 60, 12});
  expect_box(bbox(b, 12, 6), {-60, -520, 0, 60, -416, 12});
  expect_box(bbox(b, 24, 42), {-221, -221, 36, 221, 221, 46});
  // w != l: the smaller sets the radius; fixed sizes stay.
  const Groups s = dining_table_round(1600, 1200, 760);
  expect_box(bbox(s[0].faces), {-600, -600, 722, 600, 600, 760});
  // The brass pads are centred on 0.72 of the radius and keep their length of 104. With a radius
  // of 600 the centre is 432, giving 380 to 484, against 416 to 520 around 468 at the default
  // size.
  expect_box(bbox(s[3].faces, 6, 6), {380, -60, 0, 484, 60, 12});
  expect_box(bbox(s[2].faces, 92, 42), {-192, -192, 36, 192, 192, 60});
}

TEST(FurgenDining, LongTable) {
  const Groups g = dining_table_bar();
  expect_groups(g, {{C_OAK, "wood_light", 46}, {C_FRAME, "metal_dark", 30}});
  const Faces& w = g[0].faces;
  expect_box(bbox(w, 0, 22), {-950, -410, 716, 950, 410, 760});
  expect_box(bbox(w, 22, 6), {-938, -398, 702, 938, 398, 716});
  // Whole-face equality fixes the corner order as well as the shape: the leg is a trapezoid 300
  // wide on the floor and 156 wide under the top, symmetric about x = -620.
  EXPECT_EQ(w[28], (Face{{-770, 364, 0}, {-470, 364, 0}, {-542, 364, 716}, {-698, 364, 716}}));
  expect_box(bbox(w, 28, 6), {-770, -364, 0, -470, 364, 716});
  expect_box(bbox(w, 40, 6), {-573.2, -46, 168, 573.2, 46, 216});
  const Faces& m = g[1].faces;
  expect_box(bbox(m, 0, 6), {-776, -370, 0, -464, 370, 20});
  // The rail spans between the inner top edges of the two legs, at x = -542 and 542, and not
  // between their wider feet.
  expect_box(bbox(m, 12, 6), {-542, -30, 658, 542, 30, 702});
  expect_box(bbox(m, 18, 6), {-716, -50, 158, -524, 50, 226});
  expect_box(bbox(m, 24, 6), {524, -50, 158, 716, 50, 226});
  EXPECT_EQ(test::orientation(Faces(w.begin() + 28, w.begin() + 34)), -1);  // the kernel's x-z extrusion
  // Narrow: nothing is clamped, the rail's ends come in reverse order.
  const Groups n = dining_table_bar(700, 820, 760);
  // The rail starts 408 in from the table's end: -950 + 408 = -542 at the default width, but -350
  // + 408 = 58 at 700, which is already past the middle.
  EXPECT_EQ(n[1].faces[12][0][0], 58);
}

TEST(FurgenDining, OvalTable) {
  const Groups g = dining_table_oval();
  expect_groups(g, {{C_STONE, "ceramic", 116}, {C_FRAME, "metal_dark", 110}, {C_BRASS, "metal_brass", 58}});
  expect_box(bbox(g[0].faces, 0, 58), {-850, -500, 718, 850, 500, 760});
  expect_box(bbox(g[0].faces, 58, 58), {-832, -482, 702, 832, 482, 718});
  const Faces& m = g[1].faces;
  expect_box(bbox(m, 0, 50), {-663, -330, 672, 663, 330, 706});
  // Face 51 is the foot and face 50 the top of the first leg. The foot lies further out in both x
  // and y, so the leg splays as it goes down.
  expect_pt(centre(m[51]), {-527, -350, 0});
  expect_pt(centre(m[50]), {-453, -304, 698});
  expect_box(bbox(m, 56, 6), {-573, -396, 0, -481, -304, 14});
  // Each leg is followed by its foot plate, so one corner takes 12 faces. The fourth leg therefore
  // starts at 50 + 3 * 12 = 86, and the stretchers at 98.
  expect_pt(centre(m[86]), {453, 304, 698});
  expect_box(bbox(m, 98, 6), {-289.85, -380, 150, 289.85, -320, 190});
  expect_box(bbox(m, 104, 6), {-289.85, 320, 150, 289.85, 380, 190});
  // The brass band closes the joint below the upper slab: at 844 it stands 12 proud of the lower
  // slab's 832 and stays 6 inside the upper slab's 850.
  expect_box(bbox(g[2].faces), {-844, -494, 714, 844, 494, 718});
}

TEST(FurgenDining, MarbleTable) {
  const Groups g = dining_table_marble();
  expect_groups(g, {{C_STONE, "stone", 32}, {C_WALNUT, "wood_dark", 6}, {C_BRASS, "metal_brass", 96}});
  expect_box(bbox(g[0].faces, 0, 8), {-1000, -500, 704, 1000, 500, 760});
  EXPECT_EQ(g[0].faces[0][3], (Pt3{982, 500, 760}));
  expect_box(bbox(g[0].faces, 8, 6), {-549, -409, 0, -411, -271, 22});
  expect_box(bbox(g[1].faces), {-988, -488, 686, 988, 488, 704});
  const Faces& b = g[2].faces;
  // Each end frame is seven boxes, two posts, three rails and two plates, hence 42 faces. Two
  // frames fill faces 0 to 83, which is why the edge strips start at 84.
  expect_box(bbox(b, 0, 6), {-503, -363, 22, -457, -317, 686});
  // The rails fill the clear space between the posts, whose inner faces stand at y = -317 and 317.
  expect_box(bbox(b, 12, 6), {-503, -317, 22, -457, 317, 68});
  expect_box(bbox(b, 18, 6), {-503, -317, 640, -457, 317, 686});
  expect_box(bbox(b, 24, 6), {-503, -317, 118, -457, 317, 145.6});
  expect_box(bbox(b, 30, 6), {-535.2, -395.2, 22, -424.8, -284.8, 30});
  expect_box(bbox(b, 84, 6), {-994, -499, 710, 994, -489, 722});
  expect_box(bbox(b, 90, 6), {-994, 489, 710, 994, 499, 722});
}

TEST(FurgenDining, FarmhouseTable) {
  const Groups g = dining_table_farmhouse();
  expect_groups(g, {{C_OAK, "wood_light", 66}, {C_FRAME, "metal_dark", 24}});
  const Faces& w = g[0].faces;
  expect_box(bbox(w, 0, 6), {-810, -450, 704, 810, 450, 760});
  // The end caps butt against the middle boards at x = -810 and 810 and make up the remaining 90
  // on each side, so all three parts together give the full width of 1800.
  expect_box(bbox(w, 6, 6), {-900, -450, 704, -810, 450, 764});
  expect_box(bbox(w, 12, 6), {810, -450, 704, 900, 450, 764});
  expect_box(bbox(w, 18, 6), {-884, -434, 688, 884, 434, 704});
  expect_pt(centre(w[25]), {-742, -292, 0});
  expect_pt(centre(w[24]), {-646, -196, 682});
  expect_box(bbox(w, 48, 6), {-690, -322, 150, 690, -262, 202});
  // The cross stretcher ends at y = -300 and 300, inside the side stretchers that run from 262 to
  // 322, so it joins them without showing an end beyond them.
  expect_box(bbox(w, 60, 6), {-70, -300, 150, 70, 300, 202});
  // The corners come in the order (-x, -y), (-x, +y), (+x, -y), (+x, +y), with six faces each. The
  // first face of a box is its top, hence z = 210.
  for (int k = 0; k < 4; ++k)
    expect_pt(centre(g[1].faces[6 * std::size_t(k)]), {k < 2 ? -742.0 : 742.0, k % 2 ? 292.0 : -292.0, 210});
  expect_box(bbox(g[1].faces, 0, 6), {-784, -334, 142, -700, -250, 210});
}

TEST(FurgenLiving, CoffeeTablesFirstSet) {
  const Groups r = coffee_wood_rect();
  expect_groups(r, {{C_WALNUT, "wood_dark", 44}, {C_FRAME, "metal_dark", 24}});
  expect_box(bbox(r[0].faces, 0, 8), {-600, -300, 380, 600, 300, 420});
  expect_box(bbox(r[0].faces, 8, 6), {-590, -290, 364, 590, 290, 380});
  expect_box(bbox(r[0].faces, 14, 24), {-564, -264, 0, 564, 264, 364});
  expect_box(bbox(r[1].faces), {-558, -258, 0, 558, 258, 18});
  expect_box(bbox(r[0].faces, 38, 6), {-526, -226, 128, 526, 226, 150});

  const Groups t = coffee_round_tripod();
  expect_groups(t, {{C_STONE, "ceramic", 42}, {C_FRAME, "metal_dark", 172}});
  expect_box(bbox(t[0].faces), {-450, -450, 386, 450, 450, 420});
  const Faces& m = t[1].faces;
  expect_box(bbox(m, 0, 42), {-438, -438, 372, 438, 438, 386});
  expect_box(bbox(m, 42, 34), {-189, -189, 356, 189, 189, 376});
  // Three directions 120 degrees apart, starting at +y and turning anticlockwise, at 0.84 of the
  // top's radius: 0.84 * 450 = 378.
  const Pt2 feet[3] = {{0, 378}, {-327.358, -189}, {327.358, -189}};
  for (int k = 0; k < 3; ++k) {
    // Each leg takes 10 faces and its pad 14, so the stride is 24. The first leg comes after the
    // 42 faces of the plate under the top and the 34 of the hub.
    const std::size_t i = 76 + 24 * std::size_t(k);
    expect_pt(centre(m[i]), {feet[k][0], feet[k][1], 12});
    // The leg leans inwards along its own direction, so its top is the foot scaled from radius 378
    // down to 252.
    expect_pt(centre(m[i + 1]), {feet[k][0] * 252 / 378, feet[k][1] * 252 / 378, 374});
    expect_box(bbox(m, i + 10, 14),
               {feet[k][0] - 26, feet[k][1] - 26, 0, feet[k][0] + 26, feet[k][1] + 26, 18}, 1.0);
  }
  const Pt2 corners[3] = {{0, 315}, {-272.798, -157.5}, {272.798, -157.5}};
  for (int k = 0; k < 3; ++k) {
    const std::size_t i = 148 + 8 * std::size_t(k);
    expect_pt(centre(m[i]), {corners[k][0], corners[k][1], 92});
    // The modulus closes the triangle: the third rod runs from the last corner back to the first.
    expect_pt(centre(m[i + 1]), {corners[(k + 1) % 3][0], corners[(k + 1) % 3][1], 92});
  }
  const Groups t2 = coffee_round_tripod(1200, 600, 420);
  expect_box(bbox(t2[0].faces), {-300, -300, 386, 300, 300, 420});
  // The smaller side sets the radius, here 600 / 2 = 300, so the feet stand at 0.84 * 300 = 252
  // and the brace corners at 0.7 * 300 = 210.
  expect_pt(centre(t2[1].faces[76]), {0, 252, 12});
  expect_pt(centre(t2[1].faces[148]), {0, 210, 92});

  const Groups n = coffee_nest();
  expect_groups(n, {{C_OAK, "wood_light", 88}, {C_FRAME, "metal_dark", 48}});
  expect_box(bbox(n[0].faces, 0, 14), {-409.5, -409.5, 376, 229.5, 229.5, 420});
  expect_box(bbox(n[0].faces, 14, 6), {-397.5, -397.5, 364, 217.5, 217.5, 376});
  expect_pt(centre(n[0].faces[21]), {-363.5, -363.5, 0});
  expect_pt(centre(n[0].faces[38]), {183.5, 183.5, 368});
  // The two tops overlap in plan between -27 and 229.5, which works because the small one ends at
  // 348.6, below the large table's underside at 364.
  expect_box(bbox(n[0].faces, 44, 14), {-27, -27, 312.6, 450, 450, 348.6});
  expect_pt(centre(n[0].faces[65]), {19, 19, 0});
  expect_pt(centre(n[0].faces[82]), {404, 404, 304.6});
  expect_box(bbox(n[1].faces, 0, 6), {-383.5, -383.5, 0, -343.5, -343.5, 12});
  const Groups n2 = coffee_nest(1200, 600, 420);
  // Both tops are square and sized by the width alone, 0.71 * 1200 = 852 and 0.53 * 1200 = 636.
  // The centres move with both sides: the large one is at (-120, -60), a tenth of each.
  expect_box(bbox(n2[0].faces, 0, 14), {-546, -486, 376, 306, 366, 420});
  expect_box(bbox(n2[0].faces, 44, 14), {-36, -177, 312.6, 600, 459, 348.6});
}

TEST(FurgenLiving, CoffeeTablesSecondSet) {
  const Groups g = coffee_glass_gold();
  expect_groups(g, {{C_BRASS, "metal_brass", 72}, {C_GLASS, "glass", 12}});
  const Faces& b = g[0].faces;
  expect_box(bbox(b, 0, 6), {-550, -300, 0, -512, -262, 408});
  expect_box(bbox(b, 18, 6), {512, 262, 0, 550, 300, 408});
  // The rails run from post centre to post centre, x = -531 to 531, so each end is buried in half
  // a post.
  expect_box(bbox(b, 24, 6), {-531, -300, 0, 531, -262, 38});
  expect_box(bbox(b, 30, 6), {-531, -300, 370, 531, -262, 408});
  expect_box(bbox(b, 48, 6), {-550, -281, 0, -512, 281, 38});
  expect_box(bbox(g[1].faces, 0, 6), {-519.6, -269.6, 408, 519.6, 269.6, 420});
  expect_box(bbox(g[1].faces, 6, 6), {-496.8, -246.8, 112, 496.8, 246.8, 122});
  // Only the upper parts follow the height: the glass top moves up to end at 600, while the lower
  // rail and the lower shelf keep their levels.
  const Groups tall = coffee_glass_gold(1100, 600, 600);
  expect_box(bbox(tall[0].faces, 24, 6), {-531, -300, 0, 531, -262, 38});
  expect_box(bbox(tall[1].faces, 6, 6), {-496.8, -246.8, 112, 496.8, 246.8, 122});
  expect_box(bbox(tall[1].faces, 0, 6), {-519.6, -269.6, 588, 519.6, 269.6, 600});

  const Groups m = coffee_marble_round();
  expect_groups(m, {{C_STONE_W, "stone", 46}, {C_DARK, "stone", 42}, {C_BRASS, "metal_brass", 208}});
  expect_box(bbox(m[0].faces), {-380, -300, 388, 160, 240, 420});
  expect_box(bbox(m[1].faces), {80, -80, 294, 480, 320, 322});
  const Faces& mm = m[2].faces;
  expect_box(bbox(mm, 0, 46), {-370, -290, 376, 150, 230, 388});
  expect_box(bbox(mm, 46, 42), {89, -71, 283, 471, 311, 294});
  // The first pedestal is a cone frustum around the large top's centre (-110, -30). Its end radii
  // are fractions of that top's 270: 0.24 gives 64.8 above and 0.34 gives 91.8 on the floor.
  expect_box(bbox({mm[88]}), {-110 - 64.8, -30 - 64.8, 336, -110 + 64.8, -30 + 64.8, 336}, 1.0);
  expect_box(bbox({mm[89]}), {-110 - 91.8, -30 - 91.8, 0, -110 + 91.8, -30 + 91.8, 0}, 1.0);
  EXPECT_NEAR(bbox(mm, 118, 30).x1, -110 + 108, 1e-9);
  EXPECT_NEAR(bbox(mm, 148, 30).z1, 243, 1e-9);
  EXPECT_NEAR(bbox(mm, 148, 30).x1, 280 + 68, 1e-9);
  EXPECT_NEAR(bbox(mm, 178, 30).x1, 280 + 80, 1e-9);
  // Only the smaller side counts, so widening the footprint to 1400 must give the same groups as
  // the default 1000 by 1000.
  EXPECT_TRUE(same_groups(coffee_marble_round(1400, 1000, 420), m));

  const Groups o = coffee_oak_drawer();
  expect_groups(o, {{C_OAK, "wood_light", 56}, {C_BRASS, "metal_brass", 14}});
  const Faces& w = o[0].faces;
  expect_box(bbox(w, 0, 14), {-600, -300, 408, 600, 300, 450});
  expect_box(bbox(w, 14, 6), {-546, -254, 168, 546, 270, 408});
  expect_box(bbox(w, 20, 6), {-554, 256, 182, 554, 274, 392});
  // The handle is centred on z = 288, halfway up the drawer box from 168 to 408, and starts at y =
  // 279, 5 in front of the drawer front's face at 274.
  expect_box(bbox(o[1].faces), {-404, 279, 279, 404, 297, 297});
  expect_box(bbox(w, 26, 6), {-526, -240, 96, 526, 256, 116});
  expect_pt(centre(w[33]), {-536, -236, 0});
  // The legs carry the drawer box and stay clear of the drawer front.
  const Box3 legs = bbox(w, 32, 24);
  EXPECT_EQ(legs.z1, 168);
  EXPECT_LE(legs.z1, 182);
  const Groups high = coffee_oak_drawer(1200, 600, 600);
  expect_box(bbox(high[0].faces, 26, 30), {-567, -267, 0, 567, 267, 168});
  // Raising the table by 150 lifts the handle by 75, half as much, because it stays in the middle
  // of a box whose bottom does not move.
  expect_box(bbox(high[1].faces), {-404, 279, 354, 404, 297, 372});
}

TEST(FurgenLiving, DiningChairs) {
  const Groups c = dining_chair();
  expect_groups(c, {{C_FRAME, "metal_dark", 36}, {C_BEIGE, "fabric", 36}});
  expect_box(bbox(c[0].faces, 0, 6), {-219, -265, 0, -189, -235, 376});
  // The seat plate overlaps its neighbours by 2 on both sides: the legs end at 376, above its
  // underside at 374, and the cushion starts at 386, below its top at 388.
  expect_box(bbox(c[0].faces, 24, 6), {-206, -260, 374, 206, 260, 388});
  expect_box(bbox(c[1].faces, 0, 18), {-212, -264, 386, 212, 264, 450});
  expect_box(bbox(c[1].faces, 18, 18), {-184, -276, 426, 184, -218, 850});
  // The cap encloses the back cushion's upper edge, reaching past it at front and rear. Its rear
  // face at -284 is the 4 of plan overhang allowed for this row.
  expect_box(bbox(c[0].faces, 30, 6), {-184, -284, 836, 184, -214, 850});

  const Groups w = dining_chair_wood();
  expect_groups(w, {{C_WALNUT, "wood_dark", 68}});
  const Faces& f = w[0].faces;
  // The rear legs, at negative y, run the full 900 and carry the back. The front legs stop at the
  // seat height of 450.
  expect_box(bbox(f, 0, 6), {-217, -257, 0, -175, -215, 900});
  expect_box(bbox(f, 6, 6), {-217, 215, 0, -175, 257, 450});
  expect_box(bbox(f, 24, 14), {-221, -261, 416, 221, 261, 450});
  expect_box(bbox(f, 38, 6), {-213, -259, 546, 213, -211, 604});
  expect_box(bbox(f, 56, 6), {-183, -229, 318, 183, -197, 352});
  expect_box(bbox(f, 62, 6), {-183, 197, 318, 183, 229, 352});

  // The back height is clamped; the seat stays at 450.
  struct Case {
    double h, zt_soft, zt_wood;
  };
  // One height below the range, one above it and one inside. Both chairs share the lower limit of
  // 770 but differ at the upper one, 880 for the soft chair and 910 for the wooden one; 800 passes
  // through unchanged.
  for (const Case& k : {Case{600, 770, 770}, Case{1000, 880, 910}, Case{800, 800, 800}}) {
    SCOPED_TRACE(k.h);
    const Groups a = dining_chair(460, 560, k.h), b = dining_chair_wood(450, 530, k.h);
    EXPECT_EQ(bbox(a).z1, k.zt_soft);
    EXPECT_EQ(bbox(a[1].faces, 0, 18).z1, 450);
    EXPECT_EQ(bbox(b).z1, k.zt_wood);
    EXPECT_EQ(bbox(b[0].faces, 24, 14).z1, 450);
    EXPECT_EQ(bbox(b[0].faces, 38, 6).z0, 546);
  }
  const Faces low = dining_chair_wood(450, 530, 600)[0].faces;
  // With the height raised to 770, the two upper back slats start 130 and 76 below the top, still
  // above the lowest slat, which spans 546 to 604.
  EXPECT_EQ(bbox(low, 44, 6).z0, 640);
  EXPECT_EQ(bbox(low, 50, 6).z0, 694);
}

}  // namespace
}  // namespace orvu::furgen
