#include "zone/zone.h"

#include "conn/tnodes.h"
#include "data/model_library.h"
#include "geom/polygon.h"
#include "models/project.h"
#include "models/room.h"
#include "zone/analysis.h"

#include "../rooms/room_walls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

namespace M = orvu::models;
namespace G = orvu::geom;
namespace Z = orvu::zone;
using orvu::Value;
using orvu::testing::cwall;

namespace {

// A feature record by hand: area, bounding box w x h (mm), neighbours.
Z::Feat feat(const std::string& key, double area, double w = 3000, double h = 3000,
             std::vector<std::string> adj = {}) {
  auto f = std::make_shared<Z::RoomFeatures>();
  f->key = key;
  f->area = area;
  f->bbox = {0, 0, w, h};
  f->w = w;
  f->h = h;
  f->short_side = std::min(w, h);
  f->aspect = std::max(w, h) / f->short_side;
  for (auto& k : adj) f->adj.add(k);
  f->deg = static_cast<int>(f->adj.size());
  return f;
}

Z::FeatMap map_of(const Z::Feats& feats) {
  Z::FeatMap fb;
  for (const auto& f : feats) fb.put(f);
  return fb;
}

void window(Z::RoomFeatures& f, double width) {
  f.ext_win += 1;
  f.win_max = std::max(f.win_max, width);
  f.windows.push_back(Z::OpEntry{.kind = "window", .width = width, .ext = true});
}

Z::OpEntry door(double width, std::string kind = "door") { return Z::OpEntry{.wall = "w", .kind = kind, .width = width}; }

std::map<std::string, std::pair<std::string, std::string>> types(const Z::AssignMap& m) {
  std::map<std::string, std::pair<std::string, std::string>> out;
  for (const auto& [k, a] : m.items) out[k] = {a.type, a.name};
  return out;
}

using TN = std::pair<std::string, std::string>;

std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  std::string l;
  while (std::getline(in, l)) out.push_back(l);
  if (!s.empty() && s.back() == '\n') out.push_back("");
  return out;
}

// Walls given by their centre lines, repaired into a network, then the
// openings put onto the wall whose centre line passes `at`.
struct Plan {
  M::Project pr{"t"};
  void walls(const std::vector<std::array<double, 4>>& lines) {
    M::WallList ws;
    int i = 0;
    for (const auto& l : lines) ws.push_back(cwall(l[0], l[1], l[2], l[3], "w" + std::to_string(i++)));
    pr.walls() = orvu::conn::ensure_t_nodes(ws, [this](const std::string& t) { return pr.new_uid(t); });
    pr.invalidate_rooms();
  }
  // An opening centred at the plan point `at` on the wall whose axis passes there.
  void opening(const std::string& kind, G::Point at, double width) {
    for (const auto& w : pr.walls()) {
      const auto ax = w->axis();
      if (G::dist_point_seg(at, ax[0], ax[1]) > 1.0) continue;
      auto o = std::make_shared<M::Opening>();
      o->kind = kind;
      o->width = width;
      o->s = G::dist(ax[0], at) - width / 2;
      o->uid = pr.new_uid("op");
      w->openings.push_back(o);
      pr.invalidate_rooms();
      return;
    }
    FAIL() << "no wall at " << at.x << "," << at.y;
  }
};

// Two rooms: a 4 x 4 m living room with the entrance door in its west wall
// and a south window, and a 2 x 4 m room beside it behind an 800 mm door.
void two_rooms(Plan& p) {
  p.walls({{0, 0, 6000, 0}, {6000, 0, 6000, 4000}, {6000, 4000, 0, 4000}, {0, 4000, 0, 0}, {4000, 0, 4000, 4000}});
  p.opening("door", {4000, 2000}, 800);
  p.opening("door", {0, 2000}, 900);
  p.opening("window", {2000, 4000}, 1500);
}

}  // namespace

TEST(ZoneFeatures, DirNameAtTheSectorBounds) {
  const double r = 1.0;
  struct {
    double dx, dy;
    const char* want;
  } cases[] = {{1, 0, "东"}, {0, 0, "东"}, {r, r, "南"}, {r, -r, "东"}, {-r, r, "西"}, {-r, -r, "北"},
               {-1, 0, "西"}, {-1, -0.0, "西"}, {0, -1, "北"}, {0, 1, "南"}};
  for (const auto& c : cases) EXPECT_EQ(Z::_dir_name(c.dx, c.dy), c.want) << c.dx << "," << c.dy;
}

