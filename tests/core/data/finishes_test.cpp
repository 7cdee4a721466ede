/*
 * Checks the lookups over the finish tables: wall and floor materials, ceilings, roof styles and
 * roof coverings. A known key gives its row, and an unknown or empty key gives a default row or
 * text, so callers need a separate check such as `is_ceiling` or `is_roof` to tell the two apart.
 * Listings by category are compared in full, so both their content and their order are fixed.
 * Nothing is stored, so the tests do not depend on each other.
 */
#include "data/ceilings.h"
#include "data/roofs.h"
#include "data/tables_floor.h"
#include "data/wall_finishes.h"

#include "base/errors.h"

#include <gtest/gtest.h>

namespace D = orvu::data;
using orvu::Value;

namespace {

using D::keys_of;

}  // namespace

TEST(WallFinishes, LookupsAndFallbacks) {
  EXPECT_EQ(D::wallmat("")["name"], "乳胶漆·暖白");
  EXPECT_EQ(D::wallmat("nope")["name"], "乳胶漆·暖白");
  EXPECT_EQ(D::wallmat("wood_walnut")["base"], Value::array({110, 80, 51}));
  const auto list = D::wallmat_list();
  ASSERT_EQ(list.size(), 17u);
  EXPECT_EQ(list.front().first, "paint_white");
  EXPECT_EQ(list.back().first, "concrete_g");
  EXPECT_EQ(list.front().second.get(), &D::WALL_MATERIALS()["paint_white"]);  // the stored row itself
  EXPECT_TRUE(D::WALL_MATERIALS()["wp_floral"]["tile"].is_number_float());
}

TEST(WallFinishes, TextureGroups) {
  EXPECT_EQ(D::tex_cats("墙面").size(), 6u);
  // Compares addresses: floor and roof share one category table, and only the wall group checked
  // above has its own.
  EXPECT_EQ(&D::tex_cats("地面"), &D::MATERIAL_CATS());
  EXPECT_EQ(&D::tex_cats("屋面"), &D::MATERIAL_CATS());
  // The same category name selects different rows depending on the group, so the group has to be
  // passed along with it.
  EXPECT_EQ(keys_of(D::tex_items("墙面", "瓷砖")), (D::Texts{"tile_wall", "brick_white", "concrete_g"}));
  EXPECT_TRUE(D::tex_items("墙面", "地毯").empty());
  EXPECT_EQ(keys_of(D::tex_items("地面", "瓷砖")),
            (D::Texts{"tile_gray", "tile_white", "porcelain_w", "tile_wood", "tile_antique", "tile_terrazzo",
                      "tile_dark"}));
  EXPECT_EQ(D::tex_name("墙面", "wood_oak"), "木饰面·橡木");
  // A key missing from the group's table comes back as its own name. "marble" is a floor material,
  // so only the floor group translates it.
  EXPECT_EQ(D::tex_name("墙面", "marble"), "marble");
  EXPECT_EQ(D::tex_name("地面", "marble"), "大理石");
}

TEST(Ceilings, LookupsAndFallbacks) {
  EXPECT_EQ(D::CEILINGS().size(), 15u);
  EXPECT_EQ(D::ceiling("")["drop"], 0);
  EXPECT_EQ(D::ceiling("zzz")["name"], "原顶（不吊顶）");
  EXPECT_TRUE(D::is_ceiling("ceil_none"));
  // The empty key is not a ceiling, although `ceiling("")` still returns the default row.
  EXPECT_FALSE(D::is_ceiling(""));
  EXPECT_EQ(keys_of(D::ceilings_by_cat("回字吊顶")),
            (D::Texts{"ceil_peri", "ceil_step", "ceil_double", "ceil_trough"}));
  EXPECT_EQ(keys_of(D::ceilings_by_cat("平顶")), (D::Texts{"ceil_flat", "ceil_flat2"}));
  // The category must match as a whole; being part of "回字吊顶" is not enough.
  EXPECT_TRUE(D::ceilings_by_cat("吊顶").empty());
  EXPECT_EQ(D::ceil_name("ceil_coffer"), "平闇（木格天花）");
  EXPECT_EQ(D::ceil_name("x"), "原顶（不吊顶）");
  // Only the fields a kind uses are present.
  EXPECT_FALSE(D::CEILINGS()["ceil_peri"].contains("step"));
  EXPECT_EQ(D::CEILINGS()["ceil_exposed"]["rbar"], 85);
}

