/*
 * Guards the constant tables for floor materials, styles, road surfaces and room type words. The
 * tables refer to each other by key, so most checks follow such a key and make sure its target
 * exists. Others fix things a reader of the tables can depend on: display order, number types, and
 * optional fields that are absent instead of null. Adding or renaming a row means updating the
 * order list and the counts here as well.
 */
#include "data/tables_floor.h"

#include <gtest/gtest.h>

#include <set>

namespace D = orvu::data;
using orvu::Value;

TEST(FloorTables, MaterialListFollowsDisplayOrderNotStorageOrder) {
  ASSERT_EQ(D::MATERIALS().size(), 34u);
  ASSERT_EQ(D::_MAT_ORDER().size(), 34u);
  ASSERT_EQ(D::MATERIAL_LIST().size(), 34u);
  // Positions 7 and 8 are swapped against storage, so a list built by walking the table would fail
  // here.
  EXPECT_EQ(D::MATERIAL_LIST()[7], std::make_pair(std::string("tile_gray"), std::string("灰色瓷砖")));
  EXPECT_EQ(D::MATERIAL_LIST()[8], std::make_pair(std::string("tile_white"), std::string("白色瓷砖")));
  // The table itself stores tile_white first.
  auto it = D::MATERIALS().begin();
  std::advance(it, 7);
  EXPECT_EQ(it.key(), "tile_white");
  std::set<std::string> stored;
  for (auto i = D::MATERIALS().begin(); i != D::MATERIALS().end(); ++i) stored.insert(i.key());
  // Equal sets together with equal sizes of 34 mean the order list names each material once: a
  // repeated key would leave its set one short.
  EXPECT_EQ(stored, std::set<std::string>(D::_MAT_ORDER().begin(), D::_MAT_ORDER().end()));
}

TEST(FloorTables, EveryReferencedFinishAndCategoryExists) {
  const Value& m = D::MATERIALS();
  // A style or road names its finish by key, and an unknown key would leave it without a material.
  for (const auto& [k, s] : D::STYLES().items()) EXPECT_TRUE(m.contains(s["default_floor"])) << k;
  for (const auto& [k, r] : D::ROAD_SURFACES().items()) EXPECT_TRUE(m.contains(r["mat"])) << k;
  for (const char* k : {D::AUTO_FLOOR, D::YARD_MAT, D::SOLID_MAT}) EXPECT_TRUE(m.contains(k)) << k;
  const std::set<std::string> cats(D::MATERIAL_CATS().begin(), D::MATERIAL_CATS().end());
  std::set<std::string> road_cat;
  for (const auto& [k, r] : m.items()) {
    EXPECT_TRUE(cats.count(r["cat"].get<std::string>())) << k;
    if (r["cat"] == "道路") road_cat.insert(k);
  }
  // The comparison is exact, so a new material in the 道路 category must be added here too.
  EXPECT_EQ(road_cat, (std::set<std::string>{"road_asphalt", "road_cement", "road_sidewalk", "road_cobble",
                                             "road_gravel", "road_deck"}));
}

TEST(FloorTables, OptionalFieldsAreAbsentAndTypedAsListed) {
  const Value& m = D::MATERIALS();
  EXPECT_EQ(m["carpet"]["rug"], "cut");
  // Absent optional fields are left out of the row, so callers have to test with contains.
  EXPECT_FALSE(m["carpet"].contains("tile"));
  EXPECT_FALSE(m["wood_light"].contains("rug"));
  EXPECT_TRUE(m["carpet_tile"]["tile"].is_number_float());
  EXPECT_EQ(m["tile_terrazzo"]["pattern"], "carpet");
  EXPECT_EQ(m["tile_wood"]["pattern"], "wood");
  EXPECT_EQ(m["wood_dark"]["base"], Value::array({111, 79, 46}));
  // These components are integers, unlike "tile" above, which is a float.
  EXPECT_TRUE(m["wood_dark"]["base"][0].is_number_integer());
}

TEST(FloorTables, CurvedRoadsCopyTheirStraightTwin) {
  const Value& r = D::ROAD_SURFACES();
  ASSERT_EQ(r.size(), 10u);
  int curves = 0;
  for (const auto& [k, row] : r.items()) {
    if (k.rfind("road_curve_", 0) != 0) {
      EXPECT_FALSE(row.contains("curve")) << k;
      continue;
    }
    ++curves;
    // The prefix "road_curve_" is 11 characters long, so a key road_curve_X is compared with the
    // row road_X.
    const Value& twin = r["road_" + k.substr(11)];
    for (const char* f : {"kind", "mat", "curb", "lane", "joint"}) EXPECT_EQ(row[f], twin[f]) << k << f;
    // "band" is optional; the null default makes two rows that both lack it compare equal.
    EXPECT_EQ(row.value("band", Value()), twin.value("band", Value())) << k;
    EXPECT_EQ(row["curve"], true);
  }
  // Four of the ten rows are curves, which leaves six straight ones.
  EXPECT_EQ(curves, 4);
  EXPECT_EQ(r["road_asphalt"]["curb"], Value::array({150.0, 190.0}));
  // Holds for a ROAD_CURVE_BBOX of 2.5, as 6000 / 2.5 = 2400.
  EXPECT_EQ(6000.0 / D::ROAD_CURVE_BBOX, 2400.0);
}

TEST(FloorTables, RoomKindsAndStyles) {
  EXPECT_EQ(D::YARD_TYPES(), D::Texts{"院内"});
  EXPECT_EQ(D::SOLID_TYPES(), D::Texts{"地基"});
  EXPECT_EQ(D::BASE_H_MIN, 0.0);
  EXPECT_EQ(D::BASE_H_DEFAULT, 0.0);
  ASSERT_EQ(D::STYLES().size(), 7u);
  D::Texts keys;
  for (const auto& [k, s] : D::STYLES().items()) keys.push_back(k);
  // Compared as sequences: the styles are stored in the same order as they are listed.
  EXPECT_EQ(keys, D::STYLE_ORDER());
  const Value& song = D::STYLES()["song"];
  EXPECT_EQ(song["name"], "宋式素雅");
  EXPECT_EQ(song["preview"].size(), 4u);
  EXPECT_EQ(song["decor"]["casing_c"], "#9C7B57");
  EXPECT_EQ(song["decor"].size(), 7u);
  EXPECT_EQ(D::STYLES()["industrial"]["wall_shadow"], "#7C7B78");
}