TEST(ZoneFeatures, WallOpeningsSidesAndFacts) {
  Plan p;
  two_rooms(p);
  const auto rooms = p.pr.rooms();
  ASSERT_EQ(rooms.size(), 2u);
  auto [feats, fb] = Z::_features(p.pr, rooms.vec());
  const Z::RoomFeatures& liv = *feats[0];
  const Z::RoomFeatures& side = *feats[1];
  EXPECT_NEAR(liv.area, 14.44, 1e-9);
  // The inner door joins the two rooms, each with its own copy.
  ASSERT_EQ(liv.doors.size(), 2u);
  ASSERT_EQ(side.doors.size(), 1u);
  EXPECT_FALSE(*side.doors[0].ext);
  EXPECT_TRUE(liv.links.has(side.key));
  EXPECT_TRUE(side.links.has(liv.key));
  EXPECT_EQ(liv.deg, 1);
  // The west door is the living room's only exterior door.
  ASSERT_EQ(liv.ext_doors.size(), 1u);
  EXPECT_EQ(liv.ext_doors[0].width, 900.0);
  EXPECT_FALSE(liv.ext_doors[0].ext.has_value());
  EXPECT_EQ(liv.ext_win, 1);
  EXPECT_TRUE(liv.south_win);
  EXPECT_EQ(liv.win_dirs, std::vector<std::string>{"南"});
  EXPECT_TRUE(liv.wide_open);
  EXPECT_EQ(liv.facts, (std::vector<std::string>{"净面积 14.4㎡", "有外窗（南向）", "南向采光", "与 1 个房间相邻"}));
  EXPECT_EQ(side.facts, (std::vector<std::string>{"净面积 6.8㎡", "无外窗", "与 1 个房间相邻"}));
  EXPECT_EQ(liv.n_ext_walls, 3);  // the shared wall is listed by both rooms

  // A room that takes no part counts as outside: the inner door leads out.
  auto [alone, fb1] = Z::_features(p.pr, {rooms[0]});
  EXPECT_EQ(alone[0]->ext_doors.size(), 2u);
  EXPECT_TRUE(alone[0]->links.empty());
  EXPECT_EQ(alone[0]->n_ext_walls, 4);
}

TEST(ZoneFeatures, FreeMarkersJoinTheNearRoomWithin600) {
  Plan p;
  p.walls({{0, 0, 4000, 0}, {4000, 0, 4000, 4000}, {4000, 4000, 0, 4000}, {0, 4000, 0, 0}});
  // The inner outline ends at x = 3900: 599.9 mm away joins, 600.0 does not.
  for (double x : {4499.9, 4500.0}) {
    auto fp = std::make_shared<M::FreePart>();
    fp->cx = x;
    fp->cy = 2000.0;
    fp->part = "no_such_part";
    p.pr.free_parts() = {fp};
    auto [feats, fb] = Z::_features(p.pr, p.pr.rooms().vec());
    EXPECT_EQ(feats[0]->doors.size(), x < 4500.0 ? 1u : 0u) << x;
    EXPECT_TRUE(feats[0]->ext_doors.empty());
  }
}

TEST(ZoneFeatures, NarrowWideAndSouthThresholds) {
  // A room with no walls of its own: a free window marker counts toward its
  // compass words and south light, never toward its exterior windows.
  M::Project pr("t");
  auto r = std::make_shared<M::Room>();
  r->key = "A";
  r->area = 2.4;
  r->polygon = {{0, 0}, {2400, 0}, {2400, 1000}, {0, 1000}};
  struct {
    double dy, width;
    bool south, wide;
  } cases[] = {{50, 1399.9, false, false}, {51, 1400.0, true, true}};
  for (const auto& c : cases) {
    auto fp = std::make_shared<M::FreePart>();
    fp->part = "window_open";
    fp->w = c.width;
    fp->cx = 1300.0;  // 100 mm east of the centre: the word is 东 either way
    fp->cy = 500.0 + c.dy;
    pr.free_parts() = {fp};
    auto [feats, fb] = Z::_features(pr, {r});
    const Z::RoomFeatures& f = *feats[0];
    EXPECT_EQ(f.south_win, c.south) << c.dy;
    EXPECT_EQ(f.wide_open, c.wide) << c.width;
    EXPECT_EQ(f.win_dirs, std::vector<std::string>{"东"});
    EXPECT_EQ(f.ext_win, 0);
    EXPECT_EQ(f.facts, (std::vector<std::string>{"净面积 2.4㎡", "狭长（2.4 : 1）", "无外窗"}));
  }
}

