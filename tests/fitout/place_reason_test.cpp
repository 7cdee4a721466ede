// Placement reasoning: roles from names and categories, the record's sizes
// and flags, its cache, and the plan and height tests.

#include "fitout_fixture.h"
#include "autogen/specs.h"
#include "place_reason/place_reason.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

namespace A = orvu::autogen;
namespace P = orvu::place_reason;
using orvu::Value;

namespace {

// Checks how a catalogue entry's name, category and sizes become a placement record, and how
// refine uses such records to give specs their modes and partners. Tests put entries in the
// registry with store, then ask info for the record, which is cached by key. Entries must
// therefore be stored before they are asked for, and the cache is cleared around each test.
// Further tests cover the overlap, gap and height rules on plain rectangles and bands.
void store(const std::string& key, Value rec) {
  rec["kind"] = "model";
  rec["path"] = "";
  rec["builtin"] = true;
  orvu::data::_store_model(key, std::move(rec));
}

// Tests reuse keys with other sizes: k_sofa is 2000 high in one and 800 in another. A record left
// in the cache would carry the old size over, so it is cleared on both sides of a test.
class FitReason : public ::testing::Test {
 protected:
  void SetUp() override {
    orvu::test::empty_model_registry();
    P::forget();
  }
  void TearDown() override { P::forget(); }
};

}  // namespace

TEST_F(FitReason, Roles) {
  struct Row {
    const char* name;
    const char* cat;
    double h;
    const char* role;
  };
  // Neither name nor category decides alone. A mirror cabinet filed under cabinets is "bath", yet
  // a name with "bed" in it stays a sofa, rug or lamp when its category says so. Height settles
  // only the vague small table: 620 makes it a dining table and 619 a coffee table, while a named
  // dining table keeps its role at 400.
  const Row rows[] = {
      {"实木床头柜", "柜类", 500, "nightstand"}, {"休闲椅", "椅子", 800, "armchair"}, {"书柜", "柜类", 2000, "bookshelf"},
      {"镜柜", "柜类", 700, "bath"},             {"矮柜子", "柜类", 900, "storage"},  {"柜", "柜类", 900, "storage"},
      {"床边地毯", "地毯", 10, "rug"},           {"床头灯", "灯具", 400, "lamp"},     {"小桌", "桌子", 620, "dining_table"},
      {"小桌", "桌子", 619, "coffee_table"},     {"餐桌", "桌子", 400, "dining_table"}, {"茶几", "桌子", 800, "coffee_table"},
      {"东西", "奇怪", 500, "misc"},             {"电视柜", "柜类", 500, "tv_console"}, {"床尾凳", "椅子", 450, "bed_bench"},
      {"吊柜", "厨房", 700, "wall_cab"},          {"", "电视墙", 2600, "feature"},     {"躺床", "沙发", 800, "sofa"},
  };
  for (const auto& r : rows) EXPECT_EQ(P::_role_of(r.name, r.cat, r.h), r.role) << r.name << " " << r.cat;
}

TEST_F(FitReason, RecordSizesAndFlags) {
  // Tall starts at exactly 1000, so the twin at 999 just misses it. The sofa below is 2000 high
  // and still not tall.
  store("k_ward", Value{{"name", "衣柜"}, {"cat", "柜类"}, {"w", 1200}, {"d", 600}, {"h", 1000}});
  store("k_ward_low", Value{{"name", "衣柜"}, {"cat", "柜类"}, {"w", 1200}, {"d", 600}, {"h", 999}});
  // These two differ only in width, 450 against 430 at a depth of 400, which is enough to switch
  // wall_hug.
  store("k_hug", Value{{"name", "x"}, {"cat", "其他"}, {"w", 450}, {"d", 400}, {"h", 500}});
  store("k_nohug", Value{{"name", "x"}, {"cat", "其他"}, {"w", 430}, {"d", 400}, {"h", 500}});
  // One side over the limit is enough to stop an item being tiny: 621 by 100 fails, while k_zero
  // at 600 by 620 passes.
  store("k_big", Value{{"name", "x"}, {"cat", "其他"}, {"w", 621}, {"d", 100}, {"h", 500}});
  // A zero width and a left-out height both fall back to 600.
  store("k_zero", Value{{"name", "x"}, {"cat", "其他"}, {"w", 0}, {"d", "620"}});
  store("k_rug", Value{{"name", "x"}, {"cat", "地毯"}, {"w", 2000}, {"d", 1400}, {"h", 10}});
  store("k_sofa", Value{{"name", "沙发"}, {"cat", "沙发"}, {"w", 2000}, {"d", 900}, {"h", 2000}});
  EXPECT_TRUE(P::info("k_ward")->tall);
  EXPECT_FALSE(P::info("k_ward_low")->tall);
  EXPECT_FALSE(P::info("k_sofa")->tall);
  EXPECT_TRUE(P::info("k_sofa")->seat);
  EXPECT_TRUE(P::info("k_hug")->wall_hug);
  EXPECT_FALSE(P::info("k_nohug")->wall_hug);
  EXPECT_FALSE(P::info("k_big")->tiny);
  const auto z = P::info("k_zero");
  EXPECT_EQ(z->w, 600.0);
  EXPECT_EQ(z->d, 620.0);  // a numeric text counts
  EXPECT_EQ(z->h, 600.0);
  EXPECT_TRUE(z->tiny);
  // The band runs from the item's underside to its top, here 0 to 600.
  EXPECT_EQ(z->band, (std::pair{0.0, 600.0}));
  EXPECT_TRUE(P::info("k_rug")->flat);
  // A key the catalogue lacks: its default entry.
  const auto none = P::info("no_such_key");
  EXPECT_EQ(none->role, "misc");
  EXPECT_TRUE(none->tiny);
  EXPECT_FALSE(none->hang);
  EXPECT_EQ(none->text(), "<Info no_such_key misc 600x600x600 z=0>");
  // A user model whose width is text: the request fails and caches nothing.
  store("k_text", Value{{"name", "x"}, {"cat", "其他"}, {"w", "wide"}, {"d", 400}, {"h", 500}});
  EXPECT_THROW(P::info("k_text"), std::invalid_argument);
  // The key is stored again with no forget in between, so a remembered failure would show in the
  // next check.
  store("k_text", Value{{"name", "x"}, {"cat", "其他"}, {"w", 500}, {"d", 400}, {"h", 500}});
  EXPECT_EQ(P::info("k_text")->w, 500.0);
}

