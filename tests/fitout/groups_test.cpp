// Item groups: kitchen kits, feature walls and the models standing in for
// those the library lacks.

#include "autogen/groups.h"
#include "fitout_fixture.h"

#include <gtest/gtest.h>

namespace A = orvu::autogen;

TEST(FitoutGroups, KitchenKitKeysAndShapes) {
  const auto& c = A::_KITCHEN_COUNTERS();
  ASSERT_EQ(c.size(), 9u);
  EXPECT_EQ(c.front(), A::_KIT_COUNTER);
  EXPECT_EQ(c[1], "lib_gen_counter_straight_wood");
  EXPECT_EQ(c.back(), "lib_gen_counter_u_dark");
  // A plain key carries no palette suffix, so a "white" variant spelled out in any key would fail
  // here.
  for (const auto& k : c) EXPECT_EQ(k.find("white"), std::string::npos);
  EXPECT_EQ(A::_KITCHEN_WALLCABS().front(), A::_KIT_WALLCAB);
  EXPECT_EQ(A::_KIT_KEYS().size(), 18u);
  EXPECT_EQ(A::_kit_shape_of("lib_gen_counter_l"), "l");
  EXPECT_EQ(A::_kit_shape_of("lib_gen_counter_l_wood"), "l");  // the palette follows the shape
  EXPECT_EQ(A::_kit_shape_of("lib_gen_wallcab_u_dark"), "u");
  // A key outside the kits falls back to "straight" instead of failing.
  EXPECT_EQ(A::_kit_shape_of("lib_gen_sofa"), "straight");
}

TEST(FitoutGroups, KitRunBoxesAndFoot) {
  // Boxes are centred on the origin: the run covers y from -900 to -900 + 626 = -274, and the leg
  // starts there, so the two never overlap at the corner.
  const auto l = A::_kit_run_boxes(3600, 1800, "l", 626);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[1].x0, -1800);
  EXPECT_EQ(l[1].x1, -1174);
  EXPECT_EQ(l[1].y0, -274);
  EXPECT_EQ(A::_kit_run_boxes(3000, 1800, "u", 626).size(), 3u);
  const auto s = A::_kit_run_boxes(3600, 600, "straight", 626);
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].y1, 326);  // deeper than the kit: nothing clamped
  orvu::test::empty_model_registry();
  orvu::test::register_model("lib_gen_counter_l", "厨房", 3600, 1800, 900);
  // Run 3600 * 626 = 2253600 plus leg 626 * (1800 - 626) = 734924; the corner is counted once.
  EXPECT_DOUBLE_EQ(A::_kit_run_foot("lib_gen_counter_l"), 2988524.0);
}

TEST(FitoutGroups, KitRunWidthsAndSofaLadder) {
  // Widths round down to steps of 50 and stay within 900 and 4200, so 2480 gives 2450 and 700 is
  // raised to 900.
  EXPECT_EQ(A::kit_run_width(4380), 4200.0);
  EXPECT_EQ(A::kit_run_width(2480), 2450.0);
  EXPECT_EQ(A::kit_run_width(700), 900.0);
  // The console adds no rung, and the starting sofa is not offered again.
  EXPECT_EQ(A::sofa_ladder_for({"lib_sofa_03", "lib_gen_tv_console"}), std::vector<std::string>{"lib_sofa_02"});
  EXPECT_EQ(A::sofa_ladder_for({"lib_gen_sofa_corner"}),
            (std::vector<std::string>{"lib_sofa_03", "lib_ai_sofa3", "lib_sofa_02"}));
  EXPECT_TRUE(A::sofa_ladder_for({"lib_vintage_day_bed"}).empty());
}

TEST(FitoutGroups, FeatureWallDrops) {
  EXPECT_EQ(A::feature_drop_of("lib_gen_tvwall_stone").size(), 12u);
  EXPECT_EQ(A::feature_drop_of("lib_gen_tvwall_proj_grille").size(), 5u);
  EXPECT_TRUE(A::feature_drop_of("lib_chinese_screen_panels").empty());
  const auto& keys = A::_FEATURE_KEYS();
  ASSERT_EQ(keys.size(), 14u);
  EXPECT_EQ(keys.front(), "lib_tacdgj4cgw");
  EXPECT_EQ(keys.back(), "lib_gen_tvwall_proj_storage");
  EXPECT_FALSE(A::in_keys(A::_TVWALL_KEYS, "lib_gen_tvwall_proj_frame"));
  EXPECT_EQ(A::tvwall_tv("cream"), "lib_gen_tv_wall_slim");
  EXPECT_EQ(A::tvwall_tv("nordic"), "lib_gen_tv_wall");
}

TEST(FitoutGroups, PresentModelsStandInForMissingOnes) {
  orvu::test::empty_model_registry();
  // Nothing present: the key stays.
  EXPECT_EQ(A::_present("lib_ai_bed"), "lib_ai_bed");
  orvu::test::register_model("lib_gen_bed_double", "床", 1800, 2000, 1100);
  // Each substitute is tried in a fixed order, so the double bed serves only until the preferred
  // one is registered below.
  EXPECT_EQ(A::_present("lib_ai_bed"), "lib_gen_bed_double");  // the 1.5 m bed is not there
  orvu::test::register_model("lib_gen_bed_1500", "床", 1520, 2000, 1100);
  EXPECT_EQ(A::_present("lib_ai_bed"), "lib_gen_bed_1500");  // checked at each call
  orvu::test::register_model("lib_ai_bed", "床", 1800, 2000, 1000);
  EXPECT_EQ(A::_present("lib_ai_bed"), "lib_ai_bed");
  // With no substitute known, the key comes back unchanged, as it does for an empty registry.
  EXPECT_EQ(A::_present("lib_unknown_thing"), "lib_unknown_thing");
  orvu::test::baked_model_registry();
  EXPECT_EQ(A::_present("lib_round_wooden_table_01"), "lib_gen_dining_round");
  EXPECT_EQ(A::_present("lib_dining_chair_02"), "lib_gen_dining_chair");
  EXPECT_EQ(A::_present("lib_sofa_03"), "lib_gen_sofa_corner");
  EXPECT_EQ(A::_present("lib_television_02"), "lib_gen_tv_modern");
  EXPECT_EQ(A::_present("lib_classicconsole_01"), "lib_gen_tv_console");
  // A baked model of the same use is itself.
  EXPECT_EQ(A::_present("lib_gen_tv_wall_art"), "lib_gen_tv_wall_art");
  EXPECT_EQ(A::feature_anchors("主卧"), std::vector<std::string>{"lib_gen_bed_1500"});
  // Repeated anchors are kept, one per entry, and their order matters.
  EXPECT_EQ(A::feature_anchors("客厅"),
            (std::vector<std::string>{"lib_gen_tv_console", "lib_gen_tv_console", "lib_sofa"}));
  EXPECT_TRUE(A::feature_anchors("厨房").empty());
}
