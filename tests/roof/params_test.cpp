/*
 * Pins down how a project's stored roof record becomes a complete parameter set from the defaults,
 * the style's values, the stored numbers held to their ranges, and values derived from the
 * material. Most cases go through one helper, which puts a record into a fresh project and also
 * checks that reading leaves it unchanged. Later cases write and reset the record, choose the
 * storey that carries the roof and look up the tile behind a material.
 */
#include "roof/roof_service.h"

#include "data/roofs.h"
#include "models/project.h"
#include "tilegen/tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace RFF = orvu::roof;
using orvu::Value;

namespace {

Value params_of(const Value& roof) {
  orvu::models::Project p("x");
  p.roof = roof;
  const Value before = p.roof;
  Value out = RFF::params(p);
  EXPECT_EQ(p.roof.dump(), before.dump());  // reading never writes
  return out;
}

}  // namespace

TEST(RoofParams, DefaultsWithoutStoredValues) {
  // An empty object, null and a bare number must all read as a roof with nothing stored.
  for (const Value& stored : {Value::object(), Value(), Value(5)}) {
    const Value p = params_of(stored);
    EXPECT_EQ(p["style"], "");
    EXPECT_EQ(p["kind"], "");
    EXPECT_EQ(p["name"], "未指定");
    EXPECT_EQ(p["cat"], "未指定");
    EXPECT_EQ(p["pitch"], 26.565);
    EXPECT_EQ(p["eave"], 600.0);
    EXPECT_TRUE(p["eave_end"].is_null());
    EXPECT_EQ(p["t"], 120.0);
    EXPECT_EQ(p["mat_key"], "tile_cn");
    EXPECT_EQ(p["floor"], -1);
    EXPECT_EQ(p["tile_grade"], 1);
    EXPECT_EQ(p["parts"], Value::array());
    EXPECT_EQ(p["dormer"], 0);
    EXPECT_EQ(p["rafter"]["pitch"], 200.0);
    EXPECT_EQ(p["batten"]["pitch"], 200.0);
    EXPECT_EQ(p["matx"], orvu::data::roof_mat("tile_cn"));
  }
  // Keys in the record's order: the defaults, the style's names, then the derived ones.
  std::string order;
  const Value hip = params_of(Value{{"style", "roof_hip"}});
  for (const auto& [k, v] : hip.items()) order += k + " ";
  EXPECT_EQ(order,
            "kind pitch eave eave_end t mat profile flare flare_len s_len ridge_dir gable line dormer mansard parapet "
            "wall_gable tile show_mem floor structure auto avoid parts tile_grade name cat note style purlin rafter "
            "batten truss mat_key matx ");
}

TEST(RoofParams, StyleDefaultsAndOverlay) {
  // The stored kind and name lose to the style's own, so neither "flat" nor "x" comes back.
  const Value m = params_of(Value{{"style", "roof_eu_mansard"}, {"kind", "flat"}, {"name", "x"}});
  EXPECT_EQ(m["kind"], "mansard");
  EXPECT_EQ(m["name"], "欧式·孟莎顶");
  EXPECT_EQ(m["pitch"], 65.0);
  EXPECT_EQ(m["eave"], 400.0);
  EXPECT_EQ(m["t"], 140.0);
  EXPECT_EQ(m["mat_key"], "tile_clay");
  EXPECT_EQ(m["line"], true);
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(m["mansard"], (Value{1500.0, 0.42}));
  EXPECT_EQ(m["rafter"]["pitch"], 300.0);
  EXPECT_EQ(m["batten"]["pitch"], 312.0);

  // Clamped numbers, stored text read as a number, unreadable values at the low limit.
  struct Case {
    const char* key;
    Value stored;
    Value want;
  };
  const Case cases[] = {
      {"pitch", 90, 75.0},         {"pitch", "30", 30.0},       {"pitch", "abc", 1.0},
      {"pitch", 0.5, 1.0},         {"pitch", "", 1.0},          {"pitch", "nan", 75.0},
      {"pitch", Value(), 26.565},  {"eave", -5, 0.0},           {"eave_end", 2500, 2000.0},
      {"eave_end", Value(), Value()}, {"t", Value::array(), 40.0}, {"profile", true, 1.0},
      {"dormer", 9, 6},            {"dormer", 2.7, 2},          {"dormer", -1, 0},
      {"dormer", "3", 3},          {"dormer", "many", 0},       {"dormer", std::nan(""), 0},
      {"tile_grade", 5, 2},        {"tile_grade", "x", 1},      {"tile_grade", 1.9, 1},
      {"tile_grade", Value(), 1},  {"floor", 0, 0},             {"floor", "2", 2},
      {"floor", false, -1},        {"floor", "", -1},           {"floor", 1.5, 1},
      {"floor", "top", -1},
  };
  // Each value is laid over roof_hip. Pitch stays within 1 to 75, so 90 gives 75 and "abc" gives
  // 1, yet "nan" ends at the upper limit and null means not stored. Whole-number keys drop the
  // fraction (2.7 dormers give 2), and unreadable text gives each of them its own fallback: 0 for
  // dormer, 1 for tile_grade, -1 for floor.
  for (const auto& c : cases) {
    const Value p = params_of(Value{{"style", "roof_hip"}, {c.key, c.stored}});
    EXPECT_EQ(p[c.key], c.want) << c.key << " " << c.stored.dump();
  }
  EXPECT_EQ(params_of(Value{{"style", "roof_cn_gable"}})["eave_end"], 0.0);
  EXPECT_EQ(params_of(Value{{"style", "roof_hip"}, {"mat", "gold"}})["mat_key"], "tile_cn");
  EXPECT_EQ(params_of(Value{{"style", "roof_hip"}, {"mat", ""}})["mat_key"], "tile_cn");
}