TEST(ZoneFeatures, NearRoomAnswersAsTheLinearWalk) {
  // Rooms of a grid with 700 mm gaps, some overlapping their neighbour: the
  // cell index must give the first containing room, else the first nearest
  // edge closer than 600 mm, exactly as walking every room does.
  Z::Rooms rooms;
  for (int i = 0; i < 8; ++i)
    for (int j = 0; j < 6; ++j) {
      auto r = std::make_shared<M::Room>();
      r->key = "r" + std::to_string(i) + "_" + std::to_string(j);
      const double x = i * 3700.0 - (j % 3 == 0 ? 900.0 : 0.0), y = j * 3700.0;
      r->polygon = {{x, y}, {x + 3000, y}, {x + 3000, y + 3000}, {x, y + 3000}};
      rooms.push_back(r);
    }
  auto linear = [&](const G::Point& pt) -> const M::Room* {
    for (const auto& r : rooms)
      if (G::point_in_poly(pt, r->polygon)) return r.get();
    const M::Room* best = nullptr;
    double best_d = Z::FREE_PART_NEAR;
    for (const auto& r : rooms)
      for (std::size_t k = 0; k < 4; ++k) {
        const double d = G::dist_point_seg(pt, r->polygon[k], r->polygon[(k + 1) % 4]);
        if (d < best_d) best_d = d, best = r.get();
      }
    return best;
  };
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(-1000.0, 31000.0);
  int found = 0;
  for (int n = 0; n < 4000; ++n) {
    const G::Point pt{std::round(u(rng)), std::round(u(rng))};
    const M::Room* want = linear(pt);
    found += want != nullptr;
    ASSERT_EQ(Z::_room_near(rooms, pt), want) << pt.x << "," << pt.y;
  }
  EXPECT_GT(found, 1000);
}

TEST(ZoneEntry, ScoresBandsAndTies) {
  auto one = [](Z::Feat f, Z::OpEntry d) {
    f->ext_doors.push_back(d);
    return Z::_find_entry({f})->score;
  };
  auto slide = [](Z::OpEntry d) {
    d.slide = true;
    return d;
  };
  // Stored rounded to two decimals; the room terms earn nothing here.
  struct {
    const char* name;
    Z::Feat f;
    Z::OpEntry d;
    double want;
  } cases[] = {
      {"905 door", feat("a", 10.0, 1800, 3000), door(905), 2.79},          // 1.2 + 1.5 + 0.0905
      {"2000 caps at 0.15", feat("a", 10.0, 1800, 3000), door(2000), 1.65},  // no band
      {"doorway of kind opening", feat("a", 10.0, 1800, 3000), door(905, "opening"), 1.29},
      {"sliding", feat("a", 10.0, 1800, 3000), slide(door(905)), 1.99},
      {"square room, two neighbours", feat("a", 10.0, 1900, 3800, {"x", "y"}), door(1000), 4.0},
      {"6.5 m2 loses 1.0", feat("a", 6.5, 1800, 3000), door(1000), 1.8},
  };
  for (auto& c : cases) EXPECT_EQ(one(c.f, c.d), c.want) << c.name;

  // Band bounds are inclusive: of two rooms the one whose door is on the bound wins.
  for (auto [in, out] : {std::pair{850.0, 849.9}, std::pair{1350.0, 1350.1}}) {
    auto a = feat("a", 10.0, 1800, 3000), b = feat("b", 10.0, 1800, 3000);
    a->ext_doors = {door(out)};
    b->ext_doors = {door(in)};
    EXPECT_EQ(Z::_find_entry({a, b})->key, "b") << in;
  }

  // Equal scores: the earlier room wins, then the earlier door.
  auto a = feat("a", 10.0, 1800, 3000), b = feat("b", 10.0, 1800, 3000);
  Z::OpEntry d1 = door(900), d2 = door(900);
  d1.uid = "d1";
  d2.uid = "d2";
  d1.pt = {0, 500};
  b->ext_doors = {d2};
  a->ext_doors = {d1, d2};
  const auto e = Z::_find_entry({a, b});
  EXPECT_EQ(e->key, "a");
  EXPECT_EQ(e->uid, "d1");
  EXPECT_EQ(e->dir, "西");  // (0, 500) lies in the west side of the room's box
  EXPECT_FALSE(Z::_find_entry({feat("n", 10)}).has_value());

  // The side is the wall the door stands in, however far along it: a door in
  // the south wall near the west corner is a south door.
  const struct {
    G::Point pt;
    const char* dir;
  } sides[] = {{{800, 4000}, "南"}, {{5200, 4000}, "南"}, {{800, 0}, "北"}, {{0, 3500}, "西"}, {{6000, 300}, "东"},
               {{900, 4100}, "南"}};  // on the wall's far face
  for (const auto& c : sides) {
    auto f = feat("r", 24.0, 6000, 4000);
    f->center = {3000, 2000};
    Z::OpEntry d = door(900);
    d.pt = c.pt;
    f->ext_doors = {d};
    EXPECT_EQ(Z::_find_entry({f})->dir, c.dir) << c.pt.x << "," << c.pt.y;
  }
}

