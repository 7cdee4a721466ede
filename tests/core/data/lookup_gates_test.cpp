/*
 * Checks how gates, plants and roads are recognised from library records, and how a gate's clear
 * gap is sized and placed on a wall. The fixture fills the model registry, which the lookups share
 * as global state, so it must be emptied before the models are stored and reset after each test.
 * Widths lead to pier and span, and the span together with the wall length and the gate_s
 * attribute leads to the gap.
 */
#include "data/floors.h"
#include "data/gates.h"
#include "data/model_library.h"
#include "data/plants.h"

#include "base/errors.h"
#include "lookup_fakes.h"
#include "support/model_registry.h"

#include <gtest/gtest.h>

namespace D = orvu::data;
using lookup_test::item;
using lookup_test::ItemPtr;
using lookup_test::Project;
using lookup_test::Wall;
using orvu::Value;

namespace {

using Gap = std::pair<double, double>;

// Holds a small registry with known widths: three library gates on either side of the pier limits,
// one without a width, user models, and a road marked only by its kind.
class LookupGardenModels : public ::testing::Test {
 protected:
  void SetUp() override {
    orvu::test::empty_model_registry();
    model("lib_gate_3000", "大门", 3000.0);
    model("lib_gate_2000", "大门", 2000.0);
    model("lib_gate_4000", "大门", 4000.0);
    model("lib_gate_nowidth", "大门", Value());
    model("model_my_gate", "大门", 3000.0, {{"user", true}});
    model("lib_tree", "庭院绿植", 1200.0);
    model("model_my_tree", "庭院绿植", 800.0, {{"user", true}});
    model("lib_gen_road_asphalt", "道路", 6000.0);
    model("lib_ramp", "其他", 1000.0, {{"kind", "road"}});
  }
  void TearDown() override { D::reset_model_registry(); }

  // A null width leaves the w field out altogether, which is how lib_gate_nowidth gets a record
  // without one. The extra fields are written last, so they can replace a default, as lib_ramp
  // does with kind.
  static void model(const std::string& key, const char* cat, Value w, Value extra = Value::object()) {
    Value r{{"name", key}, {"cat", cat}, {"kind", "model"}};
    if (!w.is_null()) r["w"] = w;
    for (auto it = extra.begin(); it != extra.end(); ++it) r[it.key()] = it.value();
    D::_store_model(key, r);
  }

  // Without w the gate has no width of its own, and its span then comes from the library record.
  static ItemPtr gate(const char* key, Value attrs = Value::object(), std::optional<double> w = std::nullopt) {
    auto g = item(key, 0.0, 0.0, std::move(attrs));
    g->w = w;
    return g;
  }
};

}  // namespace

// Library and user models are both accepted, and an unknown or empty key is simply false. A road
// qualifies by category or by kind.
TEST_F(LookupGardenModels, CategoryTests) {
  EXPECT_TRUE(D::is_gate("lib_gate_3000"));
  EXPECT_TRUE(D::is_gate("model_my_gate"));
  for (const char* k : {"hole_circle", "pillar", "lib_tree", "lib_missing", ""}) EXPECT_FALSE(D::is_gate(k)) << k;
  EXPECT_TRUE(D::is_plant("lib_tree"));
  EXPECT_TRUE(D::is_plant("model_my_tree"));
  for (const char* k : {"hole_circle", "lib_gate_3000", "lib_missing"}) EXPECT_FALSE(D::is_plant(k)) << k;
  EXPECT_TRUE(D::is_road("lib_gen_road_asphalt"));
  EXPECT_TRUE(D::is_road("lib_ramp"));  // kind "road" in another category
  EXPECT_FALSE(D::is_road("lib_tree"));
  EXPECT_FALSE(D::is_road("gen_road_asphalt"));  // the library lacks that key
}

TEST_F(LookupGardenModels, RoadWidthFromLibraryRecord) {
  const auto road = item("lib_gen_road_asphalt");
  EXPECT_DOUBLE_EQ(D::road_width(road), 6000.0);
}

