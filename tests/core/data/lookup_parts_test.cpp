/*
 * Checks the structural parts: slab boards, timber floors, fences, stairs, rails, pillars and
 * beams, and the rules that turn a span into a slab or beam depth. Generated rows are compared
 * with the structural table that carries them, and the predicates and sizes are then read by key
 * or by item. Measures follow a common pattern: a missing or non-positive value takes a default,
 * while a usable one is held to a range. Only the tests on library models touch the global
 * registry, which they empty first and reset afterwards.
 */
#include "data/depth_rules.h"
#include "data/fences.h"
#include "data/model_library.h"
#include "data/slab_boards.h"
#include "data/structure.h"
#include "data/tables_structure.h"
#include "data/timber.h"

#include "base/errors.h"
#include "lookup_fakes.h"

#include <cmath>
#include <limits>

#include "data/table_build.h"

#include "support/model_registry.h"

#include <gtest/gtest.h>

namespace D = orvu::data;
using lookup_test::make;
using orvu::Value;

using orvu::data::build::keys_of;

// The length is passed first but printed second, so 1800, 500 reads 500×1800. Fractions are cut
// off, not rounded: 599.9 becomes 599. Wood boards also show their thickness, which prints as 0
// when it is not passed.
TEST(LookupSlabBoards, Labels) {
  EXPECT_EQ(D::slab_spec_label("slab_pc", 1800, 500), "500×1800");
  EXPECT_EQ(D::slab_spec_label("slab_wood", 2440, 1220, 18), "1220×2440×18");
  EXPECT_EQ(D::slab_spec_label("slab_wood", 2440, 1220), "1220×2440×0");
  EXPECT_EQ(D::slab_spec_label("slab_pc", 2400.7, 599.9), "599×2400");
  EXPECT_EQ(D::slab_spec_label("slab_pc", 2400, 600, 120), "600×2400");  // no thickness on precast
}

// The 21 rows are nine lengths from 1800 to 4200 in steps of 300 for each of two precast widths,
// followed by three wood boards. Index 8 therefore ends the 500 series and index 17 the 600
// series.
TEST(LookupSlabBoards, GeneratedPartsMatchTheTable) {
  const Value parts = D::_slab_parts();
  const auto k = keys_of(parts);
  ASSERT_EQ(k.size(), 21u);
  EXPECT_EQ(k[0], "slab_pc_500_1800");
  EXPECT_EQ(k[8], "slab_pc_500_4200");  // reached by repeated addition
  EXPECT_EQ(k[17], "slab_pc_600_4200");
  EXPECT_EQ(std::vector<std::string>(k.begin() + 18, k.end()),
            (std::vector<std::string>{"slab_wood_1220_2440_18", "slab_wood_1220_2440_15", "slab_wood_915_1830_18"}));
  // The key names the width before the length, but in the record w is the length and d the width.
  EXPECT_EQ(parts["slab_pc_500_1800"]["w"], 1800.0);
  EXPECT_EQ(parts["slab_pc_500_1800"]["d"], 500.0);
  // The order of the fields is checked as well as their presence.
  EXPECT_EQ(keys_of(parts["slab_pc_500_1800"]),
            (std::vector<std::string>{"name", "cat", "w", "d", "h", "kind", "color", "accent", "mat"}));
  // The structural table carries these very rows.
  for (const auto& key : k) EXPECT_EQ(parts[key], D::STRUCTPARTS()[key]) << key;
}

// A key must match a generated row, not just its prefix: slab_pc_500_4500 looks right but lies
// past the longest length, 4200. An item without a key is no slab board.
TEST(LookupSlabBoards, KeysAndItems) {
  EXPECT_TRUE(D::is_slab_board("slab_wood_915_1830_18"));
  EXPECT_TRUE(D::is_slab_board(make("slab_wood_915_1830_18")));
  EXPECT_TRUE(D::is_slab_board(Value{{"key", "slab_pc_500_2100"}}));
  for (const char* k : {"pillar", "wf_sq", "slab_pc_500_4500", ""}) EXPECT_FALSE(D::is_slab_board(k)) << k;
  EXPECT_FALSE(D::is_slab_board(Value::object()));
  // The spec lists kind, length, width and thickness. For a key that is no slab board it is empty,
  // so callers must test it before reading.
  EXPECT_EQ(D::slab_board_spec("slab_pc_600_3000"), (D::SlabBoardSpec{"slab_pc", 3000.0, 600.0, 120.0}));
  EXPECT_EQ(D::slab_board_spec(make("slab_wood_1220_2440_15")),
            (D::SlabBoardSpec{"slab_wood", 2440.0, 1220.0, 15.0}));
  EXPECT_FALSE(D::slab_board_spec("stair"));
}