TEST(ZoneEntry, BfsWalksDoorLinksElseWalls) {
  // a -door- b; b has door links, so c (only a wall neighbour of b) stays
  // unreached; d has no links and passes the walk on to e through its wall.
  auto a = feat("a", 10), b = feat("b", 10, 3000, 3000, {"c"}), c = feat("c", 10, 3000, 3000, {"b"});
  auto d = feat("d", 10), e = feat("e", 10, 3000, 3000, {"d", "zz"});
  a->links.add("b");
  b->links.add("a");
  a->links.add("d");
  d->links.add("a");
  d->adj.add("e");
  const auto fb = map_of({a, b, c, d, e});
  const auto dist = Z::_bfs(fb, "a");
  EXPECT_EQ(dist, (std::map<std::string, int>{{"a", 0}, {"b", 1}, {"d", 1}}));
  d->links = {};
  EXPECT_EQ(Z::_bfs(fb, "a").at("e"), 2);
  EXPECT_TRUE(Z::_bfs(fb, "nope").empty());
  EXPECT_EQ(Z::_bfs(fb, "c"), (std::map<std::string, int>{{"c", 0}, {"b", 1}, {"a", 2}, {"d", 3}, {"e", 4}}));
}

TEST(ZoneClassify, BedroomsNumberedAfterPresetOnes) {
  auto run = [](bool preset) {
    Z::Feats fs{feat("L", 30), feat("m", 12), feat("b1", 10), feat("b2", 9), feat("b3", 8)};
    if (preset) fs.push_back(feat("p", 7.5));
    Z::Known known;
    if (preset) known.push_back({"p", {"次卧", ""}});
    return types(Z::_classify(fs, map_of(fs), std::nullopt, false, known));
  };
  auto t = run(false);
  EXPECT_EQ(t["L"], TN("客厅", "客厅"));
  EXPECT_EQ(t["m"].first, "主卧");
  EXPECT_EQ(t["b1"], TN("次卧", "次卧"));
  EXPECT_EQ(t["b2"], TN("次卧", "次卧2"));
  EXPECT_EQ(t["b3"], TN("儿童房", "儿童房"));
  t = run(true);
  EXPECT_EQ(t["p"], TN("次卧", "次卧"));
  EXPECT_EQ(t["b1"], TN("次卧", "次卧2"));
  EXPECT_EQ(t["b2"].first, "儿童房");
}

TEST(ZoneClassify, LivingRoomTakesTheDiningTableAt20NearOr24Far) {
  struct {
    double area;
    bool near;
    const char* want;
  } cases[] = {{20.0, true, "客餐厅"}, {19.9, true, "客厅"}, {24.0, false, "客餐厅"}, {23.9, false, "客厅"}};
  for (const auto& c : cases) {
    // Kitchen K next to the living room, or across the narrow corridor H.
    auto L = feat("L", c.area, 5000, 4000, c.near ? std::vector<std::string>{"K"} : std::vector<std::string>{"H"});
    auto K = feat("K", 6.0, 2000, 3000, c.near ? std::vector<std::string>{"L"} : std::vector<std::string>{"H"});
    window(*K, 1000);
    Z::Feats fs{L, K};
    if (!c.near) fs.push_back(feat("H", 5.0, 1200, 4000, {"L", "K"}));
    const Z::AssignMap m = Z::_classify(fs, map_of(fs), std::nullopt, true);
    EXPECT_EQ(m.find("K")->type, "厨房") << c.area;
    const Z::ZoneAssignment& a = *m.find("L");
    EXPECT_EQ(a.type, c.want) << c.area;
    EXPECT_EQ(a.name, c.want) << c.area;
    if (std::string(c.want) == "客餐厅") {
      EXPECT_EQ(a.why.back(), "面积 " + Z::f1(c.area) + "㎡ 且全屋没有独立餐厅：客厅里放得下餐桌椅（客餐厅一体）" +
                                  (c.near ? "" : "；厨房在走道另一侧"));
    } else {
      EXPECT_EQ(a.why.back(), "全屋没有独立餐厅：餐桌椅落在客厅/客餐厅里");
    }
    if (!c.near) {
      EXPECT_EQ(m.find("H")->type, "过道");
    }
  }
}

