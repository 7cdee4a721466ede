// The catalogue rows of the roads, garden plants and lamp posts, and their
// agreement with the lamp records of the app.

#include "contract.h"
#include "data/lamps.h"
#include "furgen/catalogue.h"
#include "furgen/lamps.h"
#include "furgen/plants.h"
#include "furgen/roads.h"

#include <gtest/gtest.h>

#include <set>

namespace orvu::furgen {
namespace {

using test::bbox;
using test::Box3;

// Each row goes through the same steps: the shared helper compares it with the catalogue and
// builds it, then the name and the extents of the result are checked here.
TEST(FurgenOutdoorRows, EveryRowBuildsItsGeneratorAtItsSize) {
  using Want = test::RowWant;
  const char *road = "道路", *plant = "庭院绿植", *lamp = "灯具";
  // The sizes are width, depth and height. Roads carry a fit word, either stretch or curve, and a
  // curve row takes a different depth check below; plants and posts carry null, so the word must
  // be tested before it is read.
  const Want rows[] = {
      {170, "gen_road_asphalt", "沥青马路", road, 3000, 4000, 100, "stretch", "road", road_asphalt},
      {171, "gen_road_cement", "水泥路", road, 3000, 3000, 100, "stretch", "road", road_cement},
      {172, "gen_road_sidewalk", "人行道", road, 3000, 1800, 100, "stretch", "road", road_sidewalk},
      {173, "gen_road_cobble", "石板路", road, 3000, 1500, 100, "stretch", "road", road_cobble},
      {174, "gen_road_gravel", "碎石路", road, 3000, 1200, 100, "stretch", "road", road_gravel},
      {175, "gen_road_deck", "木栈道", road, 3000, 1500, 100, "stretch", "road", road_deck},
      {176, "gen_road_curve_asphalt", "弯道·沥青", road, 10000, 10000, 100, "curve", "road_curve",
       road_curve_asphalt},
      {177, "gen_road_curve_cement", "弯道·水泥", road, 7500, 7500, 100, "curve", "road_curve",
       road_curve_cement},
      {178, "gen_road_curve_sidewalk", "弯道·人行道", road, 4500, 4500, 100, "curve", "road_curve",
       road_curve_sidewalk},
      {179, "gen_road_curve_cobble", "弯道·石板", road, 3750, 3750, 100, "curve", "road_curve",
       road_curve_cobble},
      {180, "gen_plant_flower_mix", "混合花丛", plant, 600, 600, 450, nullptr, nullptr, plant_flower_mix},
      {181, "gen_plant_lavender", "薰衣草丛", plant, 560, 560, 620, nullptr, nullptr, plant_lavender},
      {182, "gen_plant_grass_plume", "观赏草", plant, 900, 900, 1000, nullptr, nullptr, plant_grass_plume},
      {183, "gen_plant_boxwood_ball", "黄杨球", plant, 800, 800, 900, nullptr, nullptr, plant_boxwood_ball},
      {184, "gen_plant_rose_bush", "月季丛", plant, 900, 900, 1000, nullptr, nullptr, plant_rose_bush},
      {185, "gen_plant_hydrangea", "绣球花", plant, 800, 800, 780, nullptr, nullptr, plant_hydrangea},
      {186, "gen_plant_bamboo_clump", "竹丛", plant, 1000, 1000, 3000, nullptr, nullptr, plant_bamboo_clump},
      {187, "gen_plant_agave", "龙舌兰", plant, 900, 900, 750, nullptr, nullptr, plant_agave},
      {195, "gen_lamp_post_globe", "球形庭院柱灯", lamp, 380, 380, 2400, nullptr, nullptr, lamp_post_globe},
      {196, "gen_lamp_post_globe3", "三球庭院灯", lamp, 560, 560, 2300, nullptr, nullptr, lamp_post_globe3},
      {197, "gen_lamp_post_box", "方形庭院柱灯", lamp, 360, 360, 2400, nullptr, nullptr, lamp_post_box},
      {198, "gen_lamp_post_modern", "现代简约路灯", lamp, 320, 320, 3200, nullptr, nullptr, lamp_post_modern},
      {199, "gen_lamp_post_arm", "单臂道路灯", lamp, 1400, 360, 4200, nullptr, nullptr, lamp_post_arm},
      {200, "gen_lamp_post_dual", "双臂道路灯", lamp, 2000, 380, 4500, nullptr, nullptr, lamp_post_dual},
      {201, "gen_lamp_post_chinese", "中式宫灯柱", lamp, 440, 440, 2400, nullptr, nullptr, lamp_post_chinese},
      {202, "gen_lamp_post_lantern", "灯笼柱灯", lamp, 420, 420, 2600, nullptr, nullptr, lamp_post_lantern},
      {203, "gen_lamp_post_ornate", "欧式铁艺路灯", lamp, 480, 480, 3200, nullptr, nullptr, lamp_post_ornate},
      {204, "gen_lamp_post_bollard", "矮柱草坪灯", lamp, 220, 220, 900, nullptr, nullptr, lamp_post_bollard},
      {205, "gen_lamp_post_solar", "太阳能庭院灯", lamp, 520, 520, 1800, nullptr, nullptr, lamp_post_solar},
      {206, "gen_lamp_post_mushroom", "蘑菇庭院灯", lamp, 480, 480, 2400, nullptr, nullptr,
       lamp_post_mushroom},
  };
  // Names already met; insert reports false in its second member when a caption turns up again.
  std::set<std::string> names;
  for (const Want& x : rows) {
    SCOPED_TRACE(x.key);
    const Groups built = test::expect_row_builds(x);
    EXPECT_TRUE(names.insert(x.name).second);

    // Extents: a straight road fills its footprint, a bend its w by w square;
    // plants and posts stand on the ground about the origin.
    const Box3 b = bbox(built);
    // The null test has to come before the std::string, which may not be built from a null
    // pointer. A curve takes its depth from w, so the 10000 bend gives hw = hd = 5000, while the
    // 3000 by 4000 asphalt gives 1500 and 2000.
    const double hw = x.w / 2.0, hd = (x.fit && std::string(x.fit) == "curve" ? x.w : x.d) / 2.0;
    if (x.cat == road) {
      // The measured top is passed in as its own expected value, so this call fixes five sides and
      // leaves the top to the next line.
      test::expect_box(b, {-hw, -hd, 0, hw, hd, b.z1}, 1e-6);
      // Curbs rise above the nominal height: on the asphalt road they end at 290, under the limit
      // of 100 + 200.
      EXPECT_LT(b.z1, x.h + 200);
    } else {
      EXPECT_NEAR(b.z0, 0, 1e-9);
      // The sum of the two x limits is twice the offset of the middle, so a tolerance of half the
      // width lets the middle lie up to a quarter of the width off the origin.
      EXPECT_NEAR(b.x0 + b.x1, 0, x.w * 0.5);
      // Height is held only to a range: a 620 high lavender may end anywhere between 186 and 775.
      EXPECT_LT(b.z1, x.h * 1.25);
      EXPECT_GT(b.z1, x.h * 0.3);
    }
  }
}

// Every lamp-post record of the lamp page has its generator row.
TEST(FurgenOutdoorRows, EveryLampPostRecordHasARow) {
  // Without this count the test would pass if no key had the prefix, as the loop would then check
  // nothing.
  int posts = 0;
  for (const auto& [key, meta] : data::LAMP_MODEL_META().items()) {
    if (!key.starts_with("gen_lamp_post_")) continue;
    ++posts;
    // A missing key must stop the test here, before at() looks it up.
    ASSERT_TRUE(FURNITURE().contains(key)) << key;
    EXPECT_EQ(FURNITURE().at(key).cat, "灯具") << key;
  }
  // One for each of the rows 195 to 206.
  EXPECT_EQ(posts, 12);
}

}  // namespace
}  // namespace orvu::furgen