// woodfloor_kind trims, ignores case and removes the woodfloor_ prefix even when it is repeated.
// What is left must be exactly log; logs, a number or null gives sq.
TEST(LookupTimber, KindWords) {
  for (const Value& v : {Value(), Value(""), Value("sq"), Value("woodfloor_sq"), Value("logs"), Value(3)})
    EXPECT_EQ(D::woodfloor_kind(v), "sq") << v.dump();
  for (const char* s : {"log", "woodfloor_log", "LOG", "WOODFLOOR_LOG", "  Log \n", "woodfloor_woodfloor_log"})
    EXPECT_EQ(D::woodfloor_kind(s), "log") << s;
  // woodfloor_joist is stricter than woodfloor_kind, so free text should go through woodfloor_kind
  // first: passed directly, Log would silently get the sq joist.
  EXPECT_EQ(D::woodfloor_joist("woodfloor_log"), (D::JoistSpec{"log", 140.0, 140.0, 500.0}));
  EXPECT_EQ(D::woodfloor_joist("Log"), (D::JoistSpec{"sq", 150.0, 50.0, 400.0}));  // no trim, no case change
  EXPECT_EQ(D::woodfloor_joist(" log"), (D::JoistSpec{"sq", 150.0, 50.0, 400.0}));
  EXPECT_EQ(D::woodfloor_joist(Value()).kind, "sq");
  // The thickness is the joist depth plus 18, the height of the wf_deck board: 140 + 18 = 158 and
  // 150 + 18 = 168.
  EXPECT_DOUBLE_EQ(D::woodfloor_thick("log"), 158.0);
  EXPECT_DOUBLE_EQ(D::woodfloor_thick("sq"), 168.0);
}

// For the joists w is the length, d the width and h the depth, so wf_sq stands upright at 50 x
// 150, matching the joist spec for sq.
TEST(LookupTimber, PartsAndPredicate) {
  const Value parts = D::_woodfloor_parts();
  EXPECT_EQ(keys_of(parts), (std::vector<std::string>{"wf_sq", "wf_log", "wf_deck"}));
  const std::tuple<const char*, double, double, double> sizes[] = {
      {"wf_sq", 3600, 50, 150}, {"wf_log", 3600, 140, 140}, {"wf_deck", 2440, 1220, 18}};
  for (const auto& [k, w, d, h] : sizes) {
    EXPECT_EQ(parts[k]["w"], w) << k;
    EXPECT_EQ(parts[k]["d"], d) << k;
    EXPECT_EQ(parts[k]["h"], h) << k;
    EXPECT_EQ(parts[k], D::STRUCTPARTS()[k]) << k;
  }
  EXPECT_TRUE(D::is_woodfloor("wf_deck"));
  EXPECT_TRUE(D::is_woodfloor(make("wf_log")));
  for (const char* k : {"slab_pc_500_1800", "pillar", "wf_none", ""}) EXPECT_FALSE(D::is_woodfloor(k)) << k;
}

TEST(LookupFences, Rules) {
  for (const auto& k : D::FENCE_PARTS()) EXPECT_TRUE(D::is_fence(k)) << k;
  // Counts over the whole structural table, so a new part wrongly taken for a fence, or a new
  // fence, changes the total and fails here.
  int fences = 0;
  for (auto it = D::STRUCTPARTS().begin(); it != D::STRUCTPARTS().end(); ++it) fences += D::is_fence(it.key());
  EXPECT_EQ(fences, 8);
  EXPECT_FALSE(D::is_fence("fence_none"));
  EXPECT_FALSE(D::is_fence(""));
  for (const char* k : {"fence_brick", "pillar", "nope", ""}) EXPECT_DOUBLE_EQ(D::fence_seg_len(k), 3000.0) << k;
  // A bay length is held to 300..20000: 100 becomes 300 and 25000 becomes 20000. Zero, negative
  // and null values take the default 3000 and are not raised to 300.
  const std::pair<Value, double> bays[] = {{100, 300.0}, {25000, 20000.0}, {0, 3000.0}, {Value(), 3000.0},
                                           {-5, 3000.0}, {"2500", 2500.0}, {4500.5, 4500.5}};
  for (const auto& [w, want] : bays) EXPECT_DOUBLE_EQ(D::detail::fence_seg_from(w), want) << w.dump();
  // An unknown key gives 1800, although structpart would return the 方柱 record for it. A known part
  // that is no fence, such as pillar, gives its own height.
  const std::pair<const char*, double> heights[] = {
      {"fence_tile", 2100.0}, {"fence_wood", 1600.0}, {"nope", 1800.0}, {"floor_hole", 1800.0}, {"pillar", 2700.0}};
  for (const auto& [k, h] : heights) EXPECT_DOUBLE_EQ(D::fence_default_h(k), h) << k;
  // A positive height given by the caller wins over the record. Zero, null, negative and empty
  // values fall back to the fence's own default, 1600 for wood, while other text throws.
  EXPECT_DOUBLE_EQ(D::fence_height_for("fence_wood", 2400), 2400.0);
  for (const Value& h : {Value(0), Value(), Value(-500), Value("")})
    EXPECT_DOUBLE_EQ(D::fence_height_for("fence_wood", h), 1600.0) << h.dump();
  EXPECT_DOUBLE_EQ(D::fence_height_for("fence_brick", "2000"), 2000.0);
  EXPECT_THROW(D::fence_height_for("fence_brick", "tall"), orvu::ValueError);
}