// The expected piers follow 14% of the record width held to 320..440: 3000 gives 420, 2000 gives
// 280 and is raised to 320, 4000 gives 560 and is cut to 440. Without a width the result is 420,
// as for 3000.
TEST_F(LookupGardenModels, PierAndSpan) {
  EXPECT_DOUBLE_EQ(D::gate_pier_w("lib_gate_3000"), 420.0);
  EXPECT_DOUBLE_EQ(D::gate_pier_w("lib_gate_2000"), 320.0);
  EXPECT_DOUBLE_EQ(D::gate_pier_w("lib_gate_4000"), 440.0);
  EXPECT_DOUBLE_EQ(D::gate_pier_w("lib_gate_nowidth"), 420.0);
  // The span is the width less two piers: 3000 - 2 * 420 = 2160. It never drops below 900, so 1200
  // gives 900 and not 360.
  EXPECT_DOUBLE_EQ(D::gate_span_of("lib_gate_3000"), 2160.0);
  EXPECT_DOUBLE_EQ(D::gate_span_of("lib_gate_3000", 1200), 900.0);
  EXPECT_DOUBLE_EQ(D::gate_span_of("lib_gate_3000", 12000), 11160.0);
  EXPECT_DOUBLE_EQ(D::gate_span_of("lib_gate_3000", "3000"), 2160.0);
  // The way back holds the span to 900..9000 before adding the piers: 500 gives 900 + 840 = 1740,
  // and 20000 gives 9000 + 840 = 9840. gate_span_of has no such upper limit, as 12000 shows.
  EXPECT_DOUBLE_EQ(D::gate_width_for_span("lib_gate_3000", 500), 1740.0);
  EXPECT_DOUBLE_EQ(D::gate_width_for_span("lib_gate_3000", 2160), 3000.0);
  EXPECT_DOUBLE_EQ(D::gate_width_for_span("lib_gate_3000", 20000), 9840.0);
  // Within 900..9000 the two functions undo each other, because the pier depends on the key's
  // record and not on the width passed in.
  for (double span : {900.0, 2500.0, 9000.0})
    EXPECT_DOUBLE_EQ(D::gate_span_of("lib_gate_4000", D::gate_width_for_span("lib_gate_4000", span)), span);
  EXPECT_THROW(D::gate_span_of("lib_gate_3000", "wide"), orvu::ValueError);
  EXPECT_THROW(D::gate_width_for_span("lib_gate_3000", Value()), orvu::ValueError);
}

// The 2160 gap is centred on gate_s, or on the wall's middle when that is missing or unreadable:
// 2500 - 1080 = 1420. Near an end it is shifted, not shortened, so a centre of 100 gives 0..2160.
TEST_F(LookupGardenModels, GapOnWall) {
  const Wall wall{"w1", 5000.0};
  const std::pair<Value, Gap> cases[] = {
      {Value(), {1420.0, 3580.0}}, {100, {0.0, 2160.0}}, {4900, {2840.0, 5000.0}},
      {"abc", {1420.0, 3580.0}},   {"2500", {1420.0, 3580.0}},
  };
  for (const auto& [s, want] : cases) {
    Value attrs = Value::object();
    if (!s.is_null()) attrs["gate_s"] = s;
    EXPECT_EQ(D::gate_span_at(wall, gate("lib_gate_3000", attrs, 3000.0)), want) << s.dump();
  }
  // The 2160 span does not fit on 2000, so the gap shrinks to leave 30 at either end.
  EXPECT_EQ(D::gate_span_at(Wall{"w2", 2000.0}, gate("lib_gate_3000")), (Gap{30.0, 1970.0}));
  EXPECT_EQ(D::gate_span_at(Wall{"w2", 2000.0}, gate("lib_gate_3000", Value{{"gate_s", 1000}})), (Gap{30.0, 1970.0}));
  // An unreadable width throws, whereas an unreadable gate_s above only falls back to the middle.
  EXPECT_THROW(D::gate_span_at(wall, Value{{"key", "lib_gate_3000"}, {"w", "wide"}}), orvu::ValueError);
}

// On 950, leaving 30 at both ends would give 890, so the 900 minimum applies and is centred at
// 25..925. On 800 even the minimum is too long, and the gap becomes the whole wall; a wall of
// length 0 gives an empty gap.
TEST_F(LookupGardenModels, GapStaysOnWallShorterThanSmallestSpan) {
  EXPECT_EQ(D::gate_span_at(Wall{"w3", 800.0}, gate("lib_gate_3000")), (Gap{0.0, 800.0}));
  EXPECT_EQ(D::gate_span_at(Wall{"w3", 800.0}, gate("lib_gate_3000", Value{{"gate_s", 700}})), (Gap{0.0, 800.0}));
  EXPECT_EQ(D::gate_span_at(Wall{"w3", 950.0}, gate("lib_gate_3000")), (Gap{25.0, 925.0}));
  EXPECT_EQ(D::gate_span_at(Wall{"w4", 0.0}, gate("lib_gate_3000")), (Gap{0.0, 0.0}));
}

TEST_F(LookupGardenModels, GatesOnWallAndPlantsOfStorey) {
  Project p;
  p.items = {
      gate("lib_gate_3000", Value{{"gate_wall", "w1"}}),
      item("sofa", 0, 0, Value{{"gate_wall", "w1"}}),  // carries the attribute, is no gate
      gate("lib_gate_2000"),
      item("lib_tree"),
      gate("model_my_gate", Value{{"gate_wall", "w1"}}),
      gate("lib_gate_4000", Value{{"gate_wall", nullptr}}),
      item("model_my_tree"),
  };
  EXPECT_EQ(D::gates_on_wall(p, "w1"), (std::vector<ItemPtr>{p.items[0], p.items[4]}));
  // The empty wall id finds gates that belong to no wall, whether gate_wall is absent or null.
  EXPECT_EQ(D::gates_on_wall(p, ""), (std::vector<ItemPtr>{p.items[2], p.items[5]}));
  EXPECT_TRUE(D::gates_on_wall(p, "w9").empty());
  EXPECT_EQ(D::plants_of(p), (std::vector<ItemPtr>{p.items[3], p.items[6]}));
  EXPECT_TRUE(D::plants_of(Project{}).empty());
}
