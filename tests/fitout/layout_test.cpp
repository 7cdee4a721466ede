// The placement engine on hand-made rooms: the size ladder, a wall-cabinet
// run over its counter, one spec's gates and modes, a whole room's layout
// (deterministic, chairs around the table), the kitchen alignment pass and
// the walkway repair on box footprints.

#include "autogen/groups.h"
#include "autogen/layout.h"
#include "fitout_fixture.h"
#include "models/room.h"
#include "search_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace A = orvu::autogen;
namespace G = orvu::geom;
using orvu::Value;
using orvu::test::rect_room;

namespace {

Value spec(const std::string& key, const std::string& mode = "wall") {
  return Value{{"key", key}, {"mode", mode}, {"near", nullptr}};
}

A::RectP box(const std::string& key, double cx, double cy, double hx, double hy) {
  return std::make_shared<A::Rect>(A::Rect{key, cx, cy, hx, hy, 0.0, G::Point{0, 1}});
}

std::vector<double> widths(const std::vector<std::pair<double, double>>& l) {
  std::vector<double> w;
  for (const auto& p : l) w.push_back(p.first);
  return w;
}

class FitLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    orvu::test::empty_model_registry();
    orvu::place_reason::forget();  // records of other tests' models
    orvu::test::register_model("lib_bed", "床", 1800, 2000, 500);
    orvu::test::register_model("lib_sofa_03", "沙发", 2400, 900, 800);
    orvu::test::register_model("lib_sofa_01", "沙发", 2000, 900, 800);
    orvu::test::register_model("lib_cab", "柜类", 1830, 500, 2000);
    orvu::test::register_model("lib_cab2", "柜类", 1625, 500, 2000);
    orvu::test::register_model("lib_chair", "椅子", 450, 450, 900);
    orvu::test::register_model("lib_sq", "桌子", 1000, 1100, 750);
    orvu::test::register_model("lib_long", "桌子", 1000, 1200, 750);
    orvu::test::register_model("lib_coffee", "桌子", 1000, 600, 400);
    orvu::test::register_model("lib_vase", "软装", 200, 200, 300);
    orvu::test::register_model("lib_fridge", "电器", 600, 600, 1800);
    orvu::test::register_model("lib_rug", "地毯", 2000, 1400, 10);
    orvu::test::register_model("lib_gen_dining_square", "桌子", 1200, 1200, 750);
    orvu::test::register_model("lib_gen_dining_chair", "椅子", 450, 450, 900);
    orvu::test::register_model(A::_KITCHEN_COUNTERS().front(), "厨房", 3000, 600, 900);
    orvu::test::register_model(A::_KITCHEN_COUNTERS()[1], "厨房", 1899, 600, 900);
    orvu::test::register_model(A::_KITCHEN_WALLCABS().front(), "厨房", 1200, 350, 700);
  }
};

}  // namespace

TEST_F(FitLayout, SizeLadder) {
  struct Row {
    std::string key;
    double w, d;
    std::vector<double> ws;
  };
  const std::string kit = A::_KITCHEN_COUNTERS().front();
  const std::vector<Row> rows = {
      {"lib_bed", 1800, 2000, {1800}},                                         // never shrunk
      {"lib_sofa_03", 2400, 900, {2400, 2300, 2200, 2100, 2000, 1900, 1800, 1700, 1600, 1500, 1400}},
      {"lib_cab", 1830, 500, {1830, 1750, 1650, 1550, 1450, 1350, 1250, 1150, 1050}},  // ties to the 100 grid
      {"lib_cab2", 1625, 500, {1625, 1500, 1400, 1300, 1200, 1100, 1000, 900}},
      {"lib_chair", 450, 450, {450}},
      {"lib_coffee", 1000, 600, {1000, 900, 800, 700, 600}},
      {kit, 2400, 600, {2400, 2300, 2200, 2100, 2000, 1900, 1800}},  // the kitchen ladder, whatever its category
      {kit, 1899, 600, {1899}},
      {kit, 1900, 600, {1900, 1800}},
      {"lib_unknown", 2000, 500, {2000, 1900, 1800, 1700, 1600, 1500, 1400, 1300, 1200, 1100}},
  };
  for (const auto& r : rows) {
    const auto l = A::_size_ladder(r.key, r.w, r.d);
    EXPECT_EQ(widths(l), r.ws) << r.key << " " << r.w;
    for (std::size_t i = 1; i < l.size(); ++i) EXPECT_EQ(l[i].second, r.d) << r.key;
  }
  const auto sq = A::_size_ladder("lib_sq", 1000, 1100);  // near-square: square rungs
  ASSERT_EQ(sq.size(), 5u);
  EXPECT_EQ(sq[0], (std::pair{1000.0, 1100.0}));
  EXPECT_EQ(sq[1], (std::pair{900.0, 900.0}));
  EXPECT_EQ(A::_size_ladder("lib_long", 1000, 1200)[1], (std::pair{900.0, 1200.0}));
}