// An unknown key yields the 方柱 record, so getting a record back does not prove that the part
// exists; is_struct answers that.
TEST(LookupStructure, RecordsAndCategories) {
  EXPECT_EQ(D::structpart("nope")["name"], "方柱");
  EXPECT_EQ(D::structpart("")["name"], "方柱");
  EXPECT_EQ(D::structpart("stair_u")["name"], "U型双跑楼梯");
  EXPECT_EQ(D::keys_of(D::structparts_by_cat("门洞")), (std::vector<std::string>{"floor_hole", "niche"}));
  const auto stairs = D::keys_of(D::structparts_by_cat("楼梯"));
  ASSERT_EQ(stairs.size(), 6u);
  EXPECT_EQ(stairs.back(), "steps");
  EXPECT_EQ(D::keys_of(D::structparts_by_cat("木楼")), (std::vector<std::string>{"wf_sq", "wf_log", "wf_deck"}));
  EXPECT_TRUE(D::structparts_by_cat("沙发").empty());
  // arch_by_cat joins two tables, with the building parts first and the structural parts after
  // them, so floor_hole and niche end the list.
  const auto openings = D::keys_of(D::arch_by_cat("门洞"));
  EXPECT_EQ(openings, (std::vector<std::string>{"opening_rect", "opening_arch", "opening_round", "opening_point",
                                                "opening_garden", "floor_hole", "niche"}));
  EXPECT_EQ(D::keys_of(D::arch_by_cat("门")).size(), 5u);
  EXPECT_EQ(D::keys_of(D::arch_by_cat("围墙")).size(), 8u);
  EXPECT_TRUE(D::arch_by_cat("沙发").empty());
  EXPECT_TRUE(D::is_struct("niche"));
  EXPECT_FALSE(D::is_struct("window_open"));
}

// Steps count as a stair but not as a stair that leads up, so code that needs a link between
// storeys must ask is_stair_up.
TEST(LookupStructure, StairsRailsAndSurfaces) {
  EXPECT_TRUE(D::is_stair("steps"));
  EXPECT_FALSE(D::is_stair_up("steps"));
  for (const char* k : {"stair", "stair_l", "stair_u", "stair_spiral", "stair_curve"}) {
    EXPECT_TRUE(D::is_stair(k)) << k;
    EXPECT_TRUE(D::is_stair_up(k)) << k;
  }
  for (const char* k : {"", "slab_pc_500_1800"}) {
    EXPECT_FALSE(D::is_stair(k)) << k;
    EXPECT_FALSE(D::is_stair_up(k)) << k;
  }
  // The short word gets the rail_ prefix, while an empty word stays empty and does not become a
  // bare prefix.
  EXPECT_EQ(D::rail_kind("glass"), "rail_glass");
  EXPECT_EQ(D::rail_kind(""), "");
  for (const auto& k : D::RAIL_KINDS()) EXPECT_TRUE(D::is_rail(k)) << k;
  EXPECT_FALSE(D::is_rail("pillar"));
  // A surface means that things can be put on the part. Openings, niches, rails, fences, holes and
  // unknown keys have none.
  for (const char* k : {"bay_seat", "steps", "pillar", "beam", "slab_wood_915_1830_18", "wf_deck"})
    EXPECT_TRUE(D::has_surface(k)) << k;
  for (const char* k : {"floor_hole", "niche", "rail_glass", "rail_wood", "fence_iron", "hole_rect", "nope",
                        "lib_gen_door_single", ""})
    EXPECT_FALSE(D::has_surface(k)) << k;
}

// Keeps the expected category lists exact: with the registry emptied first, only models stored by
// the test can appear in them.
class LookupStructureModels : public ::testing::Test {
 protected:
  void SetUp() override { orvu::test::empty_model_registry(); }
  void TearDown() override { D::reset_model_registry(); }
};

