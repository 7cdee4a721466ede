/*
 * Guards the tables of decor settings, building parts and structural parts. Code elsewhere can
 * look rows up by key, so the tests check that key lists and tables agree, that categories fit the
 * lists naming them, and that rows computed from sizes land where expected. Positions and row
 * counts are fixed on purpose: inserting a row shifts the numbers below.
 */
#include "data/tables_parts.h"
#include "data/tables_structure.h"

#include <gtest/gtest.h>

namespace D = orvu::data;
using orvu::Value;

TEST(PartTables, DecorKeysMatchDefaults) {
  ASSERT_EQ(D::DECOR_KEYS().size(), 43u);
  size_t i = 0;
  // Keys and defaults are walked in step, so order counts as well as content.
  for (const auto& [k, v] : D::DECOR_DEFAULTS().items()) EXPECT_EQ(D::DECOR_KEYS()[i++], k);
  EXPECT_EQ(D::DECOR_KEYS().front(), "enabled");
  EXPECT_EQ(D::DECOR_KEYS().back(), "curtain_valance_c");
  EXPECT_TRUE(D::DECOR_DEFAULTS()["skirt_h"].is_number_float());
  EXPECT_EQ(D::_DECOR_OFF().size(), 7u);
  // The seven settings for switched-off decor may name only keys that have a default.
  for (const auto& [k, v] : D::_DECOR_OFF().items()) EXPECT_TRUE(D::DECOR_DEFAULTS().contains(k)) << k;
}

TEST(PartTables, BuildPartsAndModelKeys) {
  const Value& b = D::BUILDPARTS();
  ASSERT_EQ(b.size(), 17u);
  EXPECT_EQ(b.begin().key(), D::DOOR_PART_SINGLE);
  for (const auto& [k, row] : b.items()) {
    if (row.contains("model")) {
      // rfind with position 0 is a prefix test; "model" is optional, but where given it must start
      // with lib_gen_.
      EXPECT_EQ(row["model"].get<std::string>().rfind("lib_gen_", 0), 0u) << k;
    }
    // The two sides must be equal: each window row has "bottom" and no other row has it.
    EXPECT_EQ(row.contains("bottom"), row["cat"] == "窗") << k;
  }
  for (const char* k : {D::CURTAIN_MODEL_MAIN, D::CURTAIN_MODEL_SHEER, D::CURTAIN_MODEL_BLIND})
    EXPECT_EQ(std::string(k).rfind("lib_gen_", 0), 0u);
  EXPECT_EQ(b["window_floor"]["bottom"], 0);
  EXPECT_EQ(b["window_tilt"]["w"], 600);
  EXPECT_EQ(b["window_tilt"]["bottom"], 1500);
  for (const auto& k : D::DOOR_PARTS()) EXPECT_EQ(b[k]["cat"], "门");
  for (const auto& k : D::OPENING_PARTS()) EXPECT_EQ(b[k]["cat"], "门洞");
  EXPECT_EQ(D::_BUILDPART_TO_OPENING().size(), 13u);
  // The map has 13 entries for 17 parts, and the floor window is one of the parts without an
  // entry.
  EXPECT_FALSE(D::_BUILDPART_TO_OPENING().contains("window_floor"));
  EXPECT_FALSE(D::OPENING_DEFAULTS().contains("door"));
  EXPECT_EQ(D::OPENING_DEFAULTS()[""], (Value{{"width", 900}, {"height", 2100}, {"bottom", 0}}));
}

TEST(StructureTables, ComputedRowsFollowTheLiteralRows) {
  const Value& s = D::STRUCTPARTS();
  ASSERT_EQ(s.size(), 57u);
  std::vector<std::string> keys;
  for (const auto& [k, v] : s.items()) keys.push_back(k);
  // Lengths run from 1800 to 4200 in steps of 300, which makes nine rows: the 500 series fills 33
  // to 41 and the 600 series 42 to 50.
  EXPECT_EQ(keys[33], "slab_pc_500_1800");
  EXPECT_EQ(keys[41], "slab_pc_500_4200");
  EXPECT_EQ(keys[50], "slab_pc_600_4200");
  EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
            (std::vector<std::string>{"wf_sq", "wf_log", "wf_deck"}));
  // 4500 would be the next step after the last length, so this catches a loop that runs one too
  // far.
  EXPECT_FALSE(s.contains("slab_pc_500_4500"));
  EXPECT_EQ(s["slab_pc_500_3300"]["name"], "500×3300");
  const Value& w = s["slab_wood_915_1830_18"];
  EXPECT_EQ(w["name"], "915×1830×18");
  // The key gives 915 first, but the longer side becomes w and the shorter one d.
  EXPECT_EQ(w["w"], 1830.0);
  EXPECT_TRUE(w["w"].is_number_float());
  EXPECT_EQ(w["d"], 915.0);
  EXPECT_EQ(s["slab_pc_600_3000"]["h"], 120.0);
  EXPECT_EQ(s["wf_log"]["d"], 140.0);
  EXPECT_EQ(s["wf_log"]["h"], 140.0);
  EXPECT_EQ(s["wf_sq"]["d"], 50.0);
  EXPECT_EQ(s["wf_sq"]["h"], 150.0);
  // Literal rows hold integers where the computed rows above hold floats.
  EXPECT_TRUE(s["pillar"]["w"].is_number_integer());
  EXPECT_EQ(s["fence_tile"]["h"], 2100);
  EXPECT_EQ(s["niche"]["cat"], "门洞");
}

TEST(StructureTables, CategoryVocabularies) {
  ASSERT_EQ(D::ARCH_CATS().size(), 10u);
  EXPECT_EQ(D::ARCH_CATS().front(), "门");
  EXPECT_EQ(D::ARCH_CATS().back(), "地孔");
  EXPECT_EQ(D::ARCH_MODEL_CATS(), (D::Texts{"大门", "建筑构件"}));
  EXPECT_EQ(D::PAGED_CATS(), (D::Texts{"大门", "建筑构件", "庭院绿植"}));
  // A fence part's kind repeats its own key.
  for (const auto& k : D::FENCE_PARTS()) EXPECT_EQ(D::STRUCTPARTS()[k]["kind"], k);
  for (const auto& k : D::RAIL_KINDS()) EXPECT_EQ(D::STRUCTPARTS()[k]["cat"], "栏杆");
  EXPECT_EQ(D::_HOLE_SHAPE()["hole_rect"], "rect");
}
