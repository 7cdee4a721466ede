// Placement specs, decor order, the density cut and a room's spec list.

#include "autogen/dining.h"
#include "autogen/groups.h"
#include "autogen/specs.h"
#include "autogen/rule_base.h"
#include "data/furniture.h"
#include "fitout_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace A = orvu::autogen;
namespace D = orvu::data;
using orvu::Value;

namespace {

// Keeps list order and duplicates, which the order and count checks below rely on. Each spec must
// hold a string under "key", or get throws.
std::vector<std::string> keys_of(const A::Specs& specs) {
  std::vector<std::string> out;
  for (const auto& sp : specs) out.push_back(sp["key"].get<std::string>());
  return out;
}

// The keys go into a local first because both iterators must come from the same vector; calling
// keys_of twice would compare iterators of two temporaries.
bool has(const A::Specs& specs, const std::string& key) {
  const auto k = keys_of(specs);
  return std::find(k.begin(), k.end(), key) != k.end();
}

// Returns a pointer into the caller's list, or null when the key is absent; with duplicates the
// first one wins. The list must outlive the pointer, so keep it in a named variable before reading
// through the result.
const Value* find(const A::Specs& specs, const std::string& key) {
  for (const auto& sp : specs)
    if (sp["key"] == key) return &sp;
  return nullptr;
}

}  // namespace

TEST(FitoutSpec, ModeFromFixedRuleRequestOrCategory) {
  orvu::test::empty_model_registry();
  orvu::test::register_model("lib_gen_dining_chair", "椅子", 450, 500, 850);
  orvu::test::register_model("lib_gen_rug_wool", "地毯", 1600, 2300, 18);
  const Value tv = A::_spec("lib_gen_tv_wall");
  // The dump pins the field order and shows that near and z are written as null rather than left
  // out.
  EXPECT_EQ(tv.dump(), R"({"key":"lib_gen_tv_wall","mode":"wall","near":null,"opp":"#沙发","src":"fix",)"
                       R"("side":false,"z":null,"avoid_win":true,"avoid_win_wall":true,"flat":false})");
  // The request for "center" loses to the fixed rule, which also supplies the bed as the neighbour
  // and the side flag.
  const Value ns = A::_spec("lib_gen_nightstand", "center");
  EXPECT_EQ(ns["mode"], "wall");
  EXPECT_EQ(ns["near"], "#床");
  EXPECT_EQ(ns["side"], true);
  struct Case {
    const char* key;
    const char* mode;
    const char* want_mode;
    const char* src;
  };
  // src records what chose the mode: a fixed rule, the request or the category. A dining chair
  // asked for "corner" still goes around the table and keeps "arg", while the office chair stays
  // in its corner. An empty mode acts like "auto", and a key without a model falls back to the
  // wall.
  for (const Case& c : {Case{"lib_dining_chair_02", "corner", "around:#餐桌", "arg"},
                        Case{"lib_gen_dining_chair", "auto", "around:#餐桌", "cat"},
                        Case{"lib_gen_office_chair", "corner", "corner", "arg"},
                        Case{"lib_no_such_model", "auto", "wall", "cat"},
                        Case{"lib_no_such_model", "", "wall", "cat"},
                        Case{"lib_gen_shower_walkin", "auto", "shower", "fix"}}) {
    const Value sp = A::_spec(c.key, c.mode);
    EXPECT_EQ(sp["mode"], c.want_mode) << c.key;
    EXPECT_EQ(sp["src"], c.src) << c.key;
  }
  // The request names just a mode; the flat flag and the sofa as neighbour are filled in by _spec.
  const Value rug = A::_spec("lib_gen_rug_wool", "center");
  EXPECT_TRUE(rug["flat"].get<bool>());
  EXPECT_EQ(rug["near"], "#沙发");
  const Value shower = A::_spec("lib_gen_shower_walkin");
  // The shower carries extra fields that the TV wall spec dumped above does not have, so code
  // reading a spec must allow for their absence.
  EXPECT_EQ(shower["_tight_gap"], 30.0);
  EXPECT_EQ(shower["_pin_only"], true);
  EXPECT_EQ(A::_spec("lib_gen_shower_head_bar")["mode"], A::_SHOWER_HEAD_ANCHOR());
  EXPECT_EQ(A::_spec("lib_gen_ac_cassette")["z"], 2700);
  EXPECT_EQ(A::_spec("lib_gen_ac_wall")["z"], 1720);
  // The oak console keeps its written row; the group rule adds the float one.
  EXPECT_EQ(A::_spec("lib_gen_tv_console_float")["opp"], "#沙发");
  // The terms add up to 134. Adding or dropping a rule changes the total, so this sum has to be
  // updated together with the table.
  EXPECT_EQ(A::mode_fix_size(), 87u + 4 + 6 + 6 + 6 + 9 + 9 + 7);
}