// Pillars and beams are accepted by key or by item. An unknown key must be false here, even though
// structpart would answer it with the 方柱 record.
TEST_F(LookupStructureModels, PillarsBeamsAndArchitectureModels) {
  EXPECT_TRUE(D::is_pillar("pillar_oct"));
  EXPECT_TRUE(D::is_pillar(make("pillar_deco")));
  EXPECT_TRUE(D::is_beam("beam"));
  EXPECT_TRUE(D::is_beam(make("beam")));
  EXPECT_FALSE(D::is_pillar("nope"));
  EXPECT_FALSE(D::is_beam(make("nope")));
  D::_store_model("lib_column", Value{{"name", "罗马柱"}, {"cat", "建筑构件"}, {"kind", "pillar_round"}});
  D::_store_model("lib_gate_a", Value{{"name", "铁门"}, {"cat", "大门"}, {"kind", "model"}});
  D::_store_model("model_gate_b", Value{{"name", "我的门"}, {"cat", "大门"}, {"kind", "model"}, {"user", true}});
  EXPECT_TRUE(D::is_pillar("lib_column"));  // a library model with a pillar kind
  EXPECT_TRUE(D::is_arch_model("lib_column"));
  EXPECT_TRUE(D::is_arch_model("model_gate_b"));
  EXPECT_FALSE(D::is_arch_model("pillar"));
  EXPECT_FALSE(D::is_arch_model("lib_unknown"));
  // The category 门 also brings in models filed under 大门. The user's model_gate_b passes
  // is_arch_model but stays out of both lists, so the lists hold library models only.
  EXPECT_EQ(D::keys_of(D::arch_models_by_cat("门")), (std::vector<std::string>{"lib_gate_a"}));
  EXPECT_EQ(D::keys_of(D::arch_models_by_cat("大门")), (std::vector<std::string>{"lib_gate_a"}));
  EXPECT_EQ(D::keys_of(D::arch_models_by_cat("建筑构件")), (std::vector<std::string>{"lib_column"}));
  EXPECT_TRUE(D::arch_models_by_cat("窗").empty());
}

// Values are rounded to tens, with a tie going to the even ten: 125 gives 120 but 135 gives 140.
// The result is held to 60..300, so 35 becomes 60. Missing, unreadable, non-positive and
// non-finite values give 120 and never reach the clamp.
TEST(LookupDepthRules, SlabThickness) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const std::pair<Value, double> cases[] = {
      {Value(), 120.0}, {"thick", 120.0}, {0, 120.0},   {-5, 120.0},  {"150", 150.0}, {" 150 ", 150.0},
      {125, 120.0},     {135, 140.0},     {145, 140.0}, {155, 160.0}, {64, 60.0},     {66, 70.0},
      {35, 60.0},       {5, 60.0},        {1000, 300.0}, {nan, 120.0}, {inf, 120.0},  {Value::array(), 120.0},
  };
  for (const auto& [v, want] : cases) EXPECT_DOUBLE_EQ(D::clamp_slab_h(v), want) << v.dump();
}

// The expected values follow span / 40, rounded and clamped as for slab thickness: 3000 / 40 = 75
// gives 80, 2600 / 40 = 65 gives 60, and 20000 / 40 = 500 is cut to 300. An unusable span gives
// 120.
TEST(LookupDepthRules, SlabForSpan) {
  const std::pair<Value, double> cases[] = {
      {4800, 120.0}, {3000, 80.0},     {2600, 60.0}, {5000, 120.0}, {5400, 140.0}, {1000, 60.0},
      {20000, 300.0}, {Value(), 120.0}, {0, 120.0},   {-3000, 120.0}, {"wide", 120.0}, {"5000", 120.0},
  };
  for (const auto& [v, want] : cases) EXPECT_DOUBLE_EQ(D::slab_h_for_span(v), want) << v.dump();
}

// The expected depths follow span / 12, rounded to steps of 50 with ties to the even step: 3300 /
// 12 = 275 gives 300, and 3900 / 12 = 325 also gives 300. The upper limit is 800, so 12000 / 12 =
// 1000 is cut. An unusable span gives 200.
TEST(LookupDepthRules, BeamForSpan) {
  const std::pair<Value, double> cases[] = {
      {3000, 250.0}, {3300, 300.0}, {3900, 300.0}, {4500, 400.0}, {5100, 400.0}, {9000, 750.0},
      {12000, 800.0}, {0, 200.0},   {Value(), 200.0}, {-6000, 200.0}, {"x", 200.0},
      {std::numeric_limits<double>::quiet_NaN(), 200.0},
  };
  for (const auto& [v, want] : cases) EXPECT_DOUBLE_EQ(D::beam_h_for_span(v), want) << v.dump();
  // With the flag set the divisor is 6, so the same span needs twice the depth: 1500 / 6 = 250.
  // The limit of 800 still holds, as 6000 / 6 = 1000 shows.
  EXPECT_DOUBLE_EQ(D::beam_h_for_span(1500, true), 250.0);
  EXPECT_DOUBLE_EQ(D::beam_h_for_span(2100, true), 350.0);
  EXPECT_DOUBLE_EQ(D::beam_h_for_span(6000, true), 800.0);
}