TEST_F(FitLayout, RunOverCounter) {
  struct Row {
    double rot, chx, chy;
    Value z;
    double hx, hy;
    std::optional<double> z_out;
  };
  const std::vector<Row> rows = {
      {0, 1500, 313, Value(), 1500, 175, std::nullopt},
      {90, 313, 1500, Value("1500"), 175, 1500, 1500.0},
      {-90, 313, 1500, Value(0), 175, 1500, std::nullopt},
      {359.6, 1500, 313, Value(1.0), 1500, 175, std::nullopt},
      {180, 1500, 313, Value("high"), 1500, 175, std::nullopt},
  };
  for (const auto& r : rows) {
    A::Rect cnt{"cnt", 1000, 500, r.chx, r.chy, r.rot, G::Point{0, 1}};
    cnt.grp = "g9";
    const A::Rect run = A::_run_over_counter("cab", 1200, 350, cnt, r.z);
    EXPECT_EQ(run.key, "cab");
    EXPECT_EQ(run.cx, 1000.0);
    EXPECT_EQ(run.cy, 500.0);
    EXPECT_EQ(run.hx, r.hx) << r.rot;
    EXPECT_EQ(run.hy, r.hy) << r.rot;
    EXPECT_EQ(run.rot, r.rot);
    EXPECT_EQ(run.w, 3000.0);
    EXPECT_EQ(run.z, r.z_out) << r.rot;
    EXPECT_TRUE(run.grp.empty());  // nothing carried over
  }
}

TEST_F(FitLayout, GatesRefuseSpecs) {
  auto ctx = A::_make_ctx(rect_room(5000, 4000), {}, {});
  Value unknown = spec("lib_nothing");
  EXPECT_TRUE(A::_place_spec(unknown, ctx).empty());
  EXPECT_TRUE(ctx.placed.empty());
  EXPECT_TRUE(ctx.anchors.empty());
  Value text_w = spec("lib_cab");
  text_w["_w"] = "wide";  // a width that is no number
  EXPECT_TRUE(A::_place_spec(text_w, ctx).empty());

  Value s1 = spec("lib_sofa_03");
  ASSERT_EQ(A::_place_spec(s1, ctx).size(), 1u);
  Value s2 = spec("lib_sofa_01");  // another model, still a second sofa
  EXPECT_TRUE(A::_place_spec(s2, ctx).empty());

  // Decor standing on the coffee table does not cost the room its rug.
  Value coffee = spec("lib_coffee", "center");
  ASSERT_EQ(A::_place_spec(coffee, ctx).size(), 1u);
  Value vase = spec("lib_vase", "on:lib_coffee");
  const auto v = A::_place_spec(vase, ctx);
  ASSERT_EQ(v.size(), 1u);
  EXPECT_TRUE(v[0]->flat);
  EXPECT_EQ(v[0]->host.get(), ctx.placed[1].get());
  Value rug = spec("lib_rug", "center");
  rug["flat"] = true;
  ASSERT_EQ(A::_place_spec(rug, ctx).size(), 1u);
  Value rug2 = rug;
  EXPECT_TRUE(A::_place_spec(rug2, ctx).empty());  // one rug a room
}

TEST_F(FitLayout, WidthsAndGroups) {
  // A 2400 mm sofa in a 2200 mm wide room shrinks; the width is written out.
  auto narrow = A::_make_ctx(rect_room(2300, 2300), {}, {});
  Value s = spec("lib_sofa_03");
  const auto r = A::_place_spec(s, narrow);
  ASSERT_EQ(r.size(), 1u);
  ASSERT_TRUE(r[0]->w);
  EXPECT_LT(*r[0]->w, 2300.0);
  // Catalogue width: no w; a forced width below it is written.
  auto wide = A::_make_ctx(rect_room(6000, 5000), {}, {});
  Value a = spec("lib_cab");
  EXPECT_FALSE(A::_place_spec(a, wide)[0]->w);
  Value b = spec("lib_cab2");
  b["_w"] = 1200;
  EXPECT_EQ(A::_place_spec(b, wide)[0]->w, 1200.0);
  Value z0 = spec("lib_chair");
  z0["z"] = 0;
  EXPECT_EQ(A::_place_spec(z0, wide)[0]->z, 0.0);

  wide.grp = 2;
  Value t = spec("lib_gen_dining_square", "center");
  const auto tr = A::_place_spec(t, wide);
  ASSERT_EQ(tr.size(), 1u);
  EXPECT_EQ(tr[0]->grp, "g3");
  Value ch = spec("lib_gen_dining_chair", "around:#餐桌");
  const auto chairs = A::_place_spec(ch, wide);
  ASSERT_GE(chairs.size(), 4u);
  for (const auto& c : chairs) EXPECT_EQ(c->grp, "g3");
  EXPECT_EQ(wide.grp, 3);
  EXPECT_FALSE(A::anchor_find(wide.anchors, "lib_gen_dining_chair"));  // chairs are no anchors
}

