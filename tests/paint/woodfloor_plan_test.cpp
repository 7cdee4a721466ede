// Timber floors: parameters, the planner, quantities and the storey report.

#include "woodfloor/woodfloor.h"

#include "geom/polygon.h"
#include "models/project.h"
#include "models/records.h"
#include "paint_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace WLF = orvu::woodfloor;
namespace G = orvu::geom;
using orvu::Value;
using namespace paint_test;

namespace {

// The key is derived from the name, so rooms meant to be distinct in one project need different
// names. The floor is switched on here because the report passes over rooms without it.
std::shared_ptr<M::Room> wf_room(const G::Ring& ring, const std::string& name = "卧室") {
  auto r = room(ring, "k" + name);
  r->name = name;
  r->wf_on = true;
  return r;
}

// Collects one numeric field from each record, in plan order; a record lacking the key would make
// the conversion throw.
std::vector<double> field(const Value& list, const char* key) {
  std::vector<double> out;
  for (const auto& rec : list) out.push_back(rec[key].get<double>());
  return out;
}

}  // namespace

TEST(WoodfloorParams, KindsSectionsAndSpacing) {
  // Missing or unknown kinds fall back to squared timber. Only log is recognised apart from that,
  // with or without the prefix, ignoring case and outer blanks.
  for (const Value& v : {Value(), Value("deck"), Value("woodfloor_sq")}) EXPECT_EQ(WLF::norm_kind(v), "sq");
  for (const Value& v : {Value("woodfloor_log"), Value(" LOG ")}) EXPECT_EQ(WLF::norm_kind(v), "log");
  // Height, width and the default spacing of the kind.
  EXPECT_EQ(WLF::joist_section(Value("log")), std::make_tuple(140.0, 140.0, 500.0));
  EXPECT_EQ(WLF::joist_section(Value()), std::make_tuple(150.0, 50.0, 400.0));
  // The lower limit is exclusive: 50 gives the default and 50.5 stands. Too large a value is cut
  // to 600, whereas unreadable, negative or NaN input gives the default.
  const std::pair<Value, double> sq[] = {{"abc", 400}, {Value(), 400}, {50, 400},   {50.5, 50.5},
                                         {"450", 450}, {900, 600},     {-3, 400}, {std::nan(""), 400}};
  for (const auto& [v, want] : sq) EXPECT_EQ(WLF::clamp_pitch(v, Value("sq")), want) << v.dump();
  EXPECT_EQ(WLF::clamp_pitch(0, Value("log")), 500);
}

TEST(WoodfloorParams, SpanOfTheClearBox) {
  const struct {
    double w, d;
    bool along_x;
    double ispan, irun;
  } cases[] = {{3000, 3000, true, 3000, 3000}, {2000, 4000, false, 2000, 4000}, {4000, 2000, true, 2000, 4000}};
  for (const auto& c : cases) {
    // Joists bridge the shorter side (ispan) and are laid out one after another along the longer
    // (irun). `along_x` gives the direction of the run, not of the joists, and a square room
    // counts as running along x.
    const auto s = WLF::_span_of(*wf_room(rect_ring(0, 0, c.w, c.d)));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->along_x, c.along_x);
    EXPECT_EQ(s->ispan, c.ispan);
    EXPECT_EQ(s->irun, c.irun);
  }
  // A clear width of 80 is too small to plan, and a ring of two points encloses nothing.
  EXPECT_FALSE(WLF::_span_of(*wf_room(rect_ring(0, 0, 80, 3000))));
  EXPECT_FALSE(WLF::_span_of(*wf_room({{0, 0}, {3000, 0}})));
  auto r = wf_room(rect_ring(0, 0, 3000, 2000));
  r->interior.clear();
  EXPECT_EQ(WLF::_span_of(*r)->irun, 3000);  // measured on the centre-line outline
  // A corner that is not finite must give no span, or every length derived from it would be
  // useless.
  r->polygon[1].x = INFINITY;
  EXPECT_FALSE(WLF::_span_of(*r));
}