TEST_F(FitReason, CacheKeepsOneRecordPerKey) {
  // Holding this record keeps its address in use, so the last comparison cannot match a new record
  // by chance.
  const auto a = P::info("no_such_key");
  EXPECT_EQ(P::info("no_such_key").get(), a.get());
  P::forget("never_asked");
  EXPECT_EQ(P::info("no_such_key").get(), a.get());
  P::forget("no_such_key");
  EXPECT_NE(P::info("no_such_key").get(), a.get());
}

TEST_F(FitReason, PlanAndHeightTests) {
  // The last two numbers are half sizes, so a 50 by 50 rectangle at 0 ends at x = 50.
  const auto r = [](double cx, double cy, double hx, double hy) { return orvu::test::rect("k", cx, cy, hx, hy); };
  // The rectangles share the edge x = 50: touching is no overlap until a margin of 1 is added.
  EXPECT_FALSE(P::_overlap(r(0, 0, 50, 50), r(100, 0, 50, 50)));
  EXPECT_TRUE(P::_overlap(r(0, 0, 50, 50), r(100, 0, 50, 50), 1.0));
  // A negative gap means the rectangles run into each other, here by 50 + 50 - 60 = 40.
  EXPECT_LT(P::_gap(r(0, 0, 50, 50), r(60, 0, 50, 50)), 0.0);
  // The radius reaches the corner: the root of 30² + 40² is 50.
  EXPECT_DOUBLE_EQ(P::_circ(r(0, 0, 30, 40)), 50.0);
  struct Band {
    double b0, b1, z0, z1;
    bool hit;
  };
  // Bands must share more than 1 to hit: 901 against a lower edge of 900 does not count, 901.5
  // does.
  for (const auto& b : {Band{0, 900, 900, 2100, false}, Band{0, 902, 900, 2100, true}, Band{2100, 2500, 900, 2100, false},
                        Band{0, 901, 900, 2100, false}, Band{0, 901.5, 900, 2100, true}})
    EXPECT_EQ(P::band_hits({b.b0, b.b1}, b.z0, b.z1), b.hit) << b.b1;
  EXPECT_TRUE(P::_intimate("rug", "lamp"));
  EXPECT_TRUE(P::_intimate("nightstand", "bed"));
  EXPECT_TRUE(P::_intimate("bed", "nightstand"));
  EXPECT_TRUE(P::_intimate("tv", "sofa"));
  EXPECT_FALSE(P::_intimate("chair", "table"));
  P::Info inf;
  // The band rises past the sill at 900, so in the cases below only the plan position decides.
  inf.band = {0, 1000};
  EXPECT_FALSE(P::window_conflict(inf, r(0, 0, 100, 100), {}));
  EXPECT_FALSE(P::window_conflict(inf, r(0, 0, 100, 100), {{r(200, 0, 100, 100), 900, 2100}}));  // touches only
  // The item ends at x = 100 and the window zone starts at 50, so they overlap in plan as well as
  // in height.
  EXPECT_TRUE(P::window_conflict(inf, r(0, 0, 100, 100), {{r(150, 0, 100, 100), 900, 2100}}));
}