TEST(ZoneClassify, EntryHallAndBalcony) {
  struct {
    double area;
    int deg;
    bool hall;
  } halls[] = {{9.0, 2, true}, {9.1, 2, false}, {5.5, 1, true}, {5.6, 1, false}};
  for (const auto& c : halls) {
    auto L = feat("L", 30, 5000, 6000, {"E", "X"});
    auto E = feat("E", c.area, 3000, 3000, c.deg == 2 ? std::vector<std::string>{"L", "X"} : std::vector<std::string>{"L"});
    Z::Feats fs{L, E, feat("X", 15, 3000, 5000, {"L", "E"})};
    const Z::EntranceRecord ent{.key = "E", .width = 900.7, .dir = "南"};
    const Z::AssignMap m = Z::_classify(fs, map_of(fs), ent, true);
    EXPECT_EQ(m.find("E")->type == "玄关", c.hall) << c.area;
    if (c.area == 9.0) {
      EXPECT_EQ(m.find("E")->why, std::vector<std::string>{"入户门（南向、宽 900mm）所在房间，面积 9.0㎡，连通 2 个房间（进门过渡）"});
    }
  }
  // With doors and windows on the plan a balcony needs an exterior window and a wide opening.
  for (bool wide : {true, false}) {
    auto L = feat("L", 30, 5000, 6000, {"B"});
    auto B = feat("B", 4.8, 1200, 4000, {"L"});
    window(*B, 1000);
    B->wide_open = wide;
    Z::Feats fs{L, B};
    const Z::AssignMap m = Z::_classify(fs, map_of(fs), std::nullopt, true);
    EXPECT_EQ(m.find("B")->type == "阳台", wide);
    if (wide) {
      EXPECT_EQ(m.find("B")->why, (std::vector<std::string>{"狭长 3.3 : 1、短边 1200mm", "大面宽门窗（阳台封窗常见）"}));
      EXPECT_EQ(m.find("L")->why[1], "直通阳台（客厅↔阳台是主动线）");
    }
  }
}

TEST(ZoneClassify, SmallRoomsStudyOrStorage) {
  auto study = feat("s", 4.0, 2000, 2000), store = feat("t", 3.9, 2000, 1950);
  window(*study, 900);
  window(*store, 900);
  Z::Feats fs{feat("L", 30), study, store, feat("d", 5.0, 2000, 2500)};
  const Z::AssignMap m = Z::_classify(fs, map_of(fs), std::nullopt, true);
  EXPECT_EQ(m.find("s")->type, "书房");
  EXPECT_EQ(m.find("s")->why, std::vector<std::string>{"面积 4.0㎡、有外窗，适合书房/多功能房"});
  EXPECT_EQ(m.find("t")->type, "储物间");
  EXPECT_EQ(m.find("t")->why, std::vector<std::string>{"面积仅 3.9㎡，做储物/设备间"});
  EXPECT_EQ(m.find("d")->why, std::vector<std::string>{"面积 5.0㎡、无外窗，做储物/家政间"});
  // One lone room: the living room, with one reason.
  Z::Feats one{feat("x", 12.25)};
  const auto lone = Z::_classify(one, map_of(one), std::nullopt, false);
  EXPECT_EQ(lone.find("x")->why, std::vector<std::string>{"全屋面积最大（12.2㎡）"});  // half to even
}

TEST(ZoneScores, KitchenAndBathroomTables) {
  Z::AssignMap used;
  auto big = feat("big", 15.0);
  auto inner = feat("in", 4.0, 2000, 2000, {"big"});
  const Z::FeatMap fb = map_of({big, inner});
  const std::optional<Z::EntranceRecord> none;
  const Z::Scores sc{fb, used, none};
  EXPECT_NEAR(sc.k_score(*inner), 1.8, 1e-12);
  window(*inner, 1500);
  EXPECT_NEAR(sc.k_score(*inner), 4.2, 1e-12);

  auto bath = feat("b", 5.0, 2000, 2500, {"x", "y", "z"});
  bath->door_max = 700;
  EXPECT_NEAR(sc.b_score(*bath), 2.0, 1e-12);  // 2.0 + 1.5 + 1.0 - 2.5
  struct {
    double win;
    double want;
  } wins[] = {{900.0, 1.2}, {1200.0, -1.5}, {1000.0, 0.0}};
  for (const auto& c : wins) {
    auto f = feat("w", 7.0);
    window(*f, c.win);
    EXPECT_NEAR(sc.b_score(*f), c.want, 1e-12) << c.win;
  }
  // Reasons of a windowless room with a 750 mm door beside a corridor.
  Z::AssignMap with_hall;
  with_hall.put("h", Z::ZoneAssignment{"过道", "过道", {}, {}});
  auto w = feat("w", 4.25, 2000, 2125, {"h"});
  w->door_max = 750;
  const Z::Scores sc2{fb, with_hall, none};
  EXPECT_EQ(sc2._why_bath(*w), (std::vector<std::string>{"面积 4.2㎡ 且方正（1.1 : 1）", "无外窗（暗卫，靠排风）",
                                                          "门宽 750mm（卫生间窄门）", "靠近走道（公共卫生间）"}));
}