TEST_F(FitLayout, ShowerCornersStayOnTheirWalls) {
  // The corner passes write their wall and position; pinned specs try no other wall.
  orvu::test::register_model("lib_gen_shower_corner", "卫浴", 900, 900, 2000);
  auto ctx = A::_make_ctx(rect_room(3000, 2500), {}, {});
  Value sp = spec("lib_gen_shower_corner", "shower");
  sp["_corners"] = Value::array({Value::array({2, 0.1, Value::array({0, 900})}), Value::array({0, 0.9, nullptr})});
  sp["_pin_only"] = true;
  const auto r = A::_place_spec(sp, ctx);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(sp["wall"], 2);
  EXPECT_EQ(sp["_t_win"], Value::array({0, 900}));  // set back after the window-less pass
  // Both pinned walls filled: nothing else is tried.
  auto full = A::_make_ctx(rect_room(3000, 2500), {}, {});
  full.placed = {box("lib_x", 1500, 1250, 1500, 1250)};
  Value sp2 = sp;
  EXPECT_TRUE(A::_place_spec(sp2, full).empty());
  EXPECT_EQ(sp2["wall"], 0);  // the last pass tried
}

TEST_F(FitLayout, LayoutRoomPipeline) {
  A::Specs none{spec("lib_bed")};
  orvu::models::Room two;
  two.interior = {{0, 0}, {1000, 0}};
  EXPECT_TRUE(A::layout_room(two, none).empty());
  EXPECT_FALSE(none[0].contains("wall"));

  // Wound clockwise: laid out on the reversed outline.
  orvu::models::Room room;
  room.interior = {{0, 0}, {0, 5000}, {6000, 5000}, {6000, 0}};
  const auto make = [] {
    return A::Specs{spec("lib_chair"), spec("lib_gen_dining_square", "center"),
                    spec("lib_gen_dining_chair", "around:#餐桌"), spec("lib_cab"), spec("lib_sofa_03")};
  };
  A::Specs s1 = make(), s2 = make();
  std::vector<A::PlaceRec> recs;
  const auto out1 = A::_layout_poly(room.interior, s1, {}, {}, "", {}, &recs);
  const auto out2 = A::layout_room(room, s2);
  ASSERT_EQ(out1.size(), out2.size());
  for (std::size_t i = 0; i < out1.size(); ++i) {
    EXPECT_EQ(out1[i]->key, out2[i]->key);
    EXPECT_EQ(out1[i]->cx, out2[i]->cx);
    EXPECT_EQ(out1[i]->cy, out2[i]->cy);
    EXPECT_EQ(out1[i]->rot, out2[i]->rot);
  }
  // Records follow out; the chairs share one spec; the caller's list keeps its order.
  ASSERT_EQ(recs.size(), out1.size());
  int chairs = 0;
  const A::SpecP* chair_spec = nullptr;
  for (std::size_t i = 0; i < recs.size(); ++i) {
    EXPECT_EQ(recs[i].r.get(), out1[i].get());
    if (recs[i].r->key != "lib_gen_dining_chair") continue;
    ++chairs;
    if (!chair_spec) chair_spec = &recs[i].sp;
    EXPECT_EQ(recs[i].sp.get(), chair_spec->get());
    EXPECT_EQ(recs[i].r->grp, "g1");
  }
  EXPECT_GE(chairs, 4);
  EXPECT_EQ(s1[0]["key"], "lib_chair");
  EXPECT_EQ(s1[1]["key"], "lib_gen_dining_square");
  EXPECT_FALSE(s1[0].contains("_lay_ix"));
  // What the strategy wrote reaches the caller's map.
  orvu::models::Room bedroom;
  bedroom.interior = rect_room(4000, 3500);
  A::Specs beds{spec("lib_chair"), spec("lib_bed")};
  ASSERT_FALSE(A::layout_room(bedroom, beds, {}, {}, "主卧").empty());
  EXPECT_EQ(beds[1]["key"], "lib_bed");
  EXPECT_TRUE(beds[1].contains("wall"));
}