TEST(WoodfloorPlan, WorkedRoom) {
  const auto plan = WLF::plan_room(*wf_room(rect_ring(0, 0, 3000, 4000)));
  ASSERT_TRUE(plan);
  const Value& p = *plan;
  EXPECT_EQ(p["kind"], "sq");
  EXPECT_EQ(p["typ"], "sq");
  EXPECT_EQ(p["jh"], 150.0);
  EXPECT_EQ(p["jw"], 50.0);
  // 4000 / 400 gives 10 gaps. The outer joists sit half their width inside the walls, at 25 and
  // 3975, so the real spacing is 3950 / 10 = 395, with 11 joists. Each is 3000 + 2 × 40 = 3080
  // long, 33880 in all.
  EXPECT_EQ(p["pitch"], 395.0);
  EXPECT_EQ(p["n"], 11);
  EXPECT_EQ(p["joist_len"], 33880.0);
  EXPECT_EQ(p["z"], 2600.0);
  EXPECT_EQ(p["span"], 3000.0);
  EXPECT_EQ(p["run"], 4000.0);
  EXPECT_EQ(p["along_x"], false);
  EXPECT_EQ(p["deck_w"], 1220.0);
  const Value& j = p["joists"];
  ASSERT_EQ(j.size(), 11u);
  // The length w includes the 40 bearing at both ends, while cx stays at the middle of the room.
  EXPECT_EQ(j[0].dump(), R"({"cx":1500.0,"cy":25.0,"rot":0,"w":3080.0,"d":50.0,"h":150.0,"z":2600.0})");
  EXPECT_EQ(j[1]["cy"], 420.0);
  EXPECT_EQ(j[10]["cy"], 3975.0);
  ASSERT_FALSE(p["decks"].empty());
  for (const auto& d : p["decks"]) {
    EXPECT_EQ(d["h"], 18.0);
    // Floor level 2600 plus joist height 150, with the deck lifted another 0.5.
    EXPECT_EQ(d["z"], 2750.5);
  }
  // The deck cells cover the clear outline.
  double area = 0;
  for (const auto& d : p["decks"]) area += d["w"].get<double>() * d["d"].get<double>();
  // The one percent leaves room for the joints between boards.
  EXPECT_NEAR(area, 3000.0 * 4000.0, 3000.0 * 4000.0 * 0.01);
}

TEST(WoodfloorPlan, LinesBearingsAndArguments) {
  auto sq = WLF::plan_room(*wf_room(rect_ring(0, 0, 3000, 3000)));
  // 3000 / 400 = 7.5 gives 8 gaps, and the 3400 run below, at 8.5, gives 8 as well: halves go to
  // the even number. So the spacing can end up above the requested one, here 2950 / 8 = 368.75 but
  // there 3350 / 8 = 418.75.
  EXPECT_EQ((*sq)["n"], 9);
  EXPECT_EQ((*sq)["pitch"], 368.75);
  const auto wide = WLF::plan_room(*wf_room(rect_ring(0, 0, 3400, 2000)));
  EXPECT_EQ((*wide)["n"], 9);
  EXPECT_EQ((*wide)["joists"][0]["rot"], 90);
  EXPECT_EQ((*wide)["joists"][0]["w"], 2080.0);
  EXPECT_EQ((*wide)["joists"][0]["cx"], 25.0);
  EXPECT_EQ((*wide)["joists"][8]["cx"], 3375.0);
  EXPECT_EQ((*WLF::plan_room(*wf_room(rect_ring(0, 0, 150, 120))))["n"], 2);  // always two lines

  // An L: lines past the notch are shorter, and their notch end has no bearing.
  const G::Ring L = {{0, 0}, {4000, 0}, {4000, 2000}, {2000, 2000}, {2000, 3000}, {0, 3000}};
  // The outline's box is 4000 × 3000, so the lines stand across x and are clipped to the L. The 40
  // of bearing is added only where a piece ends on the box edge.
  const auto l = WLF::plan_room(*wf_room(L));
  const auto lens = field((*l)["joists"], "w");
  EXPECT_EQ(lens.front(), 3080.0);  // x = 25: the full depth, both ends in walls
  EXPECT_EQ(lens.back(), 2040.0);   // x = 3975: the box edge at 0 only
  // A U: lines through both arms give two joists.
  const G::Ring U = {{0, 0}, {3000, 0}, {3000, 4000}, {2000, 4000}, {2000, 1000}, {1000, 1000}, {1000, 4000}, {0, 4000}};
  const auto u = WLF::plan_room(*wf_room(U));
  // n counts pieces, not lines. Lines lie at 25, 420, 815, 1210 and so on; the eight beyond y =
  // 1000 cross both arms.
  EXPECT_GT((*u)["n"].get<int>(), 11);  // eleven lines

  const auto base = wf_room(rect_ring(0, 0, 3000, 4000));
  // The optional arguments are kind, elevation and spacing; nullopt leaves the choice to the room.
  // An elevation that is given but negative or unreadable becomes 0, not the default 2600.
  EXPECT_EQ((*WLF::plan_room(*base, std::nullopt, Value(-100)))["z"], 0.0);
  EXPECT_EQ((*WLF::plan_room(*base, std::nullopt, Value("abc")))["z"], 0.0);
  // 30 is under the lower limit, so the plan is the same as with no spacing given.
  EXPECT_EQ((*WLF::plan_room(*base, std::nullopt, std::nullopt, Value(30)))["pitch"],
            (*WLF::plan_room(*base))["pitch"]);
  EXPECT_EQ((*WLF::plan_room(*base, std::nullopt, std::nullopt, Value(900)))["n"], 8);  // 4000 / 600 → 7 + 1
  auto log = wf_room(rect_ring(0, 0, 3000, 4000));
  log->wf_kind = "log";
  log->wf_opt = Value{{"log_d", 200}};
  const auto lp = WLF::plan_room(*log);
  EXPECT_EQ((*lp)["typ"], "log");
  EXPECT_EQ((*lp)["joists"][0]["d"], 200.0);
  EXPECT_EQ((*lp)["joists"][0]["h"], 200.0);
  // 2600 + 200 + 0.5: the deck level follows the chosen log diameter.
  EXPECT_EQ((*lp)["decks"][0]["z"], 2800.5);
  EXPECT_EQ((*WLF::plan_room(*log, Value("sq")))["jw"], 50.0);
  EXPECT_FALSE(WLF::plan_room(*wf_room(rect_ring(0, 0, 80, 3000))));
  EXPECT_FALSE(WLF::plan_room(*wf_room(rect_ring(0, 0, 1e9, 3000))));  // more lines than any storey holds
}

