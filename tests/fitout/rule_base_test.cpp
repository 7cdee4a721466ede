// Fit-out levels, styles, switches, traces and the finish and feature choice.

#include "autogen/rule_base.h"
#include "autogen/groups.h"
#include "autogen/trace.h"
#include "fitout_fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace A = orvu::autogen;
namespace T = orvu::autogen::trace;
using orvu::Value;

TEST(FitoutLevels, DecorAndItemLimits) {
  const Value& L = A::LEVELS();
  EXPECT_EQ(L["simple"]["max_items"], 7);
  EXPECT_EQ(L["standard"]["max_items"], 11);
  EXPECT_EQ(L["luxury"]["max_items"], 15);
  // Comparing the dumped text pins key order and number form as well as the values: 60 written as
  // 60.0, or two keys swapped, fails here.
  EXPECT_EQ(L["simple"]["decor"].dump(),
            R"({"enabled":true,"skirt_h":60,"wainscot_h":0,"cornice_h":0,"casing":true,"sill":true,"curtain":false})");
  EXPECT_EQ(L["luxury"]["decor"]["curtain_type"], "cloth");
  // The standard row must lack the key altogether; a null or empty value under it would still
  // fail.
  EXPECT_FALSE(L["standard"]["decor"].contains("curtain_type"));
}