TEST_F(FitLayout, WindowMarksByHeightBand) {
  orvu::models::Room room;
  room.interior = rect_room(4000, 3000);
  orvu::test::register_model("lib_h901", "柜类", 800, 400, 901);
  orvu::test::register_model("lib_h9015", "柜类", 800, 400, 901.5);
  orvu::data::_store_model("lib_textw", Value{{"name", "x"}, {"cat", "柜类"}, {"w", "wide"}, {"d", 400}, {"h", 2000},
                                              {"kind", "model"}, {"path", ""}, {"builtin", true}});
  A::Specs specs{spec("lib_h901"), spec("lib_h9015"), spec("lib_textw"), spec("lib_bed")};
  specs[3]["avoid_win"] = true;
  const std::vector<A::WinBand> bands{{orvu::test::rect("w", 2000, 150, 500, 150), 900, 2100}};
  A::layout_room(room, specs, {}, {}, "", bands);
  EXPECT_FALSE(specs[0].contains("avoid_win"));
  EXPECT_EQ(specs[1]["avoid_win"], true);
  EXPECT_FALSE(specs[2].contains("avoid_win"));  // no reasoning record for a size that is no number
  EXPECT_EQ(specs[3]["avoid_win"], true);
}

TEST_F(FitLayout, KitchenRunsRealign) {
  const std::string cnt_key = A::_KITCHEN_COUNTERS().front(), cab_key = A::_KITCHEN_WALLCABS().front();
  auto ctx = A::_make_ctx(rect_room(4000, 3000), {}, {});
  EXPECT_EQ(A::_align_kitchen_runs(ctx, *std::make_unique<std::vector<A::PlaceRec>>()), 0);
  const auto cnt = box(cnt_key, 1600, 325, 1500, 300);
  const auto near = box(cab_key, 1600.5, 325.5, 600, 175);  // within 1 mm: left alone
  ctx.placed = {cnt, near};
  ctx.out = ctx.placed;
  std::vector<A::PlaceRec> recs{{std::make_shared<Value>(spec(cnt_key)), cnt},
                                {std::make_shared<Value>(spec(cab_key)), near}};
  EXPECT_EQ(A::_align_kitchen_runs(ctx, recs), 0);
  const auto off = box(cab_key, 1000, 2800, 600, 175);
  off->z = 1500.0;
  ctx.placed[1] = off;
  ctx.out[1] = off;
  recs[1].r = off;
  EXPECT_EQ(A::_align_kitchen_runs(ctx, recs), 1);
  const auto& nr = ctx.placed[1];
  EXPECT_NE(nr.get(), off.get());
  EXPECT_EQ(ctx.out[1].get(), nr.get());
  EXPECT_EQ(recs[1].r.get(), nr.get());
  EXPECT_EQ(nr->cx, 1600.0);
  EXPECT_EQ(nr->hx, 1500.0);
  EXPECT_EQ(nr->hy, 175.0);
  EXPECT_EQ(nr->w, 3000.0);
  EXPECT_EQ(nr->z, 1500.0);
}

// Walkway repair: a 6000 x 3000 room, the door on the left; a column of items at x 3000 may cut it.
class FitWalk : public FitLayout {
 protected:
  A::LayoutCtx ctx = A::_make_ctx(rect_room(6000, 3000), {orvu::test::rect("door", 300, 1500, 300, 450)}, {});
  std::vector<A::PlaceRec> recs;
  // An item without a record cannot be placed again: the repair removes it.
  void put(const A::RectP& r, bool with_rec = false) {
    ctx.placed.push_back(r);
    ctx.out.push_back(r);
    if (with_rec) recs.push_back({std::make_shared<Value>(spec(r->key)), r});
  }
};

TEST_F(FitWalk, AWalkableRoomIsLeftAlone) {
  put(box("lib_chair", 1000, 300, 225, 225));
  put(box("lib_chair", 2000, 300, 225, 225));
  put(box("lib_fridge", 4000, 300, 500, 300));
  const auto before = ctx.placed;
  A::_walk_fix(ctx, recs);
  EXPECT_EQ(ctx.placed, before);
  // Fewer than three footprints: not judged at all.
  A::LayoutCtx two = A::_make_ctx(rect_room(6000, 3000), {}, {});
  two.placed = {box("lib_fridge", 3000, 1500, 300, 1500), box("lib_chair", 1000, 300, 225, 225)};
  A::_walk_fix(two, recs);
  EXPECT_EQ(two.placed.size(), 2u);
  // A room whose corners are not finite is skipped.
  A::LayoutCtx bad = A::_make_ctx({{0, 0}, {NAN, 0}, {6000, 3000}}, {}, {});
  bad.placed = ctx.placed;
  A::_walk_fix(bad, recs);
  EXPECT_EQ(bad.placed.size(), 3u);
}

