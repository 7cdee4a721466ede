// The TV-wall kit and its run-time TV-frame rule, the eight TV walls, and the
// catalogue rows of the TV, art and bathroom family.

#include "contract.h"
#include "furgen/catalogue.h"
#include "furgen/tv_bath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

namespace orvu::furgen {
namespace {

using test::ANY;
using test::bbox;
using test::Box3;
using test::expect_box;
using test::expect_groups;

// Extents of the k-th six-face box of a group (every TV-wall piece is a box).
Box3 nth_box(const Groups& g, std::size_t group, std::size_t k) {
  // The check makes a wrong index show up as a test failure: box k owns faces 6k to 6k + 5, so k =
  // 2 needs at least 18 faces. It is an EXPECT because gtest's ASSERT macros need a function
  // returning void, and this one returns a Box3.
  EXPECT_LE(6 * k + 6, g.at(group).faces.size());
  return bbox(g.at(group).faces, 6 * k, 6);
}
// Integer division, so the count means something only for groups made wholly of six-face boxes;
// 108 faces give 18.
std::size_t boxes(const Groups& g, std::size_t group) { return g.at(group).faces.size() / 6; }

// Builds a catalogue entry by its key and compares the result with a second copy made by calling
// the generator directly, so both the stored metadata and the bound arguments are pinned. The
// table runs from 47 to 59 and from 64 to 77; numbers 60 to 63 have no entry here.
TEST(FurgenTvBathRows, EveryRowBuildsItsModelInsideItsBox) {
  // One expected catalogue row. The sizes w, d and h are the catalogue's figures, while box is
  // what the geometry really spans, and the two may differ.
  struct Want {
    int no;
    const char *key, *name, *cat;
    int w, d, h;
    bool stretch;
    const char* plan;
    Groups direct;  // the generator called with the row's bound style arguments
    std::size_t groups;
    Box3 box;  // extents of the whole model
  };
  // The boxes are centred on x and y with the floor at z = 0, so a depth of 280 puts the back at
  // -140. Change a generator's default and both its direct copy and the catalogue build may move
  // together; the literal box and group count are what still catch it. The last row's top comes to
  // about 1060.62, from 1046 + 15 sin(3 pi / 7).
  const Want rows[] = {
      {47,
       "gen_art_single",
       "单幅装饰画",
       "软装",
       700,
       42,
       950,
       false,
       "gen_art_single",
       art_single(),
       8,
       {-350, -21, 0, 350, 21, 950}},
      {48,
       "gen_art_triptych",
       "三联装饰画",
       "软装",
       1350,
       42,
       800,
       false,
       "gen_art_triptych",
       art_triptych(),
       22,
       {-675, -21, 0, 675, 21, 800}},
      // The picture's background stands 1 mm and its sun 2 mm proud of the block.
      {49,
       "gen_art_canvas",
       "无框帆布画",
       "软装",
       800,
       32,
       1000,
       false,
       "gen_art_canvas",
       art_canvas(),
       5,
       {-400, -16, 0, 400, 18, 1000}},
      // TV walls: the LED strips stop 8 to 20 mm short of the front plane.
      {50,
       "gen_tvwall_stone",
       "极简岩板电视墙",
       "电视墙",
       3000,
       280,
       2500,
       true,
       "gen_tvwall_stone",
       tvwall_stone(),
       7,
       {-1500, -140, 0, 1500, 128, 2500}},
      {51,
       "gen_tvwall_slat",
       "木格栅电视墙",
       "电视墙",
       3200,
       240,
       2500,
       true,
       "gen_tvwall_slat",
       tvwall_wood_slat(),
       7,
       {-1600, -120, 0, 1600, 112, 2500}},
      {52,
       "gen_tvwall_marble",
       "轻奢大理石电视墙",
       "电视墙",
       3600,
       300,
       2600,
       true,
       "gen_tvwall_marble",
       tvwall_luxury_marble(),
       7,
       {-1800, -150, 0, 1800, 138, 2600}},
      // The outermost slices of the curved ends reach 36.346 behind the back face.
      {53,
       "gen_tvwall_curve",
       "奶油弧形电视墙",
       "电视墙",
       2800,
       320,
       2400,
       true,
       "gen_tvwall_curve",
       tvwall_curve_cream(),
       6,
       {-1400, -196.346, 0, 1400, 142, 2400}},
      {54,
       "gen_tvwall_storage",
       "满墙收纳电视墙",
       "电视墙",
       3600,
       380,
       2500,
       true,
       "gen_tvwall_storage",
       tvwall_wall_storage(),
       6,
       {-1800, -190, 0, 1800, 190, 2500}},
      {55,
       "gen_tvwall_arch",
       "微水泥拱形电视墙",
       "电视墙",
       3000,
       300,
       2500,
       true,
       "gen_tvwall_arch",
       tvwall_microcement_arch(),
       6,
       {-1500, -150, 0, 1500, 138, 2500}},
      {56,
       "gen_tvwall_vitrine",
       "长虹玻璃展示电视墙",
       "电视墙",
       3200,
       340,
       2500,
       true,
       "gen_tvwall_vitrine",
       tvwall_glass_vitrine(),
       7,
       {-1600, -170, 0, 1600, 162, 2500}},
      {57,
       "gen_tvwall_frame",
       "金属框架悬浮电视墙",
       "电视墙",
       3000,
       300,
       2500,
       true,
       "gen_tvwall_frame",
       tvwall_metal_frame(),
       6,
       {-1500, -150, 0, 1500, 130, 2500}},
      {58,
       "gen_tv_console",
       "现代岩板电视柜",
       "柜类",
       1800,
       400,
       420,
       false,
       "gen_tv_console",
       tv_console_fixed(),
       6,
       {-900, -200, 0, 900, 200, 420}},
      {59,
       "gen_tv_console_oak",
       "实木电视柜",
       "柜类",
       1600,
       420,
       450,
       false,
       "gen_tv_console",
       tv_console_oak(),
       5,
       {-800, -210, 0, 800, 210, 450}},
      // Knobs stand 13 mm in front of the carcass.
      {64,
       "gen_mirror_cabinet",
       "浴室镜柜",
       "卫浴",
       800,
       150,
       900,
       false,
       "mirror_cabinet",
       mirror_cabinet(),
       4,
       {-400, -75, 0, 400, 88, 900}},
      // The column is not confined to its box.
      {65,
       "gen_shower_set",
       "淋浴花洒柱",
       "卫浴",
       250,
       250,
       1100,
       false,
       "shower_set",
       shower_set(),
       2,
       {-112, -125, 0, 112, 229, 1138}},
      // Enclosures: end posts and handles stand past the glass lines.
      {66,
       "gen_shower_corner",
       "方形转角淋浴房",
       "卫浴",
       900,
       900,
       2000,
       false,
       "shower_corner",
       shower_enclosure(900, 900, 2000, "corner", "chrome"),
       5,
       {-458, -458, 0, 453, 481, 2000}},
      {67,
       "gen_shower_diamond",
       "钻石型淋浴房",
       "卫浴",
       900,
       900,
       2000,
       false,
       "shower_diamond",
       shower_enclosure(900, 900, 2000, "diamond"),
       5,
       {-458, -458, 0, 453, 453, 2000}},
      {68,
       "gen_shower_quadrant",
       "扇形弧形淋浴房",
       "卫浴",
       900,
       900,
       2000,
       false,
       "shower_quadrant",
       shower_enclosure(900, 900, 2000, "quadrant"),
       5,
       {-450.841, -450.841, 0, 452.976, 452.976, 2000}},
      {69,
       "gen_shower_frameless",
       "无框极简淋浴房",
       "卫浴",
       1000,
       1000,
       2000,
       false,
       "shower_frameless",
       shower_enclosure(1000, 1000, 2000, "frameless", "none"),
       5,
       {-500, -500, 0, 525, 507, 1958}},
      {70,
       "gen_shower_black",
       "黑钛窄框淋浴房",
       "卫浴",
       1000,
       900,
       2000,
       false,
       "shower_black",
       shower_enclosure(1000, 900, 2000, "black", "black"),
       5,
       {-508, -458, 0, 503, 463, 2000}},
      {71,
       "gen_shower_walkin",
       "一字体浴屏淋浴房",
       "卫浴",
       1200,
       900,
       2000,
       false,
       "shower_walkin",
       shower_enclosure(1200, 900, 2000, "walkin"),
       5,
       {-608, -450, 0, 603, 467, 2000}},
      // Heads: each catalogue depth puts the head's front at its own place.
      {72,
       "gen_shower_head_round",
       "花洒·圆形顶喷",
       "卫浴",
       280,
       340,
       1150,
       false,
       "shower_head_round",
       shower_head(280, 340, 1150, "round"),
       3,
       {-118, -170, 0, 118, 170, 1130}},
      {73,
       "gen_shower_head_square",
       "花洒·方形数显",
       "卫浴",
       340,
       360,
       1150,
       false,
       "shower_head_square",
       shower_head(340, 360, 1150, "square"),
       3,
       {-160, -164, 0, 160, 196, 1070}},
      {74,
       "gen_shower_head_bar",
       "花洒·长条雨淋",
       "卫浴",
       720,
       300,
       1150,
       false,
       "shower_head_bar",
       shower_head(720, 300, 1150, "bar"),
       3,
       {-350, -150, 0, 350, 156, 1070}},
      {75,
       "gen_shower_head_thermo",
       "花洒·恒温数显",
       "卫浴",
       280,
       340,
       1150,
       false,
       "shower_head_thermo",
       shower_head(280, 340, 1150, "thermo"),
       3,
       {-110, -198, 0, 110, 156, 1124}},
      {76,
       "gen_shower_head_black",
       "花洒·黑钛方管",
       "卫浴",
       320,
       340,
       1150,
       false,
       "shower_head_black",
       shower_head(320, 340, 1150, "black"),
       3,
       {-150, -158, 0, 150, 192, 1070}},
      {77,
       "gen_shower_head_concealed",
       "花洒·入墙暗装",
       "卫浴",
       300,
       420,
       1150,
       false,
       "shower_head_concealed",
       shower_head(300, 420, 1150, "concealed"),
       3,
       {-140, -210, 0, 140, 226, 1046 + 15 * std::sin(3 * std::numbers::pi / 7)}},
  };
  for (const Want& x : rows) {
    SCOPED_TRACE(x.key);
    // The result carries the catalogue row beside the built groups, so metadata and geometry come
    // from the same lookup.
    const BuildResult r = build(x.key);
    const GenModelSpec& row = r.spec;
    EXPECT_EQ(row.no, x.no);
    EXPECT_EQ(row.name, x.name);
    EXPECT_EQ(row.cat, x.cat);
    // The type is checked apart from the value because JSON numbers compare by value: a stored
    // 700.0 would still equal 700 in the comparisons that follow.
    EXPECT_TRUE(row.w.is_number_integer() && row.d.is_number_integer() && row.h.is_number_integer());
    EXPECT_EQ(row.w, x.w);
    EXPECT_EQ(row.d, x.d);
    EXPECT_EQ(row.h, x.h);
    // A row that does not stretch must have no fit value at all; an empty string would fail here.
    EXPECT_EQ(row.fit, x.stretch ? std::optional<std::string>("stretch") : std::nullopt);
    // The plan is not always the key: both TV consoles share gen_tv_console, and the shower rows
    // drop the gen_ prefix.
    EXPECT_EQ(row.plan, std::optional<std::string>(x.plan));
    EXPECT_TRUE(test::meets_contract(r.groups));
    EXPECT_EQ(r.groups.size(), x.groups);
    // This ties the key to its style arguments. If gen_shower_black were bound to another style,
    // its metadata could still match but its groups would differ from the direct call.
    EXPECT_TRUE(test::same_groups(r.groups, x.direct));
    expect_box(bbox(r.groups), x.box);
  }
}

// Pins the opening as left, right, bottom and top for a given wall width and height. The wall
// modules' cut faces and the TV frame size both rest on these numbers.
TEST(FurgenTvWallKit, OpeningOfAWall) {
  struct Case {
    double w, h;
    TvVoid want;
  };
  // The width cases fit a half-width of 0.46 w capped at 770: 0.46 x 1600 = 736, while 0.46 x 2800
  // = 1288 is capped. The bottom fits 0.3 h, held between 120 and 705: 0.3 x 1500 = 450, and 0.3 x
  // 2400 = 720 is cut to 705. At 1500 high the top, 1440, is h - 60.
  const Case cases[] = {
      {3000, 2500, {-770, 770, 705, 1635}},
      {2800, 2400, {-770, 770, 705, 1635}},
      {3600, 2600, {-770, 770, 705, 1635}},
      {1600, 2500, {-736, 736, 705, 1635}},  // 0.46 w
      {3000, 1500, {-770, 770, 450, 1440}},
      {3000, 1200, {-770, 770, 360, 1160}},  // too short: raised to min(h - 40, z0 + 840)
      {3000, 100, {-770, 770, 120, 60}},     // very low: the top falls below the bottom, nothing raised
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
    const TvVoid v = _tv_void(c.w, c.h);
    EXPECT_NEAR(v.vx0, c.want.vx0, 1e-9);
    EXPECT_NEAR(v.vx1, c.want.vx1, 1e-9);
    EXPECT_NEAR(v.vz0, c.want.vz0, 1e-9);
    EXPECT_NEAR(v.vz1, c.want.vz1, 1e-9);
  }
}

// The frame is the opening less 45 mm on all four sides. For a 3000 x 2500 wall that gives 1540 -
// 90 = 1450 wide, 930 - 90 = 840 high and a bottom at 705 + 45 = 750.
TEST(FurgenTvWallKit, FrameSizeOfTheTvThatFillsTheOpening) {
  using W = std::optional<double>;
  struct Case {
    W w, h;
    double tw, th, tz;
  };
  // With no sizes given, the half-width is 0.46 x 1540 = 708.4, so the frame is 1416.8 - 90 =
  // 1326.8 wide. Width and height default separately, as the row with only a height shows. A width
  // of 0 leaves just the margins, hence -90.
  const Case cases[] = {
      {3000.0, 2500.0, 1450, 840, 750},
      {std::nullopt, std::nullopt, 1326.8, 1026, 549},  // a 1540 x 1680 wall, narrowed by the 0.46 rule
      {1600.0, 2500.0, 1382, 840, 750},
      {1000.0, 2500.0, 830, 840, 750},
      {3000.0, 1500.0, 1450, 900, 495},
      {3000.0, 1200.0, 1450, 710, 405},
      {std::nullopt, 2500.0, 1326.8, 840, 750},
      {0.0, 2500.0, -90, 840, 750},  // 0 is a size, not the default
  };
  for (const Case& c : cases) {
    // The -1 only labels a size that was not given in the failure message; the call below receives
    // the empty optional itself.
    SCOPED_TRACE(testing::Message() << c.w.value_or(-1) << " x " << c.h.value_or(-1));
    const auto [tw, th, tz] = tv_frame_size(c.w, c.h);
    EXPECT_NEAR(tw, c.tw, 1e-9);
    EXPECT_NEAR(th, c.th, 1e-9);
    EXPECT_NEAR(tz, c.tz, 1e-9);
  }
  // Exact equality is intended: leaving the sizes out must take the same path as passing 1540 and
  // 1680, with no separate rounding.
  EXPECT_EQ(tv_frame_size(), tv_frame_size(1540.0, 1680.0));
  // Keeps the three constants in step with the computed rule for a full-size wall, so changing the
  // opening or the margin alone fails here.
  EXPECT_EQ(tv_frame_size(3000.0, 2500.0), std::make_tuple(TV_W, TV_H, TV_BOTTOM));
}

// The cut returns up to four boxes in a fixed order: below, above, left, right. A piece with no
// room is skipped and the later ones move up, so the indices in these tests depend on which edges
// the opening touches.
TEST(FurgenTvWallKit, FaceCutAroundTheOpening) {
  // Face 0..1000 by 0..800, 20..30 deep.
  const auto cut = [](double vx0, double vx1, double vz0, double vz1) {
    // Fixes the face and its depth so that the cases vary only the opening.
    return _face_minus_void(0, 1000, 0, 800, 20, 30, vx0, vx1, vz0, vz1);
  };
  // An opening as large as the face leaves nothing, and the result is an empty list.
  EXPECT_TRUE(cut(0, 1000, 0, 800).empty());
  EXPECT_TRUE(cut(0.5, 999.5, 0.5, 799.5).empty());  // slivers of 0.5 mm are not built
  // Just over the 0.5 mm limit the left strip is built. The opening reaches the other three edges,
  // so it is the only box.
  EXPECT_EQ(cut(0.5001, 1000, 0, 800).size(), 6u);
  // Touching the bottom edge only: above, left, right.
  const Faces f = cut(300, 700, 0, 500);
  // Fatal, because the checks after it read faces up to index 17.
  ASSERT_EQ(f.size(), 18u);
  expect_box(bbox(f, 0, 6), {0, 20, 500, 1000, 30, 800});
  expect_box(bbox(f, 6, 6), {0, 20, 0, 300, 30, 500});
  expect_box(bbox(f, 12, 6), {700, 20, 0, 1000, 30, 500});
  // Straddling the left edge: no left piece; the strips keep the full width and
  // the right piece the opening's height.
  const Faces s = cut(-100, 400, 200, 600);
  // The opening starts at x = -100, outside the face, so the left piece has no width. Below, above
  // and right remain, which makes three boxes.
  ASSERT_EQ(s.size(), 18u);
  expect_box(bbox(s, 0, 6), {0, 20, 0, 1000, 30, 200});
  expect_box(bbox(s, 6, 6), {0, 20, 600, 1000, 30, 800});
  expect_box(bbox(s, 12, 6), {400, 20, 200, 1000, 30, 600});
}

TEST(FurgenTvWallKit, LinerBandAndLed) {
  // The argument is the y of the plane the liner stands on. The liner is inset 10 mm from the
  // standard opening on each side: 770 becomes 760, 705 becomes 715 and 1635 becomes 1625. The
  // other two lists come back empty.
  auto [liner, sc, bd] = _tvwall_screen(-80);
  expect_box(bbox(liner), {-760, -80, 715, 760, -80 + TV_NICHE_Y, 1625});
  EXPECT_EQ(liner.size(), 6u);
  EXPECT_TRUE(sc.empty());
  EXPECT_TRUE(bd.empty());

  // The second value is the first less the 380 passed in: 630 - 380 = 250. The flag moves both by
  // the same amount, and the low wall brings the pair down to 550 and 170.
  EXPECT_EQ(_tvwall_layout(3000, 2500, 380, true), std::make_pair(630.0, 250.0));
  EXPECT_EQ(_tvwall_layout(3000, 2500, 380, false), std::make_pair(750.0, 370.0));
  EXPECT_EQ(_tvwall_layout(3000, 1500, 380, true), std::make_pair(550.0, 170.0));

  const Faces led = box(0, 0, 0, 1, 1, 1);
  // Wrapping must add only the colour and preset; the faces have to come back unchanged and in one
  // group.
  const Groups g = _tvwall_led(led);
  expect_groups(g, {{C_TVW_LED, "led", 6}});
  EXPECT_EQ(g[0].faces, led);
}

// Every TV wall at its catalogue size: the back panel is exactly as thick as
// its TVWALL_BACK_T entry, the liner stands on it, the opening is the standard
// one, and the LED group comes last.
TEST(FurgenTvWalls, BackPanelMatchesTheHangingTable) {
  // The lookup takes the whole key, so the same name with a lib_ prefix has no thickness.
  EXPECT_EQ(tvwall_back_t("gen_tvwall_stone"), 60.0);
  EXPECT_EQ(tvwall_back_t("lib_gen_tvwall_stone"), std::nullopt);
  // Driven by the table itself, so an entry added there is tested without a change here, provided
  // its key can be built and it follows the group order assumed below.
  for (const auto& [key, back_t] : TVWALL_BACK_T) {
    SCOPED_TRACE(std::string(key));
    const BuildResult r = build(key);
    const double w = r.spec.w.get<double>(), l = r.spec.d.get<double>(), h = r.spec.h.get<double>();
    // The model is centred in depth, so the back is at -l / 2. For the stone wall, 280 deep with a
    // 60 mm panel, py is -140 + 60 = -80.
    const double y0 = -l / 2, py = y0 + back_t;
    // Relies on the back panel being the first box of the first group; a generator that adds
    // another piece ahead of it breaks this check.
    const Box3 back = nth_box(r.groups, 0, 0);
    EXPECT_DOUBLE_EQ(back.y0, y0);
    EXPECT_DOUBLE_EQ(back.y1, py);
    EXPECT_DOUBLE_EQ(back.z0, 0);
    EXPECT_DOUBLE_EQ(back.z1, h);
    // The liner is the only content of the first bezel group.
    std::size_t liner_group = 0;
    // The liner's position is searched for because it varies: it is group 3 in the stone wall and
    // group 2 in the marble one.
    while (liner_group < r.groups.size() && test::preset_key(r.groups[liner_group].preset) != "plastic")
      ++liner_group;
    // Covers two failures at once: the search ending without a plastic group, which leaves the
    // index at size(), and a liner with no glass group after it.
    ASSERT_LT(liner_group + 1, r.groups.size());
    expect_box(bbox(r.groups[liner_group].faces), {-760, py, 715, 760, py + 8, 1625});
    EXPECT_TRUE(r.groups[liner_group + 1].faces.empty());
    EXPECT_EQ(test::preset_key(r.groups[liner_group + 1].preset), "glass");
    EXPECT_EQ(tv_frame_size(w, h), std::make_tuple(1450.0, 840.0, 750.0));
    const auto& last = r.groups.back();
    // The outer parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the commas inside the braces.
    EXPECT_EQ((Rgb{int(last.col.r), int(last.col.g), int(last.col.b)}), C_TVW_LED);
    EXPECT_EQ(test::preset_key(last.preset), "led");
  }
}

// Checks the group order, then sample boxes from the groups, then the width at which an extra fin
// appears.
TEST(FurgenTvWalls, StoneSlab) {
  const Groups g = tvwall_stone();
  // The first 30 faces are the back panel and the four pieces left around the opening. Groups are
  // matched by position, so the empty glass group has to stay in the list.
  expect_groups(g, {{C_TVW_STONE, "ceramic", 30},
                    {C_TVW_GRAY, "ceramic", 6},
                    {C_TVW_BLACK, "metal_dark", 18},
                    {C_TVW_BEZEL, "plastic", 6},
                    {C_TVW_BEZEL, "glass", 0},
                    {C_TVW_SHELF, "wood_dark", 6},
                    {C_TVW_LED, "led", 6}});
  expect_box(nth_box(g, 0, 1), {-780, -80, 0, 1500, -56, 705});
  expect_box(nth_box(g, 0, 3), {-780, -80, 705, -770, -56, 1635});  // the 10 mm left piece
  expect_box(nth_box(g, 0, 4), {770, -80, 705, 1500, -56, 1635});
  // The grey strip meets the slab at x = -780, which is 0.26 x 3000 from the centre.
  expect_box(nth_box(g, 1, 0), {-1500, -80, 0, -780, -56, 2500});
  expect_box(nth_box(g, 2, 0), {-800, -56, 0, -788, -40, 2500});
  expect_box(nth_box(g, 2, 1), {788, -56, 0, 800, -40, 2500});
  expect_box(nth_box(g, 2, 2), {-1094, -134, 610, 1094, 126, 630});
  expect_box(nth_box(g, 5, 0), {-1080, -130, 250, 1080, 120, 610});
  // The strip hangs 2 mm under the cabinet, whose underside is at 250, and its front stands 8 mm
  // past the cabinet's at 120.
  expect_box(nth_box(g, 6, 0), {-1080, 118, 238, 1080, 128, 248});
  // The seam fin comes only beyond 3192.3 mm.
  EXPECT_EQ(boxes(tvwall_stone(3190), 2), 3u);
  const Groups wide = tvwall_stone(3200);
  // The seam is at 0.26 w: 832 for a 3200 wall, so the 12 mm fin runs from -838 to -826. At 3190
  // it is 829.4, short of the 830 where the fin starts. The assertion is fatal since a missing fin
  // would shift the index read next.
  ASSERT_EQ(boxes(wide, 2), 4u);
  expect_box(nth_box(wide, 2, 2), {-838, -56, 0, -826, -40, 2500});
}

TEST(FurgenTvWalls, WoodSlat) {
  const Groups g = tvwall_wood_slat();
  expect_groups(g, {{C_TVW_OAK, "wood_light", 6},
                    {C_TVW_SLAT, "wood_light", 108},
                    {C_TVW_STONE, "ceramic", 24},
                    {C_TVW_BEZEL, "plastic", 6},
                    {C_TVW_BEZEL, "glass", 0},
                    {C_TVW_TRAV, "ceramic", 6},
                    {C_TVW_LED, "led", 6}});
  // Slat width is 0.52 of the 64 mm pitch, which is 3200 / 50. The first centre is half a pitch in
  // from the edge: -1600 + 32 = -1568.
  const double sw = 33.28;
  expect_box(nth_box(g, 1, 0), {-1568 - sw / 2, -70, 0, -1568 + sw / 2, -20, 2500});
  // Eight pitches on, at -1056, is the last slat on the left; its edge at -1039.36 clears the
  // stone band at -1030. The next, centred at -992, would overlap the band, so index 9 is already
  // the first slat on the right.
  expect_box(nth_box(g, 1, 8), {-1056 - sw / 2, -70, 0, -1056 + sw / 2, -20, 2500});
  expect_box(nth_box(g, 1, 9), {1056 - sw / 2, -70, 0, 1056 + sw / 2, -20, 2500});
  expect_box(nth_box(g, 2, 0), {-1030, -70, 0, 1030, -50, 705});
  expect_box(nth_box(g, 2, 2), {-1030, -70, 705, -770, -50, 1635});
  expect_box(nth_box(g, 5, 0), {-1408, -114, 0, 1408, 104, 180});
  expect_box(nth_box(g, 6, 0), {-1408, 102, 180, 1408, 112, 192});
  // Slats left outside the stone band, by wall width.
  for (const auto& [w, n] : {std::pair{3000.0, 16u}, {2400.0, 12u}, {2000.0, 6u}, {1600.0, 2u}, {1000.0, 0u}})
    EXPECT_EQ(boxes(tvwall_wood_slat(w), 1), n) << w;
}

// The arch is built from 30 upright slices with stepped lower ends, under one straight piece
// across the top. The LED group holds 30 arc pieces followed by the shelf strip.
TEST(FurgenTvWalls, MicrocementArch) {
  const Groups g = tvwall_microcement_arch();
  expect_groups(g, {{C_TVW_CREAM, "ceramic", 24},
                    {C_TVW_CREAM, "ceramic", 180},
                    {C_TVW_BEZEL, "plastic", 6},
                    {C_TVW_BEZEL, "glass", 0},
                    {C_TVW_CREAM, "ceramic", 6},
                    {C_TVW_LED, "led", 186}});
  expect_box(nth_box(g, 0, 1), {-1500, -80, 0, -950, -24, 2500});
  expect_box(nth_box(g, 0, 3), {-950, -80, 1944, 950, -24, 2500});
  // A slice is 1900 / 30 = 63.333 wide and takes its height from its middle. The numbers fit an
  // ellipse starting at 1450 and rising 494: at x = -918.333 it gives 1450 + 494 x sqrt(1 -
  // (918.333 / 950)^2) = 1576.483.
  expect_box(nth_box(g, 1, 0), {-950, -80, 1576.483, -886.667, -24, 1944});
  const Box3 first_led = nth_box(g, 5, 0);
  // An arc piece is tilted, so its bounding box is compared by centre and width, to the three
  // decimals the expected numbers carry.
  EXPECT_NEAR((first_led.x0 + first_led.x1) / 2, -920.237, 1e-3);
  EXPECT_NEAR((first_led.z0 + first_led.z1) / 2, 1475.078, 1e-3);
  EXPECT_NEAR(first_led.x1 - first_led.x0, 107.667, 1e-3);
  expect_box(nth_box(g, 4, 0), {-1320, -140, 250, 1320, 132, 284});
  expect_box(nth_box(g, 5, 30), {-1320, 128, 238, 1320, 138, 248});
  // Narrow wall: aw stays 420 even past w / 2; low wall: the rise keeps its floor of 120.
  const Groups narrow = tvwall_microcement_arch(800);
  expect_box(nth_box(narrow, 0, 1), {-420, -80, 0, -400, -24, 2500});
  // The rise is 0.52 of the half-width: 0.52 x 420 = 218.4 above 1450.
  EXPECT_NEAR(nth_box(narrow, 0, 3).z0, 1668.4, 1e-9);
  // The arc starts at 0.58 h = 348, and the floor of 120 lifts its top to 468.
  EXPECT_NEAR(nth_box(tvwall_microcement_arch(3000, 300, 600), 0, 3).z0, 468, 1e-9);
  // Here the limit is the wall's height: the arch top stops 140 below it, 1200 - 140 = 1060.
  EXPECT_NEAR(nth_box(tvwall_microcement_arch(3000, 300, 1200), 0, 3).z0, 1060, 1e-9);
}

// Two cabinets of six metal boxes flank the opening, left one first, so index 6 of that group
// starts the right cabinet. Shelf strips come before the bench strip in the LED group.
TEST(FurgenTvWalls, FlutedGlassVitrine) {
  const Groups g = tvwall_glass_vitrine();
  expect_groups(g, {{C_TVW_MARBLE, "ceramic", 30},
                    {C_TVW_BLACK, "metal_dark", 72},
                    {C_TVW_GLASS, "glass", 216},
                    {C_TVW_BEZEL, "plastic", 6},
                    {C_TVW_BEZEL, "glass", 0},
                    {C_TVW_TRAV, "ceramic", 6},
                    {C_TVW_LED, "led", 30}});
  expect_box(nth_box(g, 1, 0), {-1584, -120, 0, -1568, 130, 2500});
  expect_box(nth_box(g, 1, 1), {-976, -120, 0, -960, 130, 2500});
  expect_box(nth_box(g, 1, 4), {-1568, -114, 850, -976, 124, 866});
  expect_box(nth_box(g, 1, 5), {-1568, -114, 1675, -976, 124, 1691});
  // The cabinet is 592 wide between its posts and holds 18 reeds at a pitch of 32.889. A reed is 3
  // mm narrower than its pitch, with 1.5 mm left on either side, which gives -1566.5 to -1536.611.
  expect_box(nth_box(g, 2, 0), {-1566.5, 122, 16, -1536.611, 130, 2484});
  expect_box(nth_box(g, 4 + 2, 0), {-1560, 90, 838, -984, 104, 846});
  expect_box(nth_box(g, 5, 0), {-790, -162, 0, 790, 154, 230});
  expect_box(nth_box(g, 6, 4), {-790, 152, 230, 790, 162, 242});
  // Cabinets from 2082 mm: 200 wide with eight 21 mm reeds; none below.
  const Groups at = tvwall_glass_vitrine(2082);
  EXPECT_EQ(boxes(at, 2), 16u);
  EXPECT_NEAR(nth_box(at, 2, 0).x1 - nth_box(at, 2, 0).x0, 18, 1e-9);
  const Groups below = tvwall_glass_vitrine(2081);
  // The metal and glass groups stay in the list with no faces, so the later group indices hold at
  // any of these widths.
  EXPECT_TRUE(below[1].faces.empty());
  EXPECT_TRUE(below[2].faces.empty());
  EXPECT_EQ(boxes(below, 6), 1u);
  const Groups wide = tvwall_glass_vitrine(4000);
  EXPECT_EQ(boxes(wide, 2), 46u);
  // At 4000 the inner edge follows 0.3 w = 1200, having passed the 825 minimum.
  EXPECT_DOUBLE_EQ(nth_box(wide, 1, 6).x0, 1200);
  EXPECT_DOUBLE_EQ(nth_box(wide, 1, 7).x1, 1984);
}

// Shelves that cross the height of the opening are split into a left and a right piece; those
// clear of it run the full width. The LED group has one strip per shelf piece.
TEST(FurgenTvWalls, MetalFrame) {
  const Groups g = tvwall_metal_frame();
  expect_groups(g, {{C_TVW_STONE, "ceramic", 30},
                    {C_TVW_BLACK, "metal_dark", 24},
                    {C_TVW_BEZEL, "plastic", 6},
                    {C_TVW_BEZEL, "glass", 0},
                    {C_TVW_SHELF, "wood_dark", 24},
                    {C_TVW_LED, "led", 24}});
  expect_box(nth_box(g, 0, 0), {-1480, -150, 0, 1480, -90, 2500});
  expect_box(nth_box(g, 1, 0), {-1500, -90, 0, -1460, -44, 2500});
  expect_box(nth_box(g, 1, 3), {-1500, -90, 0, 1500, -44, 40});
  expect_box(nth_box(g, 4, 0), {-1480, -138, 495, 1480, 124, 521});
  // The middle shelf sits at the opening's mid-height, (705 + 1635) / 2 = 1170, and its pieces
  // stop 50 mm outside the opening, at 820.
  expect_box(nth_box(g, 4, 1), {-1480, -138, 1170, -820, 124, 1196});
  expect_box(nth_box(g, 4, 2), {820, -138, 1170, 1480, 124, 1196});
  expect_box(nth_box(g, 4, 3), {-1480, -138, 1755, 1480, 124, 1781});
  expect_box(nth_box(g, 5, 1), {-1460, 120, 1160, -840, 130, 1168});
  // Split pieces of exactly 120 are built, shorter ones left out.
  EXPECT_EQ(boxes(tvwall_metal_frame(1920), 4), 4u);
  EXPECT_EQ(boxes(tvwall_metal_frame(1900), 4), 2u);
  EXPECT_EQ(boxes(tvwall_metal_frame(1900), 5), 2u);
  // The opening is 360 to 1160 here. The shelf at 300 stays below it and is whole, while the two
  // others cross it and split: 1 + 2 + 2 = 5.
  EXPECT_EQ(boxes(tvwall_metal_frame(3000, 300, 1200), 4), 5u);
  // Low wall: the heights 300, 630, 620 are used in that order, unsorted.
  const Groups low = tvwall_metal_frame(3000, 300, 1000);
  // With the opening's bottom at 300 the lowest shelf splits as well, giving three pairs. Indices
  // 0, 2 and 4 are the left pieces.
  ASSERT_EQ(boxes(low, 4), 6u);
  EXPECT_DOUBLE_EQ(nth_box(low, 4, 0).z0, 300);
  EXPECT_DOUBLE_EQ(nth_box(low, 4, 2).z0, 630);
  EXPECT_DOUBLE_EQ(nth_box(low, 4, 4).z0, 620);
}

TEST(FurgenTvWalls, LuxuryMarble) {
  const Groups g = tvwall_luxury_marble();
  expect_groups(g, {{C_TVW_MARBLE, "ceramic", 30},
                    {C_TVW_MARBLE, "ceramic", 12},
                    {C_TVW_BEZEL, "plastic", 6},
                    {C_TVW_BEZEL, "glass", 0},
                    {C_BRASS, "metal_brass", 24},
                    {C_TVW_SHELF, "wood_dark", 6},
                    {C_TVW_LED, "led", 6}});
  // The raised panels begin at 0.26 w = 936 and stand 50 mm in front of the back panel.
  expect_box(nth_box(g, 1, 0), {-1800, -80, 0, -936, -30, 2600});
  expect_box(nth_box(g, 1, 1), {936, -80, 0, 1800, -30, 2600});
  // The brass strip is centred on the panel's inner edge, 5 mm to either side of -936, and covers
  // the joint.
  expect_box(nth_box(g, 4, 0), {-941, -30, 0, -931, -24, 2600});
  expect_box(nth_box(g, 4, 2), {-770, -46, 1635, 770, -40, 1641});
  expect_box(nth_box(g, 4, 3), {-1452, -144, 642, 1452, 136, 660});
  expect_box(nth_box(g, 5, 0), {-1440, -140, 260, 1440, 130, 642});
  expect_box(nth_box(g, 6, 0), {-1440, 128, 248, 1440, 138, 258});
  // Up to 3076.9 mm the inner edges sit 30 outside the opening.
  EXPECT_DOUBLE_EQ(nth_box(tvwall_luxury_marble(3000), 1, 1).x0, 800);
}

TEST(FurgenTvWalls, CreamCurve) {
  const Groups g = tvwall_curve_cream();
  expect_groups(g, {{C_TVW_CREAM, "ceramic", 30},
                    {C_TVW_CREAM, "ceramic", 168},
                    {C_TVW_BEZEL, "plastic", 6},
                    {C_TVW_BEZEL, "glass", 0},
                    {C_TVW_CREAM, "ceramic", 6},
                    {C_TVW_LED, "led", 12}});
  expect_box(nth_box(g, 0, 1), {-1180, -80, 0, 1180, -58, 705});
  // The fronts follow a quarter circle of radius 220, listed from the outer end inwards: -58 - 220
  // x (1 - sqrt(1 - ((13 - i) / 14)^2)). For i = 12 that is -58.562, and for i = 13 it is -58,
  // flush with the flat face.
  const double fronts[14] = {-196.346, -164.683, -141.910, -124.032, -109.483, -97.457, -87.474,
                             -79.228,  -72.509,  -67.171,  -63.110,  -60.256,  -58.562, -58.000};
  for (int i = 0; i < 14; ++i) {
    SCOPED_TRACE(i);
    // Both ends run from the outside in, the left one in boxes 0 to 13 and the right one in 14 to
    // 27, so one table serves both.
    for (const std::size_t k : {std::size_t(i), std::size_t(14 + i)}) {
      const Box3 b = nth_box(g, 1, k);
      // Slices in front of the back panel run py..yf, those behind it yf..py.
      EXPECT_NEAR(b.y0 == -80 ? b.y1 : b.y0, fronts[i], 1e-3);
      EXPECT_NEAR(b.x1 - b.x0, 220.0 / 14, 1e-9);
    }
  }
  EXPECT_DOUBLE_EQ(nth_box(g, 1, 0).x0, -1400);
  EXPECT_DOUBLE_EQ(nth_box(g, 1, 14).x1, 1400);
  expect_box(nth_box(g, 5, 0), {-1288, -58, 480, 1288, -48, 494});
  expect_box(nth_box(g, 5, 1), {-1288, -58, 2270, 1288, -48, 2284});
  expect_box(nth_box(g, 4, 0), {-1288, -150, 216, 1288, 142, 246});
}

TEST(FurgenTvWalls, FullWallStorage) {
  const Groups g = tvwall_wall_storage();
  // The 84 walnut faces are two columns of seven boxes: two uprights first, with the three shelves
  // at indices 4 to 6. Each column has four LED strips, and the bench strip is the ninth.
  expect_groups(g, {{C_TVW_OAK, "wood_light", 6},
                    {C_TVW_WALNUT, "wood_dark", 84},
                    {C_TVW_BEZEL, "plastic", 6},
                    {C_TVW_BEZEL, "glass", 0},
                    {C_TVW_TRAV, "ceramic", 6},
                    {C_TVW_LED, "led", 54}});
  expect_box(nth_box(g, 1, 0), {-1780, -150, 0, -1760, 190, 2500});
  expect_box(nth_box(g, 1, 1), {-1100, -150, 0, -1080, 190, 2500});
  expect_box(nth_box(g, 1, 4), {-1760, -140, 750, -1100, 170, 770});
  expect_box(nth_box(g, 1, 6), {-1760, -140, 2050, -1100, 170, 2070});
  // Strips hang 12 mm under the board above them. The one under the top board comes first, ahead
  // of those under the shelves.
  expect_box(nth_box(g, 5, 0), {-1760, -120, 2468, -1100, -108, 2476});
  expect_box(nth_box(g, 5, 1), {-1760, -120, 738, -1100, -108, 746});
  expect_box(nth_box(g, 4, 0), {-770, -184, 0, 770, 174, 240});
  expect_box(nth_box(g, 5, 8), {-770, 172, 240, 770, 182, 252});
  // The column runs from 770 + 60 = 830 to w / 2 - 20 = 990, just the 160 it needs. One millimetre
  // less of wall leaves 159.5 and both columns go.
  const Groups at = tvwall_wall_storage(2020);
  ASSERT_EQ(boxes(at, 1), 14u);
  EXPECT_DOUBLE_EQ(nth_box(at, 1, 0).x0, -990);
  EXPECT_DOUBLE_EQ(nth_box(at, 1, 1).x1, -830);
  const Groups none = tvwall_wall_storage(2019);
  // Without columns the walnut group remains, empty, and the LED group keeps only the bench strip.
  expect_groups(none, {{C_TVW_OAK, "wood_light", 6},
                       {C_TVW_WALNUT, "wood_dark", 0},
                       {C_TVW_BEZEL, "plastic", 6},
                       {C_TVW_BEZEL, "glass", 0},
                       {C_TVW_TRAV, "ceramic", 6},
                       {C_TVW_LED, "led", 6}});
}

}  // namespace
}  // namespace orvu::furgen