TEST(FitoutStyles, PresetsFeatureAndExtrasWithDecor) {
  // No style and an unknown style both give an empty preset rather than an error.
  EXPECT_TRUE(A::preset("").empty());
  EXPECT_TRUE(A::preset("baroque").empty());
  const Value& song = A::preset("song");
  EXPECT_EQ(song.size(), 6u);
  EXPECT_EQ(song["feature"]["客厅"], "lib_gen_tvwall_slat");
  const Value& ex = A::preset("modern")["extras"];
  // The coffee-table target is spliced into the raw JSON below, so that slot follows _ON_COFFEE()
  // while the order and the other slots stay fixed.
  const std::string on_coffee = A::_ON_COFFEE();
  EXPECT_EQ(ex["客厅"], Value::parse(R"([["lib_ceramic_vase_01","corner"],["lib_gen_rug_wool","center"],
      ["lib_gen_basket_ceramic",")" + on_coffee + R"("],["lib_gen_flower_tulip",")" + on_coffee + R"("],
      ["lib_gen_flower_tulip","on:#餐桌"]])"));
  EXPECT_EQ(ex["餐厅"], Value::parse(R"([["lib_gen_flower_tulip","on:#餐桌"]])"));
  EXPECT_EQ(ex["主卧"].back(), Value::array({"lib_gen_flower_tulip", std::string(A::_ON_NIGHTSTAND)}));
  // Every style gets all five decor pairs.
  for (auto it = A::STYLE_PRESETS().begin(); it != A::STYLE_PRESETS().end(); ++it) {
    // Counts the pairs whose second element starts with "on:" over all rooms of the style; each
    // true adds 1. For modern that is three in 客厅, one in 餐厅 and one in 主卧.
    int n = 0;
    for (const auto& [kind, list] : it.value()["extras"].items())
      for (const Value& p : list) n += p[1].get<std::string>().starts_with("on:");
    EXPECT_EQ(n, 5) << it.key();
  }
}

TEST(FitoutStyles, StyleNamesFollowTheCatalogue) {
  const auto& names = A::STYLE_NAMES();
  // Stops the test on a wrong size, because front() and back() on an empty list are undefined.
  ASSERT_EQ(names.size(), 7u);
  EXPECT_EQ(names.front(), (std::pair<std::string, std::string>{"modern", "现代简约"}));
  EXPECT_EQ(names.back(), (std::pair<std::string, std::string>{"song", "宋式素雅"}));
}

TEST(FitoutSwitches, ReadFromTheEnvironment) {
  // The inner lambda copies the map, so the reader stays valid after the temporary map is gone. It
  // returns nullopt for an unset name, which must stay distinct from a name set to "".
  const auto env = [](std::map<std::string, std::string> m) {
    return [m](const char* n) -> std::optional<std::string> {
      const auto it = m.find(n);
      if (it == m.end()) return std::nullopt;
      return it->second;
    };
  };
  auto s = T::read_switches(env({}));
  EXPECT_EQ(s.dbg_feature, "");
  EXPECT_FALSE(s.dbg_feature_detail);
  EXPECT_EQ(s.dbg_keys, std::vector<std::string>{"tv_console"});
  EXPECT_FALSE(s.kit_trace);
  // Empty pieces of the key list are dropped but spaces are kept, so the last key is " tv". The
  // kit trace turns on even for "0": the value is not read as a number.
  s = T::read_switches(env({{"ORVU_DBG_FEATURE", "detail"}, {"ORVU_DBG_KEYS", "sofa,,bed, tv"}, {"ORVU_KIT_TRACE", "0"}}));
  EXPECT_TRUE(s.dbg_feature_detail);
  EXPECT_EQ(s.dbg_keys, (std::vector<std::string>{"sofa", "bed", " tv"}));
  EXPECT_TRUE(s.kit_trace);
  // The match on "detail" is case-sensitive. A key list set to "" gives no keys, whereas an unset
  // one falls back to tv_console.
  s = T::read_switches(env({{"ORVU_DBG_FEATURE", "Detail"}, {"ORVU_DBG_KEYS", ""}}));
  EXPECT_EQ(s.dbg_feature, "Detail");
  EXPECT_FALSE(s.dbg_feature_detail);
  EXPECT_TRUE(s.dbg_keys.empty());
}

TEST(FitoutSwitches, FeatureTraceAndTracedKeys) {
  std::vector<std::string> lines;
  // The sink holds a reference to the local vector, so it must be cleared before this test
  // returns.
  T::set_sink([&](const std::string& l) { lines.push_back(l); });
  T::_reload_switches([](const char* n) -> std::optional<std::string> {
    if (std::string(n) == "ORVU_DBG_FEATURE") return "0";
    return std::nullopt;
  });
  // Keys match by substring: the default "tv_console" occurs inside the oak key but not in
  // "lib_classicconsole_01".
  EXPECT_TRUE(A::_dbg_key("lib_gen_tv_console_oak"));
  EXPECT_FALSE(A::_dbg_key("lib_classicconsole_01"));
  A::_dbg_feature("[feature] wall w3");
  T::_reload_switches([](const char*) -> std::optional<std::string> { return std::nullopt; });
  A::_dbg_feature("off");
  // The key still matches the default list, but without the feature switch no key is traced.
  EXPECT_FALSE(A::_dbg_key("lib_gen_tv_console_oak"));
  T::set_sink({});
  T::_reload_switches();
  EXPECT_EQ(lines, std::vector<std::string>{"[feature] wall w3"});
}

TEST(FitoutTrace, PrinterForm) {
  // The sample covers the forms that differ from JSON: single quotes, None and True, with double
  // quotes for a string that itself holds a single quote. 1500.0 keeps its fraction, while 3 stays
  // whole.
  const Value v = Value::parse(R"({"key":"lib_x","n":3,"z":null,"w":1500.0,"on":true,"l":[1e-05,"it's"]})");
  EXPECT_EQ(T::repr(v), R"({'key': 'lib_x', 'n': 3, 'z': None, 'w': 1500.0, 'on': True, 'l': [1e-05, "it's"]})");
}

TEST(FitoutFinishes, FeatureChoiceAndUnknownLevels) {
  orvu::test::empty_model_registry();
  EXPECT_EQ(A::feature_mat_for("simple", "modern"), "");
  EXPECT_EQ(A::feature_mat_for("luxury", ""), "marble_jazz");
  EXPECT_EQ(A::feature_mat_for("standard", "cream"), "panel_wood");
  // At the simple level the style supplies the feature wall; without a style there is none. The
  // material lookup above stays empty even with the style.
  EXPECT_EQ(A::feature_key_for("客厅", "simple", "modern"), "lib_gen_tvwall_stone");
  EXPECT_EQ(A::feature_key_for("客厅", "simple", ""), "");
  EXPECT_EQ(A::feature_key_for("客厅", "luxury", ""), "lib_gen_tvwall_vitrine");
  EXPECT_EQ(A::feature_key_for("卫生间", "luxury", "modern"), "");
  EXPECT_EQ(A::feature_key_for("阳台", "luxury", "modern"), "");
  // A level the table lacks reads as "standard" in every lookup.
  EXPECT_EQ(A::level_key("deluxe"), "standard");
  EXPECT_EQ(A::ceiling_for("deluxe", "客厅", 20.0, "modern"), "ceil_double");
  // The luxury answers above differ from these (marble_jazz, vitrine), so a fallback to the top
  // level would show.
  EXPECT_EQ(A::feature_mat_for("deluxe", ""), "panel_wood");
  EXPECT_EQ(A::feature_key_for("客厅", "deluxe", ""), "lib_gen_tvwall_storage");
  EXPECT_EQ(A::wall_for("deluxe", ""), "");
}