TEST(FitoutSpec, DecorStandsBehindItsHost) {
  const std::string ns(A::_ON_NIGHTSTAND);
  const std::vector<A::Pair> in{{"lib_ai_bed", "wall"},
                                {"lib_gen_nightstand", "auto"},
                                {"lib_gen_wardrobe", "wall"},
                                {"lib_gen_basket_ceramic", ns},
                                {"lib_gen_flower_tulip", ns}};
  const auto out = A::_hoist_decor(in);
  std::vector<std::string> keys;
  for (const auto& p : out) keys.push_back(p.first);
  // The two nightstand pieces come out in reverse of their input order, as happens when each is
  // put directly behind the host in turn. The wardrobe moves back to make room.
  EXPECT_EQ(keys, (std::vector<std::string>{"lib_ai_bed", "lib_gen_nightstand", "lib_gen_flower_tulip",
                                            "lib_gen_basket_ceramic", "lib_gen_wardrobe"}));
  const std::vector<A::Pair> dining{{"lib_gen_flower_tulip", "on:#餐桌"},
                                    {"lib_gen_sideboard", "wall"},
                                    {"lib_round_wooden_table_01", "center"},
                                    {"lib_gen_flower_rose", "on:lib_x, #餐桌"}};
  const auto d = A::_hoist_decor(dining);
  // With the decor taken out, the sideboard and the table hold places 0 and 1, so a piece directly
  // behind the table lands at 2. Had the rose counted the table as its host too, the reversal seen
  // above would have put it here instead.
  EXPECT_EQ(d[2].first, "lib_gen_flower_tulip");
  EXPECT_EQ(d[3].first, "lib_gen_flower_rose");  // "#餐桌" counts only as the first target: to the end
  // A list without decor must come back in exactly the order given.
  const std::vector<A::Pair> plain{{"a", "wall"}, {"b", "center"}};
  EXPECT_EQ(A::_hoist_decor(plain), plain);
}