TEST_F(FitWalk, TheBlockerGoesWithWhatHangsOverItButNotWithCoreItems) {
  put(box("lib_cab", 3000, 500, 300, 500));
  put(box("lib_fridge", 3000, 1500, 300, 500));  // reaches the line between the halves
  put(box("lib_cab", 3000, 2500, 300, 500));
  const auto vase = box("lib_vase", 3000, 1500, 100, 100);  // flat pieces above: never chosen themselves
  vase->z = 1200.0;
  vase->flat = true;
  put(vase);
  const auto wallcab = box(A::_KITCHEN_WALLCABS().front(), 3000, 1500, 300, 175);
  wallcab->z = 1500.0;
  wallcab->flat = true;
  put(wallcab);
  A::_walk_fix(ctx, recs);
  ASSERT_EQ(ctx.placed.size(), 3u);
  EXPECT_EQ(ctx.placed[0]->key, "lib_cab");
  EXPECT_EQ(ctx.placed[1]->key, "lib_cab");
  EXPECT_EQ(ctx.placed[2].get(), wallcab.get());
  EXPECT_EQ(ctx.out.size(), 3u);
}

TEST_F(FitWalk, CoreItemsStay) {
  put(box("lib_cab", 3000, 500, 300, 500));
  put(box("lib_cab", 3000, 1500, 300, 500));
  put(box("lib_cab", 3000, 2500, 300, 500));
  A::_walk_fix(ctx, recs);
  EXPECT_EQ(ctx.placed.size(), 3u);
  EXPECT_EQ(ctx.out.size(), 3u);
}

TEST_F(FitWalk, CorridorOfThreeCellsJoinsTwoDoesNot) {
  // Cells are 150 mm from x 0: the items block columns 19 and 20 except a gap from y 1350.
  // A walker needs 600 mm: a gap that holds a row of cells 300 mm clear of both joins, 450 mm does not.
  for (const double gap : {750.0, 450.0}) {
    A::LayoutCtx c = A::_make_ctx(rect_room(6000, 3000), {orvu::test::rect("door", 300, 1500, 300, 450)}, {});
    const double y1 = 1350 + gap;
    const auto top = box("lib_fridge", 3000, 1349 / 2.0, 145, 1349 / 2.0);  // the larger
    const auto bottom = box("lib_fridge", 3000, (y1 + 1 + 3000) / 2.0, 140, (3000 - y1 - 1) / 2.0);
    c.placed = {top, bottom, box("lib_chair", 1000, 300, 200, 200)};
    c.out = c.placed;
    std::vector<A::PlaceRec> rs;
    A::_walk_fix(c, rs, "", 1);
    if (gap == 750.0) {
      EXPECT_EQ(c.placed.size(), 3u);
    } else {  // the smaller of the two goes
      ASSERT_EQ(c.placed.size(), 2u);
      EXPECT_EQ(c.placed[0].get(), top.get());
    }
  }
}

TEST_F(FitWalk, AGapToTheWallNarrowerThanAPassageCutsTheDoorsApart) {
  // A cabinet from the top wall down to `gap` above the bottom wall splits two doors.
  // At 530 mm a row of cells 225 mm from the wall would pass for a walkway.
  for (const auto& [gap, stays] : {std::pair{530.0, false}, {700.0, true}}) {
    A::LayoutCtx c = A::_make_ctx(rect_room(6000, 3000), {orvu::test::rect("door", 300, 1500, 300, 450),
                                                          orvu::test::rect("door", 5700, 1500, 300, 450)}, {});
    const auto cab = box("lib_cab", 3000, (gap + 3000) / 2.0, 300, (3000 - gap) / 2.0);
    c.placed = {cab, box("lib_chair", 1000, 2700, 225, 225), box("lib_chair", 5000, 2700, 225, 225)};
    c.out = c.placed;
    std::vector<A::PlaceRec> rs;
    A::_walk_fix(c, rs);
    EXPECT_EQ(std::count(c.placed.begin(), c.placed.end(), cab), stays ? 1 : 0) << gap;
  }
}