TEST(RoofParams, PartsAndMembers) {
  const Value p = params_of(Value{{"parts", {Value{{"style", "a"}}, 3, Value{{"k", 1}}, Value::object(),
                                             Value{{"k", 2}}, Value{{"k", 3}}}},
                                  {"mem", {{"rafter", {{"pitch", 600}}}, {"truss", 7}}}});
  // The bare 3 is dropped, the empty object stays, and the list ends after four parts, without the
  // last one.
  EXPECT_EQ(p["parts"], (Value{Value{{"style", "a"}}, Value{{"k", 1}}, Value::object(), Value{{"k", 2}}}));
  // Only the stored pitch replaces the default; on, b and h are filled in. A truss stored as 7 is
  // no object, so its defaults stand whole.
  EXPECT_EQ(p["rafter"], (Value{{"on", true}, {"b", 50.0}, {"h", 100.0}, {"pitch", 600}}));
  EXPECT_EQ(p["truss"], orvu::data::TRUSS_DEF());
  // Stored shapes a hand-edited file may hold read as none.
  const Value odd = params_of(Value{{"parts", 4}, {"mem", "x"}});
  EXPECT_EQ(odd["parts"], Value::array());
  EXPECT_EQ(odd["purlin"], orvu::data::PURLIN_DEF());

  // Automatic spacings follow the material: (rafter, batten).
  const std::tuple<const char*, double, double> mats[] = {
      {"tile_cn", 200.0, 200.0},   {"tile_glazed", 200.0, 200.0},          {"tile_clay", 300.0, 312.0},
      {"tile_asph", 330.0, 1000.0 * (1.0 - 0.56)}, {"tile_metal", 400.0, 900.0}, {"tile_resin", 660.0, 850.0},
      {"waterproof", 350.0, 312.0}};
  for (const auto& [mat, rafter, batten] : mats) {
    // Rafter pitch is absent and batten pitch is "auto"; both resolve to the material's spacing.
    // For tile_asph the batten value is 1000 * (1 - 0.56) = 440, the tile length less its lap.
    const Value q = params_of(Value{{"mat", mat}, {"mem", {{"batten", {{"pitch", "auto"}}}}}});
    EXPECT_EQ(q["rafter"]["pitch"], rafter) << mat;
    EXPECT_EQ(q["batten"]["pitch"], batten) << mat;
  }
}

TEST(RoofParams, SetAndReset) {
  orvu::models::Project p("x");
  p.roof = Value{{"style", "roof_hip"}};
  // A null is written as a value and does not delete the key; the existing style keeps its place
  // in front.
  const Value r = RFF::set_param(p, Value{{"pitch", 30}, {"eave_end", Value()}});
  EXPECT_EQ(r.dump(), R"({"style":"roof_hip","pitch":30,"eave_end":null})");
  EXPECT_EQ(p.roof, r);
  EXPECT_EQ(RFF::reset_params(p).dump(), R"({"style":"roof_hip"})");
  // An empty style counts as none, so nothing is left after the reset.
  p.roof = Value{{"pitch", 30}, {"style", ""}};
  EXPECT_EQ(RFF::reset_params(p), Value::object());
  p.roof = Value();
  EXPECT_EQ(RFF::reset_params(p), Value::object());

  EXPECT_EQ(RFF::_clamp("nan", 1.0, 75.0), 75.0);
  EXPECT_EQ(RFF::_clamp(Value(), 1.0, 75.0), 1.0);
  EXPECT_EQ(RFF::_clamp(true, 0.0, 10.0), 1.0);
  EXPECT_EQ(RFF::_clamp(-INFINITY, 0.0, 10.0), 0.0);
}

TEST(RoofParams, RoofFloor) {
  orvu::models::Project p("x");
  while (p.floor_count() < 3) p.add_floor();
  // (stored floor, storey carrying the roof) in a three-storey project.
  const std::pair<Value, int> cases[] = {{0, 0}, {1, 1}, {"1", 1}, {5, 2}, {-1, 2}, {Value(), 2}, {"x", 2}};
  // A storey past the top is pulled back to it (5 gives 2), while -1, null and unreadable text
  // choose the top.
  for (const auto& [stored, want] : cases) {
    p.roof = Value{{"floor", stored}};
    EXPECT_EQ(RFF::roof_floor(p), want) << stored.dump();
  }
  orvu::models::Project one("y");
  one.roof = Value{{"floor", 3}};
  EXPECT_EQ(RFF::roof_floor(one), 0);
}

TEST(RoofParams, TileTable) {
  namespace TG = orvu::tilegen;
  EXPECT_EQ(TG::tile_of("tile_asph")["lap"], 0.56);
  EXPECT_EQ(TG::tile_of("tile_asph")["real"], (Value{1000.0, 330.0}));
  EXPECT_TRUE(TG::tile_of("gold").is_null());
  EXPECT_TRUE(TG::tile_of("").is_null());
}