TEST(WoodfloorQuantity, SectionsAreasAndSheets) {
  // The joist record can be empty because volumes come from joist_len and the section; the joist
  // list only supplies the count.
  Value plan = {{"kind", "log"}, {"typ", "log"}, {"jh", 140.0}, {"jw", 140.0}, {"joist_len", 10000.0},
                {"joists", Value::array({Value::object()})}, {"decks", Value::array()}, {"deck_w", 1220.0},
                {"deck_l", 2440.0}};
  Value q = WLF::quantity(plan);
  // Round section: π / 4 × 0.14² × 10 m. Plan lengths are in millimetres, the quantities in
  // metres.
  EXPECT_NEAR(q["joist_vol"].get<double>(), 0.15393804, 1e-8);
  EXPECT_EQ(q["wood_vol"], q["joist_vol"]);
  EXPECT_EQ(q["joist_len_total"], 10.0);
  EXPECT_EQ(q["joist_n"], 1);
  EXPECT_EQ(q["deck_area"], 0.0);
  EXPECT_EQ(q["deck_sheets"], 0);
  // Only typ changes while kind still says log, so the volume formula must follow typ: 0.05 × 0.15
  // × 10 = 0.075.
  plan["typ"] = "sq";
  plan["jw"] = 50.0;
  plan["jh"] = 150.0;
  EXPECT_DOUBLE_EQ(WLF::quantity(plan)["joist_vol"].get<double>(), 0.075);
  // Two whole sheets stay two; two and a half need three.
  plan["decks"] = {{{"w", 2440.0}, {"d", 1220.0}}, {{"w", 2440.0}, {"d", 1220.0}}};
  EXPECT_EQ(WLF::quantity(plan)["deck_sheets"], 2);
  plan["decks"].push_back({{"w", 1220.0}, {"d", 1220.0}});
  EXPECT_EQ(WLF::quantity(plan)["deck_sheets"], 3);
  EXPECT_EQ(WLF::quantity(plan)["deck_n"], 3);
}

TEST(WoodfloorQuantity, DeckCoversTheClearOutline) {
  // The deck boards add up to the clear outline, less only their joints, on
  // a rectangle and on L rooms whose step falls inside a row of sheets.
  const G::Ring rooms[] = {rect_ring(0, 0, 5000, 4000),
                           {{0, 0}, {4000, 0}, {4000, 2000}, {2000, 2000}, {2000, 3000}, {0, 3000}},
                           {{0, 0}, {6200, 0}, {6200, 2500}, {3100, 2500}, {3100, 5300}, {0, 5300}}};
  for (const G::Ring& r : rooms) {
    const auto plan = WLF::plan_room(*wf_room(r));
    ASSERT_TRUE(plan);
    // Millimetres squared to square metres, the unit of deck_area.
    const double clear = std::abs(G::polygon_area(r)) / 1e6;
    EXPECT_NEAR(WLF::quantity(*plan)["deck_area"].get<double>(), clear, 0.005 * clear) << r.size();
  }
}