TEST_F(FitWalk, APieceOneMustWalkUpToIsOpenedUp) {
  // A cabinet across the room shuts the bed in its end: no floor to stand on beside the bed.
  const auto bed = box("lib_bed", 5000, 1500, 1000, 1000);
  put(bed, true);
  const auto cab = box("lib_cab", 3800, 1500, 100, 1500);
  put(cab);
  put(box("lib_chair", 1000, 300, 225, 225));
  A::_walk_fix(ctx, recs);
  EXPECT_EQ(std::count(ctx.placed.begin(), ctx.placed.end(), cab), 0);
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_TRUE(std::find(ctx.placed.begin(), ctx.placed.end(), recs[0].r) != ctx.placed.end());  // the bed stays
}

TEST_F(FitWalk, ADoorCutOffByASofaIsJoinedAgain) {
  // Two doors at the ends of a 6 m room; a sofa standing across the middle splits them.
  ctx = A::_make_ctx(rect_room(6000, 3000),
                     {orvu::test::rect("door", 300, 1500, 300, 450), orvu::test::rect("door", 5700, 1500, 300, 450)}, {});
  const auto sofa = box("lib_sofa_03", 3000, 1500, 450, 1200);
  put(sofa, true);
  put(box("lib_chair", 1000, 300, 225, 225));
  put(box("lib_chair", 5000, 2700, 225, 225));
  A::_walk_fix(ctx, recs);
  ASSERT_EQ(recs.size(), 1u);
  const A::Rect& s = *recs[0].r;
  EXPECT_NE(recs[0].r.get(), sofa.get());
  // Against a wall it leaves 600 mm and more between itself and the far wall.
  EXPECT_TRUE(s.cy - s.hy >= 600.0 || 3000.0 - (s.cy + s.hy) >= 600.0) << s.cx << "," << s.cy;
}

TEST_F(FitWalk, ABlockerWithARecordMovesFirst) {
  put(box("lib_cab", 3000, 500, 300, 500));
  const auto coffee = box("lib_fridge", 3000, 1500, 300, 500);
  put(coffee, true);
  put(box("lib_cab", 3000, 2500, 300, 500));
  A::_walk_fix(ctx, recs);
  ASSERT_EQ(recs.size(), 1u);
  ASSERT_EQ(ctx.placed.size(), 3u);
  EXPECT_NE(recs[0].r.get(), coffee.get());  // placed again elsewhere
  EXPECT_EQ(ctx.out[1].get(), recs[0].r.get());
  EXPECT_FALSE(A::_overlap(*recs[0].r, *coffee));
}

// Rethinking: a coffee table far from its sofa is brought before it; a failed answer puts everything back.
class FitRethink : public FitLayout {
 protected:
  A::LayoutCtx ctx = A::_make_ctx(rect_room(6000, 5000), {}, {});
  std::vector<A::PlaceRec> recs;
  A::RectP put(const std::string& key, double cx, double cy, double hx, double hy, const std::string& mode = "wall") {
    auto r = box(key, cx, cy, hx, hy);
    ctx.placed.push_back(r);
    ctx.out.push_back(r);
    recs.push_back({std::make_shared<Value>(spec(key, mode)), r});
    return r;
  }
};

TEST_F(FitRethink, CoffeeTableComesToTheSofa) {
  A::_rethink(ctx, recs);  // no records: nothing happens
  put("lib_sofa_03", 3000, 500, 1200, 450);
  const auto far = put("lib_coffee", 3000, 4500, 500, 300);
  far->z = 10.0;
  A::_rethink(ctx, recs);
  const auto& nr = recs[1].r;
  ASSERT_NE(nr.get(), far.get());
  EXPECT_NEAR(nr->cx, 3000.0, 1.0);
  EXPECT_GT(nr->cy, 950.0);
  EXPECT_LT(nr->cy, 2500.0);
  EXPECT_FALSE(nr->z);
  EXPECT_FALSE(nr->flat);
  EXPECT_EQ((*recs[1].sp)["mode"], "center");
  EXPECT_EQ((*recs[1].sp)["near"], "lib_sofa_03");
  EXPECT_EQ(ctx.out[1].get(), nr.get());
  EXPECT_EQ(std::count(ctx.placed.begin(), ctx.placed.end(), far), 0);
}

TEST_F(FitRethink, AFailedAnswerPutsPlacedBack) {
  put("lib_sofa_03", 3000, 500, 1200, 450);
  put("lib_fridge", 3000, 2500, 2975, 1500);  // fills the room before the sofa
  const auto far = put("lib_coffee", 3000, 4500, 500, 300);
  const auto before = ctx.placed;
  const auto spec_before = recs[2].sp;
  A::_rethink(ctx, recs, {}, 3);
  EXPECT_EQ(ctx.placed, before);
  EXPECT_EQ(recs[2].r.get(), far.get());
  EXPECT_EQ(recs[2].sp.get(), spec_before.get());
  EXPECT_EQ(A::anchor_find(ctx.anchors, "lib_coffee").get(), far.get());
}