TEST(FitoutSpec, DensityCutFromTheEnd) {
  orvu::test::empty_model_registry();
  orvu::test::register_model("lib_gen_counter_straight", "厨房", 3000, 600, 900);
  orvu::test::register_model("lib_gen_rug_wool", "地毯", 1600, 2300, 18);
  // This unit has no registered model, yet it counts 0 rather than the default for unknown keys:
  // its hanging height decides before any size does.
  EXPECT_EQ(A::_foot("lib_gen_ac_wall"), 0.0);  // hung at 1720
  EXPECT_EQ(A::_foot("lib_gen_rug_wool"), 0.0);
  // The counted depth is 626, not the registered 600, which makes 1,878,000 mm².
  EXPECT_EQ(A::_foot("lib_gen_counter_straight"), 3000.0 * 626.0);
  EXPECT_EQ(A::_foot("lib_no_such_model"), 360000.0);
  const A::Specs specs{A::_spec("lib_bed"), A::_spec("lib_wardrobe"), A::_spec("lib_gen_ac_wall")};
  // Three unknown 600 x 600 footprints less the hung unit: 720,000 over a budget of 0.5 m² x 0.5.
  const auto cut = A::_density_trim("主卧", 1.0, specs);
  // Bed and wardrobe count 360,000 mm² each and the hung unit 0. The cut runs from the end but
  // passes over the hung unit, since dropping it would free no floor; the wardrobe goes and the
  // bed stays.
  EXPECT_EQ(keys_of(cut), (std::vector<std::string>{"lib_bed", "lib_gen_ac_wall"}));
  // An area of zero, like a missing one, turns the cut off instead of giving a budget of nothing.
  EXPECT_EQ(A::_density_trim("主卧", 0.0, specs).size(), 3u);
  EXPECT_EQ(A::_density_trim("主卧", std::nullopt, specs).size(), 3u);
  // 0.01 m² is 10,000 mm², far below the bed's 360,000, yet the last floor piece is kept.
  EXPECT_EQ(A::_density_trim("主卧", 0.01, {specs[0]}).size(), 1u);
  const A::Specs hung{A::_spec("lib_bed"), A::_spec("lib_gen_ac_wall")};
  // The list has two entries but one footprint, so the piece to keep is judged by floor pieces and
  // not by list length.
  EXPECT_EQ(A::_density_trim("主卧", 0.01, hung).size(), 2u);
}

TEST(FitoutSpecsFor, LivingRoomDiningSetAndSideboard) {
  orvu::test::empty_model_registry();
  const auto s30 = A::specs_for("客厅", "standard", 30.0);
  ASSERT_TRUE(find(s30, "lib_round_wooden_table_01"));
  EXPECT_EQ((*find(s30, "lib_dining_chair_02"))["mode"], "around:#餐桌");
  // The sideboard needs both area and level: absent at 30 m², present at 34 m², and absent again
  // at 34 m² on the simple level.
  EXPECT_FALSE(has(s30, "lib_gen_sideboard"));
  EXPECT_TRUE(has(A::specs_for("客厅", "standard", 34.0), "lib_gen_sideboard"));
  EXPECT_FALSE(has(A::specs_for("客厅", "simple", 34.0), "lib_gen_sideboard"));
  // Passing true as the last argument leaves the dining set out, although 30 m² would otherwise be
  // enough for it.
  EXPECT_FALSE(has(A::specs_for("客厅", "standard", 30.0, std::nullopt, true), "lib_round_wooden_table_01"));
  // The area limit for the dining table is inclusive: 20.0 gets one, 19.9 does not.
  EXPECT_TRUE(has(A::specs_for("客厅", "standard", 20.0), "lib_round_wooden_table_01"));
  EXPECT_FALSE(has(A::specs_for("客厅", "standard", 19.9), "lib_round_wooden_table_01"));
  // Another kind with the living-room template gets none of its additions.
  const auto base = A::specs_for("地基", "standard", 30.0);
  EXPECT_TRUE(has(base, "lib_sofa_03"));
  EXPECT_FALSE(has(base, "lib_round_wooden_table_01"));
  // An unknown level reads as "standard": its template and its dining table.
  const auto odd = A::specs_for("客厅", "deluxe", 30.0);
  EXPECT_TRUE(has(odd, "lib_round_wooden_table_01"));
  EXPECT_FALSE(has(odd, "dinette"));
}