TEST(ZoneReport, RowsPadByCharactersAndListFiveReasons) {
  Value res = Value::object();
  res["notes"] = Value::array({"套内：2 个房间"});
  res["rooms"] = Value::array({Value{{"key", "k1"}, {"name", "旧名"}, {"area", 20.25}},
                               Value{{"key", "k2"}, {"name", ""}, {"area", 6.0}},
                               Value{{"key", "k3"}, {"name", " 厨房 "}, {"area", 6.0}}});
  Value why = Value::array({"1", "2", "3", "4", "5", "6", "7"});
  res["assign"] = Value{{"k1", Value{{"type", "次卧"}, {"name", "次卧2"}, {"why", why}}},
                        {"k3", Value{{"type", "厨房"}, {"name", "厨房"}, {"why", Value::array()}}}};
  const auto ls = lines(Z::report(res));
  const std::vector<std::string> want = {
      "户型功能区分析（按整张图纸）", "──────────────────────────────────", "· 套内：2 个房间", "", "房间划分",
      "1. 次卧（次卧2）（现名 旧名）   20.2㎡",  // longer than 8 characters: no padding
      "     依据：1", "     依据：2", "     依据：3", "     依据：4", "     依据：5",
      "2. —" + std::string(7, ' ') + "    6.0㎡",  // no assignment; equal areas keep their order
      "3. 厨房" + std::string(6, ' ') + "    6.0㎡"};
  EXPECT_EQ(ls, want);
  EXPECT_EQ(lines(Z::report(Value::object())).back(), "房间划分");
}

TEST(ZoneNotes, EntranceWalkAndHints) {
  auto a = feat("a", 8.0), b = feat("b", 12.0), c = feat("c", 10.0), d = feat("d", 9.0);
  a->dist_entry = 0;
  b->dist_entry = 3;
  c->dist_entry = 3;
  b->south_win = true;
  b->ext_win = 1;
  Z::AssignMap m;
  m.put("b", Z::ZoneAssignment{"客厅", "客厅", {}, {}});
  Z::EntranceRecord e{.key = "a", .wall = "w", .width = 899.9, .dir = "西"};
  const auto notes = Z::_notes({a, b, c, d}, e, m, true);
  EXPECT_EQ(notes, (std::vector<std::string>{"套内：4 个房间，合计 39.0㎡；外轮廓约 3.0 × 3.0 m",
                                             "入户：位于「？」西侧（门宽 899mm）", "采光：南向 1 间（客厅）",
                                             "无外窗：a、c、d（采光/通风要靠内窗与机械）", "动线：从入户走门最远 3 步到 客厅、c",
                                             "朝向按「图纸上方为北」判断（画布 y 向下 = 南）。"}));
  const auto bare = Z::_notes({a}, std::nullopt, {}, false);
  EXPECT_EQ(bare.back(), "提示：图上还没有门/窗，功能区按面积与相邻关系推断 —— 在墙上放上入户门与门窗后重新分析会更准。");
  EXPECT_EQ(Z::_notes({}, e, m, true),
            std::vector<std::string>{"没有识别到闭合的房间：先把墙画/识别出来（墙要围成闭合环）。"});
}

