/*
 * Checks the floor, road and style lookups against fixed keys and expected records. A key is first
 * resolved to a record, and names, widths and automatic floor choices follow from that record, so
 * the fallback for an unknown key also decides later results. The road functions are called with
 * an Item from make and with a dictionary Value and must read both forms.
 */
#include "data/floors.h"
#include "data/styles.h"
#include "data/tables_floor.h"

#include "base/errors.h"
#include "lookup_fakes.h"

#include <gtest/gtest.h>

namespace D = orvu::data;
using lookup_test::Item;
using lookup_test::make;
using orvu::Value;

namespace {


}  // namespace

// Keys match by exact case, so WOOD_LIGHT counts as unknown and gets the same 浅原木 record as an
// empty key.
TEST(LookupFloors, MaterialFallsBackToLightWood) {
  EXPECT_EQ(D::material("marble")["name"], "大理石");
  for (const char* k : {"", "nope", "WOOD_LIGHT"}) EXPECT_EQ(D::material(k)["name"], "浅原木") << k;
  EXPECT_EQ(&D::material("tile_gray"), &D::MATERIALS()["tile_gray"]);  // the table's own record
}

// The vectors are compared element by element, so a reordered table fails here even when the same
// keys are present. A category without materials gives an empty list, unlike a single key, which
// falls back to a default record.
TEST(LookupFloors, MaterialsByCategoryFollowDisplayOrder) {
  EXPECT_EQ(D::keys_of(D::materials_by_cat("瓷砖")),
            (std::vector<std::string>{"tile_gray", "tile_white", "porcelain_w", "tile_wood", "tile_antique",
                                      "tile_terrazzo", "tile_dark"}));
  EXPECT_EQ(D::keys_of(D::materials_by_cat("道路")),
            (std::vector<std::string>{"road_asphalt", "road_cement", "road_sidewalk", "road_cobble", "road_gravel",
                                      "road_deck"}));
  EXPECT_TRUE(D::materials_by_cat("金属").empty());
  const auto wood = D::materials_by_cat("木地板");
  ASSERT_FALSE(wood.empty());
  EXPECT_EQ(wood.front().second.get(), &D::MATERIALS()["wood_light"]);
}

// One lib_ and then one gen_ are removed, in that order. From gen_lib_road_deck only gen_ goes,
// which leaves lib_road_deck; that matches no surface, so the cement default 水泥路 is returned. A
// doubled lib_ fails in the same way.
TEST(LookupFloors, RoadSurfaceDropsPrefixesInOrder) {
  const std::pair<const char*, const char*> cases[] = {
      {"gen_road_curve_cobble", "弯道·石板"}, {"lib_gen_road_curve_cobble", "弯道·石板"},
      {"gen_road_gravel", "碎石路"},          {"lib_road_sidewalk", "人行道"},
      {"road_deck", "木栈道"},                {"", "水泥路"},
      {"sofa", "水泥路"},                     {"gen_lib_road_deck", "水泥路"},
      {"lib_lib_road_deck", "水泥路"},
  };
  for (const auto& [key, name] : cases) EXPECT_EQ(D::road_surface(key)["name"], name) << key;
}

TEST(LookupFloors, RoadCurve) {
  EXPECT_TRUE(D::is_road_curve("gen_road_curve_asphalt"));
  EXPECT_TRUE(D::is_road_curve("lib_gen_road_curve_asphalt"));
  EXPECT_FALSE(D::is_road_curve("gen_road_asphalt"));
  EXPECT_FALSE(D::is_road_curve("road_curve_gravel"));  // no such surface: the straight default
}

// A curve's stored width is larger than its road: 15000 gives 6000, a ratio of 0.4, while a
// straight road returns its width unchanged.
TEST(LookupFloors, RoadWidthUsesOwnWidthAndCurveRatio) {
  const Item straight = make("gen_road_asphalt", 6000.0);
  EXPECT_DOUBLE_EQ(D::road_width(straight), 6000.0);
  const Item curved = make("gen_road_curve_cement", 15000.0);
  EXPECT_DOUBLE_EQ(D::road_width(curved), 6000.0);
  const Item zero = make("gen_road_asphalt", 0.0);
  EXPECT_DOUBLE_EQ(D::road_width(zero), 0.0);  // a width of 0 is a width
  // Dictionary forms: numeric text is read, other text refused.
  EXPECT_DOUBLE_EQ(D::road_width(Value{{"key", "gen_road_cement"}, {"w", "4500"}}), 4500.0);
  EXPECT_THROW(D::road_width(Value{{"key", "gen_road_cement"}, {"w", "wide"}}), orvu::ValueError);
}

TEST(LookupFloors, RoadWidthWithoutOwnWidthTakesCatalogueWidth) {
  // A key no table holds: the catalogue's default record (600 mm wide).
  const Item plain = make("gen_road_nowhere");
  // The unknown surface resolves to the straight default, so the 600 is returned without the curve
  // ratio.
  EXPECT_DOUBLE_EQ(D::road_width(plain), 600.0);
}

// Positive values are clamped to 30..400, so 10 becomes 30 and 500 becomes 400. Zero, negative,
// null and empty values count as not given and become 100 instead of the lower limit 30. Text that
// is not a number throws.
TEST(LookupFloors, RoadThickIsHeldToRange) {
  const std::pair<Value, double> cases[] = {
      {150, 150.0}, {10, 30.0},   {500, 400.0}, {"250", 250.0},   {0, 100.0},
      {-20, 100.0}, {Value(), 100.0}, {"", 100.0}, {150.5, 150.5},
  };
  for (const auto& [thick, want] : cases) {
    const Item it = make("gen_road_cement", std::nullopt, Value{{"thick", thick}});
    EXPECT_DOUBLE_EQ(D::road_thick(it), want) << thick.dump();
  }
  EXPECT_DOUBLE_EQ(D::road_thick(make("x")), 100.0);
  EXPECT_DOUBLE_EQ(D::road_thick(Value{{"key", "x"}}), 100.0);  // no attrs at all
  EXPECT_DOUBLE_EQ(D::road_thick(Value{{"key", "x"}, {"attrs", nullptr}}), 100.0);
  EXPECT_THROW(D::road_thick(make("x", std::nullopt, Value{{"thick", "thin"}})), orvu::ValueError);
}

TEST(LookupStyles, StyleOfFallsBackToCream) {
  EXPECT_EQ(D::style_of("modern")["name"], "现代简约");
  for (const char* k : {"cream", "", "baroque"}) EXPECT_EQ(D::style_of(k)["name"], "奶油原木") << k;
}

TEST(LookupStyles, AutoFloorIsWoodLookForEveryStyle) {
  for (const char* s : {"modern", "industrial", "song", "", "baroque"}) EXPECT_EQ(D::auto_floor_key(s), "wood_light");
  EXPECT_EQ(D::auto_floor_key(), "wood_light");
  EXPECT_EQ(D::detail::auto_floor_from("tile_gray"), "wood_light");  // not wood-look: first wood in order
  EXPECT_EQ(D::detail::auto_floor_from("tile_wood"), "tile_wood");   // another wood-look finish
  EXPECT_EQ(D::detail::auto_floor_from("no_such"), "wood_light");
  // An empty starting key stays empty; only a non-empty key that is not a wood look is replaced by
  // wood_light.
  EXPECT_EQ(D::detail::auto_floor_from(""), "");
}