TEST(FitoutSpecsFor, BedsStyleVariantsAndPalettes) {
  orvu::test::empty_model_registry();
  // The bed changes between 10.9 and 11.0 m², with 11.0 already on the larger side.
  EXPECT_TRUE(has(A::specs_for("主卧", "standard", 10.9), "lib_gothicbed_01"));
  EXPECT_TRUE(has(A::specs_for("主卧", "standard", 11.0), "lib_ai_bed"));
  // No style is passed, yet the cream console comes out, so these picks do not depend on a named
  // style.
  const auto cream = A::specs_for("客厅", "standard", 16.0);
  for (const char* k : {"lib_gen_coffee_oak_drawer", "lib_gen_tv_wall_art", "lib_gen_tv_console_cream"})
    EXPECT_TRUE(has(cream, k)) << k;
  for (const auto& [style, pal] : std::vector<std::pair<std::string, std::string>>{
           {"cream", "wood"}, {"song", "wood"}, {"wabi", "dark"}, {"luxury", "dark"}, {"modern", "white"}}) {
    const auto k = A::specs_for("厨房", "standard", 8.0, style);
    // Must be an ASSERT: the next line dereferences the result of find, which is null when the
    // counter is missing.
    ASSERT_TRUE(find(k, std::string(A::_KIT_COUNTER))) << style;
    EXPECT_EQ((*find(k, std::string(A::_KIT_COUNTER)))["_palette"], pal) << style;
  }
  const auto song = A::specs_for("餐厅", "standard", 12.0, "song");
  // Sorting makes the check independent of placement order while still counting duplicates, so
  // both official chairs must be there.
  auto keys = keys_of(song);
  std::sort(keys.begin(), keys.end());
  EXPECT_EQ(keys, (std::vector<std::string>{"lib_gen_song_altar_table", "lib_gen_song_official_chair",
                                            "lib_gen_song_official_chair", "lib_round_wooden_table_01"}));
  EXPECT_TRUE(A::specs_for("过道", "luxury", 6.0).empty());
}

TEST(FitoutSpecsFor, CornerSofaFromTheStyleAsPassed) {
  orvu::test::empty_model_registry();
  for (const char* k : {"lib_sofa_03", "lib_gen_sofa_corner", "lib_gen_sofa_corner_dark", "lib_gen_song_luohan_bed"})
    orvu::test::register_model(k, "沙发", 2200, 900, 800);
  const auto plain = A::specs_for("客厅", "standard", 24.0);
  // Guards the reads of plain[0] and plain[1]. The corner sofa goes ahead of the straight one and
  // does not replace it.
  ASSERT_GE(plain.size(), 2u);
  EXPECT_EQ(plain[0]["key"], "lib_gen_sofa_corner");
  EXPECT_EQ(plain[1]["key"], "lib_sofa_03");
  EXPECT_EQ(A::specs_for("客厅", "standard", 24.0, "industrial")[0]["key"], "lib_gen_sofa_corner_dark");
  // This style gets no corner sofa in either colour tested here as first pick; its own luohan bed
  // joins the straight sofa instead.
  const auto song = A::specs_for("客厅", "standard", 24.0, "song");
  EXPECT_FALSE(has(song, "lib_gen_sofa_corner"));
  EXPECT_TRUE(has(song, "lib_sofa_03"));
  EXPECT_TRUE(has(song, "lib_gen_song_luohan_bed"));
}

TEST(FitoutSpecsFor, ItemLimitKeepsEveryDecorOnAHost) {
  orvu::test::empty_model_registry();
  for (const char* k : {"lib_ceramic_vase_01", "lib_gen_rug_wool", "lib_gen_basket_ceramic", "lib_gen_flower_tulip"})
    orvu::test::register_model(k, "软装", 100, 100, 100);
  // 6 template and dining pieces and 2 style pieces on the floor, 3 decor pieces on hosts; the limit is 7.
  const auto specs = A::specs_for("客厅", "simple", 30.0, "modern");
  int on = 0, floor = 0;
  // The conditional picks one of the two counters as an lvalue, and the increment applies to that
  // one.
  for (const auto& sp : specs) (sp["mode"].get<std::string>().starts_with("on:") ? on : floor)++;
  EXPECT_EQ(on, 3);
  // Eight floor pieces against a limit of 7 lose one. The three hosted pieces do not use up the
  // limit, so the list ends with ten entries.
  EXPECT_EQ(floor, 7);
}