TEST(ZoneAnalyze, RebuildNamesRoomsAndApplyWritesOnce) {
  Plan p;
  two_rooms(p);
  auto rooms = p.pr.rooms();
  ASSERT_EQ(rooms.size(), 2u);
  // Rooms without a stored name are named by function on every rebuild.
  EXPECT_EQ(rooms[0]->name, "客厅");
  EXPECT_EQ(rooms[1]->name, "卫生间");
  EXPECT_EQ(rooms[1]->room_type, "卫生间");

  const Value res = Z::analyze(p.pr, false);
  EXPECT_EQ(res.at("entry").at("key"), rooms[0]->key);
  EXPECT_EQ(res.at("entry").at("dir"), "西");
  EXPECT_TRUE(res.at("has_open").get<bool>());
  EXPECT_EQ(res.at("rooms")[0].at("dist_entry"), 0);
  EXPECT_EQ(res.at("rooms")[1].at("dist_entry"), 1);
  std::vector<std::string> keys;
  for (auto it = res.begin(); it != res.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"rooms", "by_key", "entry", "assign", "has_open", "notes"}));

  EXPECT_EQ(Z::apply(p.pr, res), 2);
  EXPECT_EQ(p.pr.room_data()[rooms[0]->key].at("name"), "客厅");
  EXPECT_EQ(p.pr.room_data()[rooms[1]->key].at("type"), "卫生间");
  // Rooms gone since the analysis are skipped; an empty name writes the function.
  Value stale = Value::object();
  stale["assign"] = Value{{"gone", Value{{"type", "书房"}, {"name", "x"}}},
                          {rooms[1]->key, Value{{"type", "厨房"}, {"name", ""}}}};
  EXPECT_EQ(Z::apply(p.pr, stale), 1);
  EXPECT_EQ(p.pr.room_data()[rooms[1]->key].at("name"), "厨房");
  EXPECT_EQ(p.pr.rooms()[1]->name, "厨房");

  // A stored function is kept when known functions are respected, ignored otherwise.
  M::RoomProps props;
  props.type = Value("书房");
  p.pr.set_room_prop(*p.pr.rooms()[1], props);
  EXPECT_EQ(Z::analyze(p.pr).at("assign").at(rooms[1]->key).at("type"), "书房");
  EXPECT_EQ(Z::analyze(p.pr, false).at("assign").at(rooms[1]->key).at("type"), "卫生间");

  // Yard rooms and rooms under 1.5 m2 take no part.
  auto r = std::make_shared<M::Room>(*rooms[0]);
  r->room_type = "院内";
  auto tiny = std::make_shared<M::Room>(*rooms[1]);
  tiny->key = "tiny";
  tiny->area = 1.49;
  auto edge = std::make_shared<M::Room>(*rooms[1]);
  edge->key = "edge";
  edge->area = 1.5;
  const Value part = Z::analyze(p.pr, {r, tiny, edge});
  ASSERT_EQ(part.at("rooms").size(), 1u);
  EXPECT_EQ(part.at("rooms")[0].at("key"), "edge");
}

TEST(ZoneAnalyze, EmptyStorey) {
  M::Project pr("x");
  const Value res = Z::analyze(pr);
  EXPECT_TRUE(res.at("rooms").empty());
  EXPECT_TRUE(res.at("entry").is_null());
  EXPECT_FALSE(res.at("has_open").get<bool>());
  EXPECT_EQ(res.at("notes"), Value::array({"没有识别到闭合的房间：先把墙画/识别出来（墙要围成闭合环）。"}));
  EXPECT_EQ(Z::apply(pr, Value()), 0);
}

namespace {

// A two-bedroom flat of 9.0 × 7.0 m on the walls' centre lines: kitchen and
// bathroom side by side in the north-west, the living room below them with
// the entrance in the south wall near the west corner, two bedrooms east.
void two_bed_flat(M::Project& p) {
  p.walls() = {cwall(0, 0, 9000, 0, "T"),       cwall(9000, 0, 9000, 7000, "R"), cwall(9000, 7000, 0, 7000, "B"),
               cwall(0, 7000, 0, 0, "L"),       cwall(0, 3000, 5000, 3000, "h1"), cwall(2500, 0, 2500, 3000, "v1"),
               cwall(5000, 0, 5000, 7000, "v2"), cwall(5000, 3500, 9000, 3500, "h2")};
  // The entrance: 900 wide, centred 900 from the west corner; B runs east to west.
  auto door = std::make_shared<M::Opening>();
  door->uid = "entry";
  door->kind = "door";
  door->width = 900;
  door->s = 9000 - 900 - 450;
  p.walls()[2]->openings = {door};
  p.invalidate_rooms();
}

void place(M::Project& p, const std::string& key, double x, double y) {
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = key;
  f->cx = x;
  f->cy = y;
  f->uid = key + std::to_string(int(x));
  p.furnitures().push_back(f);
}

// The analysis's use of the room holding (x, y).
std::string use_at(M::Project& p, const Value& res, double x, double y) {
  for (const auto& r : p.rooms())
    if (G::point_in_poly({x, y}, r->polygon)) return res.at("assign").at(r->key).at("type").get<std::string>();
  return "?";
}

}  // namespace