TEST(FitPins, PinnedByDesign) {
  EXPECT_TRUE(A::_pin_is_by_design(Value{{"_pos_pin", 1}}));
  EXPECT_TRUE(A::_pin_is_by_design(Value{{"_pin_only", true}}));
  EXPECT_TRUE(A::_pin_is_by_design(Value{{"mode", "shower"}}));
  EXPECT_FALSE(A::_pin_is_by_design(Value{{"mode", "corner"}, {"_pos_pin", false}}));
}

TEST_F(FitWalk, ARemovalThatLowersTheShareIsUndoneAlsoAfterTheLastPass) {
  // Cabinets close the door's third of a 9000 mm room; a tall vase splits the rest in two.
  A::LayoutCtx c = A::_make_ctx(rect_room(9000, 3000), {orvu::test::rect("door", 300, 1500, 300, 450)}, {});
  for (const double y : {500.0, 1500.0, 2500.0}) c.placed.push_back(box("lib_cab", 3000, y, 100, 500));
  const auto vase = box("lib_vase", 6000, 1500, 100, 1500);
  c.placed.push_back(vase);
  c.out = c.placed;
  std::vector<A::PlaceRec> rs;
  // Dropping the vase joins two cut-off halves into one larger cut-off area: the share falls.
  A::_walk_fix(c, rs, "", 1);
  ASSERT_EQ(c.placed.size(), 4u);
  EXPECT_EQ(c.placed.back().get(), vase.get());
  EXPECT_EQ(c.out.back().get(), vase.get());
}

TEST_F(FitLayout, PlaceTraceLines) {
  orvu::test::register_model("lib_tv_console", "柜类", 1800, 400, 500);
  {
    orvu::test::TraceLines t("ORVU_DBG_FEATURE", "1");  // keys: the default "tv_console"
    auto ctx = A::_make_ctx(rect_room(4000, 3000), {}, {});
    Value tv = spec("lib_tv_console");
    Value sofa = spec("lib_sofa_03");
    ASSERT_EQ(A::_place_spec(tv, ctx).size(), 1u);
    A::_place_spec(sofa, ctx);
    auto tiny = A::_make_ctx(rect_room(1000, 1000), {}, {});
    Value tv2 = spec("lib_tv_console");
    tv2["_w"] = 1800;
    EXPECT_TRUE(A::_place_spec(tv2, tiny).empty());
    std::vector<std::string> place;
    for (const auto& l : t.lines)
      if (l.rfind("[place]", 0) == 0) place.push_back(l);
    ASSERT_EQ(place.size(), 2u);
    EXPECT_EQ(place[0].rfind("[place] lib_tv_console OK cx=", 0), 0u) << place[0];
    EXPECT_NE(place[0].find(" back=("), std::string::npos);
    EXPECT_EQ(place[1], "[place] lib_tv_console 落位失败（mode=wall wall=None not_wall=None）");
  }
  orvu::test::TraceLines off("ORVU_DBG_KEYS", "tv");  // the feature switch unset: nothing
  auto ctx = A::_make_ctx(rect_room(4000, 3000), {}, {});
  Value tv = spec("lib_tv_console");
  A::_place_spec(tv, ctx);
  EXPECT_TRUE(off.lines.empty());
}

TEST_F(FitRethink, ReplacingKeepsOnlyTheFirstFootprintAndMovesDependents) {
  const auto table = put("lib_coffee", 3000, 2500, 500, 300);
  const auto vase = box("lib_vase", 3000, 2500, 100, 100);
  vase->host = table;
  vase->z = 400.0;
  ctx.placed.push_back(vase);
  const auto extra = box("lib_chair", 100, 100, 10, 10);
  const bool ok = A::_replace_rec(ctx, recs, recs[0], *recs[0].sp, [&](Value&) {
    auto a = box("lib_coffee", 1000, 2500, 500, 300);
    ctx.placed.push_back(a);
    ctx.placed.push_back(extra);
    return std::vector<A::RectP>{a, extra};
  });
  ASSERT_TRUE(ok);
  EXPECT_EQ(std::count(ctx.placed.begin(), ctx.placed.end(), extra), 0);
  EXPECT_EQ(ctx.out[0].get(), recs[0].r.get());
  EXPECT_EQ(vase->cx, 1000.0);  // followed its host
  EXPECT_EQ(vase->host.get(), recs[0].r.get());
  EXPECT_FALSE(A::_replace_rec(ctx, recs, recs[0], *recs[0].sp, [](Value&) { return std::vector<A::RectP>{}; }));
  EXPECT_EQ(ctx.out[0].get(), recs[0].r.get());
}