TEST(FitoutSpecsFor, BakedLibraryKeepsEveryMainPiece) {
  orvu::test::baked_model_registry();
  // The lookup is dereferenced directly, so this helper needs keys that the loaded library holds;
  // the baked registry therefore has to be loaded first.
  const auto cat = [](const std::string& k) { return orvu::text_of(orvu::get(*D::furniture(k), "cat")); };
  // Takes the list by reference, so a fresh specs_for result can be passed in place: the temporary
  // lives until the whole expression ends.
  const auto any = [&](const A::Specs& specs, auto pred) {
    return std::any_of(specs.begin(), specs.end(), [&](const Value& sp) { return pred(sp["key"].get<std::string>()); });
  };
  // The empty string is the case without a style; the loop turns it into nullopt before calling
  // specs_for. With the seven named styles, each level is checked eight times.
  std::vector<std::string> styles{""};
  for (const auto& [k, n] : A::STYLE_NAMES()) styles.push_back(k);
  for (const auto& level : A::LEVEL_ORDER())
    for (const auto& style : styles) {
      const std::optional<std::string> st = style.empty() ? std::nullopt : std::optional<std::string>(style);
      const auto what = level + " " + style;
      for (const char* kind : {"主卧", "次卧", "儿童房"})
        EXPECT_TRUE(any(A::specs_for(kind, level, 10.0, st), [&](const std::string& k) { return cat(k) == "床"; }))
            << kind << " " << what;
      EXPECT_TRUE(any(A::specs_for("客厅", level, 30.0, st), [&](const std::string& k) { return cat(k) == "沙发"; }))
          << what;
      EXPECT_TRUE(any(A::specs_for("客厅", level, 30.0, st), A::is_dining_table)) << what;
      EXPECT_TRUE(any(A::specs_for("餐厅", level, 12.0, st), A::is_dining_table)) << what;
      EXPECT_TRUE(any(A::specs_for("书房", level, 10.0, st), [&](const std::string& k) { return cat(k) == "桌子"; }))
          << what;
      // Being in the vanity list is not enough: the key must also be pickable, so a listed vanity
      // that cannot be picked does not satisfy the check.
      EXPECT_TRUE(any(A::specs_for("卫生间", level, 5.0, st),
                      [&](const std::string& k) { return A::in_keys(A::_VANITY_KEYS, k) && D::pickable(k); }))
          << what;
      // Dining chairs follow the table to a present chair model.
      for (const auto& sp : A::specs_for("餐厅", level, 12.0, st))
        if (sp["mode"] == "around:#餐桌") EXPECT_TRUE(D::pickable(sp["key"].get<std::string>())) << what;
    }
}

TEST(FitoutSpecsFor, BrokenSizesMakeNoFootprintAndThrowNothing) {
  orvu::test::empty_model_registry();
  // Stored as a raw value because the width is text, which the numeric arguments of the other
  // registrations in these tests do not show.
  D::_store_model("lib_gen_wardrobe", Value{{"name", "柜"}, {"cat", "柜类"}, {"w", "wide"}, {"d", 600}, {"h", 2200}});
  D::_store_model("lib_gen_counter_straight",
                  Value{{"name", "台面"}, {"cat", "厨房"}, {"w", std::nan("")}, {"d", 600}, {"h", 900}});
  // A broken size counts 0, unlike an unknown model, which counts 360,000. The NaN width must not
  // leak through either, since a NaN total would make every comparison with the budget false.
  EXPECT_EQ(A::_foot("lib_gen_wardrobe"), 0.0);
  EXPECT_EQ(A::_foot("lib_gen_counter_straight"), 0.0);
  // These calls run the broken models through whole room lists, where sizes may be read in places
  // other than _foot.
  EXPECT_NO_THROW(A::specs_for("主卧", "standard", 12.0));
  EXPECT_NO_THROW(A::specs_for("厨房", "luxury", 6.0, "song"));
  EXPECT_NO_THROW(A::specs_for("衣帽间", "luxury", 3.0));
}
