/*
 * Checks how decoration settings are merged and how a curtain model is chosen from them.
 * `decor_for` starts from the defaults and lays the style, the project, the wall and the opening
 * over them in that order, then applies the "enabled" switch. `curtain_model_key` reads such
 * settings and returns a key only if the registry holds that model. Simple records replace real
 * plan objects, and only the curtain tests touch the registry.
 */
#include "data/model_library.h"
#include "data/styles.h"
#include "data/tables_parts.h"
#include "data/wall_decor.h"

#include "lookup_fakes.h"

#include <gtest/gtest.h>

namespace D = orvu::data;
using lookup_test::Opening;
using lookup_test::Project;
using lookup_test::Wall;
using orvu::Value;

TEST(LookupDecor, ProjectWideTakesStyleColours) {
  Project p;
  p.style = "modern";
  const Value dec = D::decor_for(p);
  // Builds the expected result by hand: the defaults with the style's values written over them.
  Value want = D::DECOR_DEFAULTS();
  for (const auto& [k, v] : D::style_of("modern")["decor"].items()) want[k] = v;
  EXPECT_EQ(dec, want);
  EXPECT_EQ(dec["skirt_c"], "#D8D7D3");
  ASSERT_EQ(dec.size(), 43u);
  EXPECT_EQ(dec.begin().key(), "enabled");  // the defaults' order is kept
  // An unknown style name is treated as "cream".
  p.style = "baroque";
  EXPECT_EQ(D::decor_for(p)["skirt_c"], D::style_of("cream")["decor"]["skirt_c"]);
  // A dictionary form without a style counts as "cream".
  EXPECT_EQ(D::decor_for(Value::object())["skirt_c"], D::style_of("cream")["decor"]["skirt_c"]);
}

TEST(LookupDecor, LayersOverrideInOrder) {
  Project p;
  p.decor = Value{{"curtain_c", "#111111"}, {"skirt_style", "round"}};
  Wall w, neighbour;
  // Each field tests one rule: zero overrides, null does not, a name absent from the defaults is
  // dropped, and the last two beat the project's values.
  w.decor = Value{{"skirt_h", 0}, {"skirt_t", nullptr}, {"foo", 1}, {"curtain_c", "#222222"}, {"skirt_style", "step"}};
  Opening op;
  op.decor = Value{{"curtain_c", "#333333"}};
  const Value wall_dec = D::decor_for(p, w);
  EXPECT_EQ(wall_dec["skirt_h"], 0);                     // 0 overrides, taken as it is
  EXPECT_EQ(wall_dec["skirt_t"], D::DECOR_DEFAULTS()["skirt_t"]);  // null overrides nothing
  EXPECT_FALSE(wall_dec.contains("foo"));
  EXPECT_EQ(wall_dec["skirt_style"], "step");
  EXPECT_EQ(wall_dec["curtain_c"], "#222222");
  EXPECT_EQ(D::decor_for(p, w, op)["curtain_c"], "#333333");
  // A wall without its own settings sees the project's value and the default height, so nothing
  // leaks over from the first wall.
  EXPECT_EQ(D::decor_for(p, neighbour)["skirt_style"], "round");
  EXPECT_EQ(D::decor_for(p, neighbour)["skirt_h"], 100.0);
  // The project and the tables are untouched.
  EXPECT_EQ(D::DECOR_DEFAULTS()["skirt_h"], 100.0);
  EXPECT_EQ(p.decor.size(), 2u);
}

TEST(LookupDecor, MissingOrOddLayersAreEmpty) {
  Project p;
  Wall w;
  w.decor = Value{{"skirt_h", 50.0}};
  Opening odd;
  // A layer that is not a dictionary is skipped rather than reported as an error.
  odd.decor = Value::array({1, 2});
  EXPECT_EQ(D::decor_for(p, w, odd), D::decor_for(p, w));
  // Null pointers count as missing layers, and a pointer to a wall is read like the wall itself.
  const std::shared_ptr<Wall> none;
  EXPECT_EQ(D::decor_for(p, none, nullptr), D::decor_for(p));
  EXPECT_EQ(D::decor_for(p, std::make_shared<Wall>(w))["skirt_h"], 50.0);
}

// The switch is applied to the merged result, so the wall's curtain setting is overruled while its
// colour survives. Switches become false and heights 0.0.
TEST(LookupDecor, DisabledSwitchesMembersOffAfterAllLayers) {
  Project p;
  p.decor = Value{{"enabled", false}};
  Wall w;
  w.decor = Value{{"curtain", true}, {"skirt_c", "#ABCDEF"}};
  const Value dec = D::decor_for(p, w);
  EXPECT_EQ(dec["enabled"], false);
  for (const char* k : {"curtain", "casing", "sill", "curtain_valance"}) EXPECT_EQ(dec[k], false) << k;
  for (const char* k : {"skirt_h", "wainscot_h", "cornice_h"}) EXPECT_EQ(dec[k], 0.0) << k;
  EXPECT_EQ(dec["skirt_c"], "#ABCDEF");
  Opening op;
  // The innermost layer can switch decoration back on. The wall's curtain and the default height
  // of 100 then return, because the earlier zeros were never written into the layers.
  op.decor = Value{{"enabled", true}};
  const Value on = D::decor_for(p, w, op);
  EXPECT_EQ(on["curtain"], true);
  EXPECT_EQ(on["skirt_h"], 100.0);
  // Empty text counts as false for the switch.
  p.decor = Value{{"enabled", ""}};
  EXPECT_EQ(D::decor_for(p)["casing"], false);
}

class LookupCurtain : public ::testing::Test {
 protected:
  // The registry is shared by the whole process, so models added here must not reach later tests.
  void TearDown() override { D::reset_model_registry(); }
  static void add(const char* key) { D::_store_model(key, Value{{"name", key}, {"cat", "窗帘"}, {"kind", "model"}}); }
};

TEST_F(LookupCurtain, PicksLibraryModelOnlyWhenPresent) {
  D::reset_model_registry();
  // An empty choice means none was made, so the standard model is used once the library holds it.
  const Value dec = Value{{"curtain_model_main", ""}};
  EXPECT_EQ(D::curtain_model_key(dec), "");  // library not loaded: nothing
  add(D::CURTAIN_MODEL_MAIN);
  add(D::CURTAIN_MODEL_BLIND);
  EXPECT_EQ(D::curtain_model_key(dec), D::CURTAIN_MODEL_MAIN);
  EXPECT_EQ(D::curtain_model_key(dec, "blind"), D::CURTAIN_MODEL_BLIND);
  // A choice for the main curtain has no effect on the blind.
  EXPECT_EQ(D::curtain_model_key(Value{{"curtain_model_main", "mine"}}, "blind"), D::CURTAIN_MODEL_BLIND);
  EXPECT_EQ(D::curtain_model_key(dec, "valance"), "");
  for (const char* part : {"main", "sheer", "blind"})
    EXPECT_EQ(D::curtain_model_key(Value{{"curtain_model", false}}, part), "") << part;
  // A null switch turns the model off, whereas a missing one, as in `dec`, leaves it on.
  EXPECT_EQ(D::curtain_model_key(Value{{"curtain_model", nullptr}}), "");
  // A user's choice the library lacks gives nothing, not the default.
  EXPECT_EQ(D::curtain_model_key(Value{{"curtain_model_sheer", "lib_gone"}}, "sheer"), "");
  add("lib_mine");
  EXPECT_EQ(D::curtain_model_key(Value{{"curtain_model_main", "lib_mine"}}), "lib_mine");
}