// Fixtures say what a room is for before its size and windows do: a toilet and
// a shower make a bathroom, a counter a kitchen, a bed a bedroom.
TEST(ZoneFixtures, AFurnishedFlatIsNamedByWhatItHolds) {
  orvu::data::reset_model_registry();
  const struct {
    const char* key;
    const char* cat;
    const char* plan;
  } models[] = {{"lib_t_toilet", "卫浴", "toilet"},       {"lib_t_shower", "卫浴", "shower_corner"},
                {"lib_t_counter", "厨房", ""},           {"lib_t_bed", "床", "bed_double"},
                {"lib_t_sofa", "沙发", ""}};
  for (const auto& m : models)
    orvu::data::_store_model(m.key, Value{{"name", m.key}, {"cat", m.cat}, {"w", 800}, {"d", 800}, {"h", 800},
                                          {"kind", "model"}, {"plan", m.plan}});
  EXPECT_EQ(Z::_fixture_use("lib_t_toilet"), "卫生间");
  EXPECT_EQ(Z::_fixture_use("lib_t_counter"), "厨房");
  EXPECT_EQ(Z::_fixture_use("lib_t_bed"), "卧室");
  EXPECT_EQ(Z::_fixture_use("lib_t_sofa"), "");

  M::Project p("flat");
  two_bed_flat(p);
  ASSERT_EQ(p.rooms().size(), 5u);
  place(p, "lib_t_toilet", 3200, 800);
  place(p, "lib_t_shower", 4300, 2300);
  place(p, "lib_t_counter", 1200, 500);
  place(p, "lib_t_bed", 7000, 1700);
  place(p, "lib_t_bed", 7000, 5200);
  place(p, "lib_t_sofa", 2500, 5000);
  p.invalidate_rooms();
  const Value res = Z::analyze(p, Z::user_rooms(p), true);
  EXPECT_EQ(use_at(p, res, 3700, 1500), "卫生间");
  EXPECT_EQ(use_at(p, res, 1200, 1500), "厨房");
  EXPECT_EQ(use_at(p, res, 2500, 5000), "客厅");
  const std::string b1 = use_at(p, res, 7000, 1700), b2 = use_at(p, res, 7000, 5200);
  EXPECT_TRUE((b1 == "主卧" && b2 == "次卧") || (b1 == "次卧" && b2 == "主卧")) << b1 << " " << b2;

  // The report measures the flat on the centre lines and puts the entrance in the wall it stands in.
  const std::string text = Z::report(res);
  EXPECT_NE(text.find("外轮廓约 9.0 × 7.0 m"), std::string::npos) << text;
  EXPECT_NE(text.find("入户：位于「客厅」南侧"), std::string::npos) << text;

  // Applying never changes a name or use the user set; the rest is written
  // and marked as the analysis's, which a later apply may change again.
  M::Room* bath = nullptr;
  for (const auto& r : p.rooms())
    if (G::point_in_poly({3700, 1500}, r->polygon)) bath = r.get();
  ASSERT_NE(bath, nullptr);
  const std::string bath_key = bath->key;
  p.set_room_prop(*bath, M::RoomProps{.name = Value("主卫")});
  EXPECT_EQ(Z::apply(p, Z::analyze(p, Z::user_rooms(p), true)), 4);
  EXPECT_EQ(p.room_data()[bath_key].at("name"), "主卫");
  EXPECT_FALSE(p.room_data()[bath_key].contains("zone_auto"));
  std::vector<std::string> names;
  for (const auto& r : p.rooms()) names.push_back(r->name);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"主卧", "主卫", "厨房", "客厅", "次卧"}));
  orvu::data::reset_model_registry();
}

// Room names never repeat on a storey: a name the user set stands, and the
// analysis gives the others distinct ones.
TEST(ZoneFixtures, NamingRoomsOneByOneNeverRepeatsAName) {
  M::Project p("flat");
  two_bed_flat(p);
  auto names = [&] {
    std::vector<std::string> out;
    for (const auto& r : p.rooms()) out.push_back(r->name);
    return out;
  };
  // Name each room in turn as the user would, each time with a name the room
  // does not show yet; no name appears twice at any step.
  const char* chosen[] = {"客厅", "主卧", "餐厅", "次卧"};
  for (const char* nm : chosen) {
    M::Room* target = nullptr;
    for (const auto& r : p.rooms())
      if (!Z::user_named(orvu::get(p.room_data(), r->key))) {
        target = r.get();
        break;
      }
    ASSERT_NE(target, nullptr);
    p.set_room_prop(*target, M::RoomProps{.name = Value(nm), .type = Value(std::string(nm))});
    auto now = names();
    std::sort(now.begin(), now.end());
    EXPECT_EQ(std::adjacent_find(now.begin(), now.end()), now.end()) << "after " << nm;
    // Every name the user set so far still stands.
    for (const char* done : chosen) {
      if (std::string(done) == nm) break;
      EXPECT_NE(std::find(now.begin(), now.end(), done), now.end()) << done << " after " << nm;
    }
  }
}