// A style record is the 25 default fields with the style's values written over them, followed by
// name, cat and note, which makes 28. The defaults keep their place at the front, so "kind" stays
// first.
TEST(Roofs, StyleRecordsOverlayTheDefaults) {
  const Value s = D::roof_style("roof_cn_gable");
  EXPECT_EQ(s["kind"], "gable");
  EXPECT_EQ(s["pitch"], 30.0);
  EXPECT_EQ(s["eave"], 600);
  // The number type is checked as well as the value: a whole number must not turn into a floating
  // one in the merge.
  EXPECT_TRUE(s["eave"].is_number_integer());
  EXPECT_EQ(s["t"], 130);
  EXPECT_EQ(s["eave_end"], 0.0);
  EXPECT_EQ(s["mat"], "tile_cn");
  EXPECT_EQ(s["profile"], 1.0);
  EXPECT_EQ(s["floor"], -1);
  EXPECT_EQ(s["flare"], 0.0);
  EXPECT_EQ(s["tile_grade"], 1);
  std::vector<std::string> keys;
  for (const auto& [k, v] : s.items()) keys.push_back(k);
  ASSERT_EQ(keys.size(), 28u);
  EXPECT_EQ(keys[0], "kind");
  EXPECT_EQ((std::vector<std::string>(keys.end() - 3, keys.end())),
            (std::vector<std::string>{"name", "cat", "note"}));
  EXPECT_EQ(D::ROOF_DEF().size(), 25u);
  // The default is null, but the merged style above reports 0.0, so readers of that style get a
  // number.
  EXPECT_TRUE(D::ROOF_DEF()["eave_end"].is_null());
}

TEST(Roofs, UnknownStylesAndListings) {
  for (const char* k : {"", "roof_nope"}) {
    const Value s = D::roof_style(k);
    EXPECT_EQ(s["kind"], "");
    EXPECT_EQ(s["name"], "未指定");
    EXPECT_EQ(s["cat"], "未指定");
    // The 25 defaults plus name and cat; an unknown style has no note, whereas each row of the
    // table must have one.
    EXPECT_EQ(s.size(), 27u);
  }
  EXPECT_EQ(D::roof_name("roof_nope"), "未指定");
  EXPECT_EQ(D::roof_name("roof_hip"), "四坡·庑殿");
  EXPECT_FALSE(D::is_roof(""));
  EXPECT_TRUE(D::is_roof("roof_jp_hip"));
  EXPECT_EQ(keys_of(D::roofs_by_cat("日式屋顶")), (D::Texts{"roof_jp_deep", "roof_jp_hip"}));
  // "未指定" is only the fallback label, not a category that holds styles.
  EXPECT_TRUE(D::roofs_by_cat("未指定").empty());
  EXPECT_EQ(D::ROOFS().size(), 21u);
  for (const auto& [k, r] : D::ROOFS().items()) EXPECT_TRUE(r.contains("note")) << k;
}

TEST(Roofs, Coverings) {
  EXPECT_EQ(D::roof_mat("nope")["name"], "中式青瓦（块瓦）");
  const Value& metal = D::roof_mat("tile_metal");
  EXPECT_EQ(metal["min_pct"], 0.05);
  EXPECT_TRUE(metal["seg"].is_null());
  EXPECT_TRUE(D::roof_mat("tile_asph")["mat"].is_null());
  // Compared with the standards table rather than a literal, so the two values must change
  // together.
  EXPECT_EQ(D::roof_mat("waterproof")["min_pct"], D::ROOF_STD()["flat_slope_min"]);
  EXPECT_EQ(D::ROOF_STD().size(), 20u);
}

// The text gives the angle, the run for a rise of 1, and the rise for a run of 10. For 30° the run
// is 1.732, shown as 1.73, and the rise is 5.77, shown as 5.8. Angles close to a named pitch take
// its ratio: 26° works out at 1:2.05 but is shown as 1:2. Zero, negative and tiny angles read as
// flat, while null and non-numeric text are treated as the 1:2 pitch.
TEST(Roofs, PitchText) {
  const std::vector<std::pair<Value, std::string>> cases = {
      {26.565, "26.6° / 1:2（五分水）"},
      {26, "26.0° / 1:2（五分水）"},
      {21.8, "21.8° / 1:2.5（四分水）"},
      {45, "45.0° / 1:1（十分水）"},
      {30, "30.0° / 1:1.73（5.8 分水）"},
      {3.0, "3.0° / 1:19.08（0.5 分水）"},
      {0, "0°（平屋面）"},
      {-10, "0°（平屋面）"},
      {0.00001, "0°（平屋面）"},
      {"18", "18.0° / 1:3.08（3.2 分水）"},
      {Value(), "26.6° / 1:2（五分水）"},
      {"坡", "26.6° / 1:2（五分水）"},
  };
  for (const auto& [arg, text] : cases) EXPECT_EQ(D::roof_pitch_text(arg), text) << arg.dump();
  // Infinity is a number, so it does not get the fallback used for unreadable text; it raises an
  // error.
  EXPECT_THROW(D::roof_pitch_text(std::numeric_limits<double>::infinity()), orvu::ValueError);
}