TEST_F(FitRethink, RemateFollowsTheFirstListedHost) {
  orvu::test::register_model("lib_classicconsole_01", "柜类", 1800, 400, 500);
  orvu::test::register_model("lib_tv_x", "电器", 1400, 100, 800);
  const auto console = put("lib_classicconsole_01", 2000, 300, 900, 200);
  A::_rebuild_anchors(ctx);
  const auto tv = put("lib_tv_x", 500, 300, 700, 50, "attach:lib_classicconsole_01,lib_gen_tv_console");
  EXPECT_FALSE(A::_walk_remate(ctx, recs, "lib_gen_tv_console"));  // only the first name counts
  EXPECT_EQ(recs[1].r.get(), tv.get());
  EXPECT_TRUE(A::_walk_remate(ctx, recs, "lib_classicconsole_01"));
  EXPECT_EQ(recs[1].r->cx, console->cx);
  EXPECT_EQ(ctx.out[1].get(), recs[1].r.get());
  // A near that begins the key matches; a category name matches the piece filed under it.
  (*recs[1].sp)["mode"] = "wall";
  (*recs[1].sp)["near"] = "lib_classicconsole";
  EXPECT_TRUE(A::_walk_remate(ctx, recs, "lib_classicconsole_01"));
  (*recs[1].sp)["near"] = "#柜类";
  EXPECT_TRUE(A::_walk_remate(ctx, recs, "lib_classicconsole_01"));
  (*recs[1].sp)["near"] = "#沙发";
  EXPECT_FALSE(A::_walk_remate(ctx, recs, "lib_classicconsole_01"));
}

TEST_F(FitRethink, ABenchThatCannotFollowToTheBedsFootIsLeftBehind) {
  orvu::test::register_model("lib_bed_x", "床", 1500, 2000, 500);
  orvu::test::register_model("lib_bench_x", "软装", 1200, 400, 450);
  const auto bed = put("lib_bed_x", 3000, 1000, 750, 1000);
  const auto bench = put("lib_bench_x", 3000, 2350, 600, 200, "center");
  (*recs[1].sp)["near"] = "#床";
  (*recs[1].sp)["_front"] = true;
  // The bed moved with room at its foot: the bench follows.
  bed->cy = 2000.0;
  A::_rebuild_anchors(ctx);
  std::vector<A::RectP> behind;
  EXPECT_TRUE(A::_walk_remate(ctx, recs, "lib_bed_x", &behind));
  EXPECT_TRUE(behind.empty());
  EXPECT_NE(recs[1].r.get(), bench.get());
  EXPECT_EQ(recs[1].r->cx, 3000.0);
  EXPECT_GT(recs[1].r->cy - recs[1].r->hy, 3000.0 - 1.0);
  // The bed's foot against the wall: the bench finds no place there.
  bed->cy = 4000.0;
  A::_rebuild_anchors(ctx);
  EXPECT_FALSE(A::_walk_remate(ctx, recs, "lib_bed_x", &behind));
  ASSERT_EQ(behind.size(), 1u);
  EXPECT_EQ(behind[0].get(), recs[1].r.get());
}

// The zone in front of the feature wall keeps every other piece out: a
// cabinet cannot stand there, a TV console can.
TEST_F(FitLayout, FeatureWallZoneBlocksAllButFeaturePieces) {
  orvu::test::register_model("lib_gen_tv_console", "柜类", 1800, 400, 450);
  const G::Ring tight = rect_room(1900, 3000);  // 1.9 m wide: every wall-backed cabinet meets the zone
  auto ctx = A::_make_ctx(tight, {}, {});
  ctx.reserve.push_back(A::Rect{"", 950, 1500, 950, 1500, 0.0, G::Point{0, 1}});  // the whole room
  Value cab = spec("lib_cab2");
  EXPECT_TRUE(A::_place_spec(cab, ctx).empty());
  Value console = spec("lib_gen_tv_console");
  EXPECT_EQ(A::_place_spec(console, ctx).size(), 1u);
  EXPECT_EQ(ctx.placed.size(), 1u);  // the zone itself is never placed
}

// A host's top: its height off the floor plus its model's top, the catalogue
// height standing in when the model gives none.
TEST_F(FitLayout, HostTopFromTheModelOrTheCatalogue) {
  A::Rect coffee{"lib_coffee", 0, 0, 500, 300, 0.0};
  EXPECT_EQ(A::_host_top(coffee), 400.0);  // no model file: the catalogue height
  coffee.z = 300.0;
  EXPECT_EQ(A::_host_top(coffee), 700.0);
}