namespace {

// Specs start in mode "wall" with null partners, so any other value afterwards was set by refine
// or by the test itself.
Value cat_spec(const std::string& key, const char* src = "cat") {
  return Value{{"key", key}, {"mode", "wall"}, {"src", src}, {"near", nullptr}, {"opp", nullptr}};
}

class FitRefine : public FitReason {
 protected:
  void SetUp() override {
    // The base set-up has to run first, because it empties the registry that the entries below go
    // into.
    FitReason::SetUp();
    store("k_coffee", Value{{"name", "茶几"}, {"cat", "桌子"}, {"w", 1000}, {"d", 1000}, {"h", 400}});
    store("k_coffee_long", Value{{"name", "茶几"}, {"cat", "桌子"}, {"w", 1200}, {"d", 600}, {"h", 400}});
    store("k_sofa", Value{{"name", "沙发"}, {"cat", "沙发"}, {"w", 2000}, {"d", 900}, {"h", 800}});
    store("k_sofa2", Value{{"name", "沙发"}, {"cat", "沙发"}, {"w", 1800}, {"d", 900}, {"h", 800}});
    store("k_runner", Value{{"name", "地毯"}, {"cat", "地毯"}, {"w", 2000}, {"d", 600}, {"h", 10}});
    store("k_ns", Value{{"name", "床头柜"}, {"cat", "柜类"}, {"w", 500}, {"d", 400}, {"h", 500}});
    store("k_bed", Value{{"name", "双人床"}, {"cat", "床"}, {"w", 1800}, {"d", 2000}, {"h", 500}});
    store("k_tv", Value{{"name", "电视"}, {"cat", "电器"}, {"w", 1400}, {"d", 100}, {"h", 800}});
    store("k_chair", Value{{"name", "餐椅"}, {"cat", "椅子"}, {"w", 450}, {"d", 450}, {"h", 900}});
    store("k_table", Value{{"name", "餐桌"}, {"cat", "桌子"}, {"w", 1400}, {"d", 800}, {"h", 750}});
    store("k_misc", Value{{"name", "东西"}, {"cat", "其他"}, {"w", 1200}, {"d", 300}, {"h", 800}});
    store("k_ward", Value{{"name", "衣柜"}, {"cat", "柜类"}, {"w", 1200}, {"d", 600}, {"h", 2000}});
  }
};

}  // namespace

TEST_F(FitRefine, ModesAndPartners) {
  // The checks below go by index, in this order: coffee table, two sofas, runner, nightstand, bed,
  // TV, chair, table, misc, wardrobe.
  A::Specs s{cat_spec("k_coffee"),  cat_spec("k_sofa"), cat_spec("k_sofa2"), cat_spec("k_runner"),
             cat_spec("k_ns"),      cat_spec("k_bed"),  cat_spec("k_tv"),    cat_spec("k_chair", "fix"),
             cat_spec("k_table"),   cat_spec("k_misc"), cat_spec("k_ward")};
  s[4]["near"] = "#床";  // set by the rule base: kept, no side
  A::refine(s);
  EXPECT_EQ(s[0]["mode"], "center");
  EXPECT_EQ(s[0]["near"], "k_sofa");  // the first sofa
  EXPECT_EQ(s[3]["mode"], "center");
  EXPECT_EQ(s[3]["flat"], true);
  EXPECT_EQ(s[3]["near"], "k_sofa");
  EXPECT_EQ(s[4]["near"], "#床");
  EXPECT_FALSE(s[4].contains("side"));
  EXPECT_EQ(s[6]["opp"], "k_sofa");
  EXPECT_EQ(s[6]["mode"], "wall");
  // The link to the table sits in the mode and goes by name, not by key, which is why "near" stays
  // null.
  EXPECT_EQ(s[7]["mode"], "around:#餐桌");  // linked whatever its source
  EXPECT_TRUE(s[7]["near"].is_null());
  EXPECT_EQ(s[9]["mode"], "corner");  // the corner test comes first
  EXPECT_TRUE(s[10]["near"].is_null());
  EXPECT_EQ(s[0]["_info"]["role"], "coffee_table");
  // refine must be repeatable: run on its own result, it changes nothing.
  const A::Specs once = s;
  A::refine(s);
  EXPECT_EQ(s, once);

  // With no partner set beforehand, refine finds the bed itself, links it by key and also asks for
  // a place at its side.
  A::Specs ns{cat_spec("k_ns"), cat_spec("k_bed")};
  A::refine(ns);
  EXPECT_EQ(ns[0]["near"], "k_bed");
  EXPECT_EQ(ns[0]["side"], true);

  // The 1200 by 600 table stays at the wall when alone and moves to the centre once a sofa is in
  // the list. The chair, with no table to go around, keeps its mode.
  A::Specs lone{cat_spec("k_coffee_long"), cat_spec("k_chair")};
  A::refine(lone);
  EXPECT_EQ(lone[0]["mode"], "wall");  // wall-hugging, no sofa to stand before
  EXPECT_EQ(lone[1]["mode"], "wall");
  A::Specs with{cat_spec("k_coffee_long"), cat_spec("k_sofa")};
  A::refine(with);
  EXPECT_EQ(with[0]["mode"], "center");

  // A user model whose width is text gets no record and is not placed.
  store("k_text", Value{{"name", "x"}, {"cat", "其他"}, {"w", "wide"}, {"d", 400}, {"h", 500}});
  // info throws for the first key, but refine carries on: that spec stays in the list without a
  // record, and the sofa after it still gets one.
  A::Specs bad{cat_spec("k_text"), cat_spec("k_sofa")};
  A::refine(bad);
  EXPECT_FALSE(bad[0].contains("_info"));
  EXPECT_TRUE(bad[1].contains("_info"));
}