TEST(WoodfloorReport, WorkedBlock) {
  // Figures picked to show the rounding: spacing 387.5 prints as 388, volume 0.05 × 0.15 × 27.72 =
  // 0.2079 as 0.208, and 11.98 m² over sheets of 2.9768 m² is 4.02, so five.
  Value plan = {{"kind", "sq"}, {"typ", "sq"}, {"jh", 150.0}, {"jw", 50.0}, {"pitch", 387.5}, {"joist_len", 27720.0},
                {"z", 2600.0}, {"span", 3000.0}, {"run", 4000.0}, {"deck_t", 18.0}, {"deck_w", 1220.0},
                {"deck_l", 2440.0}};
  plan["joists"] = Value::array();
  for (int i = 0; i < 9; ++i) plan["joists"].push_back(Value::object());
  plan["decks"] = Value::array();
  for (int i = 0; i < 5; ++i) plan["decks"].push_back({{"w", 2000.0}, {"d", 1000.0}});
  plan["decks"].push_back({{"w", 1980.0}, {"d", 1000.0}});
  auto r = wf_room(rect_ring(0, 0, 3000, 4000));
  r->area = 12.34;
  EXPECT_EQ(WLF::_room_block(*r, plan, WLF::quantity(plan), 0),
            (std::vector<std::string>{"· 卧室（12.3 ㎡ · 3000×4000） 材料=方木 50×150 楼高=2600",
                                      "   搁栅 9 根（中距 388，下料合计 27.7 m，含两端 40 搁置），0.208 m³",
                                      "   木板 6 块（含切短，18 厚）11.98 ㎡ ≈ 5 张（1220×2440）", "   状态：未建造（在「参数修改 → 房间」里点「建造木楼」）"}));
  // The material label follows kind, not typ, which is still sq here. An empty room name prints as
  // the general word for a room.
  plan["kind"] = "log";
  plan["jw"] = 140.0;
  r->name.clear();
  const auto block = WLF::_room_block(*r, plan, WLF::quantity(plan), 12);
  EXPECT_EQ(block[0], "· 房间（12.3 ㎡ · 3000×4000） 材料=圆木 φ140 楼高=2600");
  EXPECT_EQ(block[3], "   状态：已建 12 件");
}

TEST(WoodfloorReport, StoreyText) {
  M::Project p;
  EXPECT_EQ(WLF::report(p), "本层还没有勾「木楼」的房间。\n\n"
                            "右栏「参数修改 → 房间」选中房间后勾上「木楼」，选材料（方木/圆木）、楼高与搁栅中距，"
                            "点「建造」即可自动计算并摆放。");
  const std::string note =
      "口径：搁栅下料长含两端各 40mm 搁置长度；木板按整张向上取整；均不含损耗、防腐/防火处理量；剪刀撑为现场做法，另行交底。";
  // A room that is switched on but cannot be planned gets no block of its own, yet the report
  // still prints its title, zero totals and the note instead of the hint above.
  set_rooms(p, {wf_room(rect_ring(0, 0, 80, 3000))});
  EXPECT_EQ(WLF::report(p), "木楼用料统计（本层 · 按房间参数）\n\n\n合计：搁栅 0 根（0.0 m，0.000 m³）/ 木板 0 块 0.00 ㎡ ≈ 0 张\n\n" + note);
  // Two rooms of half a sheet each buy a sheet each.
  auto a = wf_room(rect_ring(0, 0, 1220, 1220), "A");
  auto b = wf_room(rect_ring(2000, 0, 3220, 1220), "B");
  auto off = wf_room(rect_ring(0, 2000, 3000, 5000), "C");
  off->wf_on = false;
  set_rooms(p, {a, b, off});
  const std::string text = WLF::report(p);
  EXPECT_NE(text.find("· A（"), std::string::npos);
  EXPECT_EQ(text.find("· C（"), std::string::npos);
  // Each room has 1.4884 m² of deck. Pooled, that is exactly one sheet, so the 2 proves that
  // rounding up happens per room before the totals are added.
  EXPECT_NE(text.find("2.98 ㎡ ≈ 2 张\n"), std::string::npos) << text;
}

TEST(WoodfloorBuild, PlansTheRoomAndRefusesHugeOnes) {
  M::Project p;
  auto r = wf_room(rect_ring(0, 0, 3000, 4000));
  set_rooms(p, {r});
  const auto res = WLF::build_room(p, *r);
  ASSERT_TRUE(res);
  // Joists are appended before decks, which the front and back checks below rely on.
  EXPECT_EQ((*res)["joists"], 11);
  EXPECT_EQ(WLF::built_count(p, *r), 11 + (*res)["decks"].get<int>());
  EXPECT_EQ(p.furnitures()[0]->key, "wf_sq");
  EXPECT_EQ(p.furnitures().back()->key, "wf_deck");

  auto hall = wf_room(rect_ring(0, 0, 300000, 300000), "hall");
  set_rooms(p, {r, hall});
  const std::size_t before = p.furnitures().size();
  const auto big = WLF::build_room(p, *hall);
  // A refusal differs from an unplannable room: the call returns a value with a reason text and
  // zero joists, and the furniture list stays as it was.
  ASSERT_TRUE(big);
  EXPECT_EQ((*big)["joists"], 0);
  EXPECT_TRUE((*big)["refused"].is_string());
  EXPECT_EQ(p.furnitures().size(), before);
}
