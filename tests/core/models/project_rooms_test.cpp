#include "models/project.h"

#include "base/errors.h"
#include "conn/tnodes.h"
#include "geom/polygon.h"
#include "geom/room_guess.h"
#include "models/room.h"

#include "../rooms/random_plans.h"
#include "../rooms/room_walls.h"
#include "base/json_text.h"
#include "base/parallel.h"
#include "models/exact.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>
#include <functional>
#include <cstdio>
#include <numbers>
#include <set>

namespace M = orvu::models;
using orvu::Value;
using orvu::testing::cwall;
using orvu::testing::rect_walls;
using orvu::testing::ring_beam;
using RoomList = std::vector<std::shared_ptr<M::Room>>;

namespace {

void add(M::Project& p, const std::vector<std::shared_ptr<M::Wall>>& ws) {
  for (const auto& w : ws) p.walls().push_back(w);
}

// A project whose current storey holds one 4000 x 3000 room (walls 200 thick).
M::Project one_room() {
  M::Project p;
  add(p, rect_walls(0, 0, 4000, 3000, "w"));
  return p;
}

const std::string KEY = "wB,wL,wR,wT";

std::shared_ptr<M::Room> room_by_key(M::Project& p, const std::string& key) {
  for (const auto& r : p.rooms())
    if (r->key == key) return r;
  return nullptr;
}

M::Project storeys(int n) {
  M::Project p;
  p._floors.clear();
  for (int i = 0; i < n; ++i) p._floors.push_back(std::make_shared<M::Floor>());
  p._reseq_floors();
  return p;
}

}  // namespace

TEST(RoomCache, RebuildsOnlyWhenDirtyOrForced) {
  auto p = one_room();
  EXPECT_TRUE(p._rooms_dirty());
  auto& first = p.rooms();
  ASSERT_EQ(first.size(), 1u);
  auto r0 = first[0];
  EXPECT_FALSE(p._rooms_dirty());
  EXPECT_EQ(&p.rooms().vec(), &first.vec());  // the same list
  EXPECT_EQ(p.rooms()[0], r0);  // same records: no rebuild
  EXPECT_NE(p.rooms(true)[0], r0);

  RoomList held = p.rooms();
  p.invalidate_rooms();
  EXPECT_TRUE(p._rooms_dirty());
  EXPECT_TRUE(p._rooms().empty());
  EXPECT_EQ(held.size(), 1u);  // a holder's copy stays as it was
}

TEST(RoomCache, RoomsForClampsAndRestores) {
  auto p = storeys(3);
  add(p, {});
  p.cur = 2;
  add(p, rect_walls(0, 0, 4000, 3000, "w"));
  p.cur = 1;
  EXPECT_EQ(p.rooms_for(Value(5)).size(), 1u);  // the third storey
  EXPECT_EQ(p.cur, 1);
  EXPECT_EQ(p.rooms_for(Value(-2)).size(), 0u);
  EXPECT_EQ(p.rooms_for(Value("2")).size(), 1u);
  EXPECT_THROW(p.rooms_for(Value("x")), orvu::ValueError);
  EXPECT_EQ(p.cur, 1);

  // A clean cache is copied as it is, even when the walls changed since.
  p.cur = 2;
  p.walls().pop_back();
  p.cur = 1;
  EXPECT_EQ(p.rooms_for(Value(2)).size(), 1u);
  EXPECT_EQ(p.rooms_for(Value(2), true).size(), 0u);
}

TEST(RoomCache, RoomTopAndWalledEdges) {
  M::Project p;
  auto a = cwall(0, 0, 1000, 0, "a");
  a->height = 2800.0;
  auto b = cwall(0, 0, 1000, 0, "b");
  auto ramp = cwall(0, 0, 1000, 0, "r");
  ramp->height = 2600.0;
  ramp->h2 = 3200.0;
  auto flat0 = cwall(0, 0, 1000, 0, "z");
  flat0->height = 0.0;
  add(p, {a, b, ramp, flat0});
  EXPECT_EQ(p.room_top(""), 3000.0);
  EXPECT_EQ(p.room_top("nope"), 3000.0);
  EXPECT_EQ(p.room_top("a,b"), 2800.0);
  EXPECT_EQ(p.room_top("r,b"), 2600.0);
  EXPECT_EQ(p.room_top("z"), 3000.0);

  a->fence = "fence_brick";
  b->fence = "fence_wood";
  EXPECT_FALSE(p._all_edges_walled({}));
  EXPECT_FALSE(p._all_edges_walled({"", ""}));
  EXPECT_TRUE(p._all_edges_walled({"a", "b"}));
  EXPECT_FALSE(p._all_edges_walled({"a", "r"}));
  EXPECT_FALSE(p._all_edges_walled({"a", "gone"}));
}

TEST(RoomFootprint, KeyFromCentroidAndArea) {
  // A 100 x 100 square centred on (5125, 3388).
  orvu::geom::Ring sq{{5075, 3338}, {5175, 3338}, {5175, 3438}, {5075, 3438}};
  EXPECT_EQ(M::Project::room_fp(sq, 12.125), "512_339_1212");
  for (auto& pt : sq) pt.x += 10;
  EXPECT_EQ(M::Project::room_fp(sq, 12.125), "514_339_1212");
  EXPECT_EQ(M::Project::room_fp(sq), "514_339_1");  // area from the points: 0.01 m²
  EXPECT_EQ(M::Project::room_fp(orvu::geom::Ring{}), "");
  EXPECT_EQ(M::Project::room_fp(std::nullopt, std::nullopt, sq), "514_339_1");
  EXPECT_EQ(M::Project::room_fp(sq, std::nan("")), "");

  Value d = Value::object();
  M::Project::_remember_room_fp(d);
  EXPECT_FALSE(d.contains("fp"));
  d["fp"] = "1_2_3";
  M::Room r;
  r.interior = sq;
  M::Project::_remember_room_fp(d, &r);
  EXPECT_EQ(d["fp"], "1_2_3");  // never replaced
}

TEST(RoomRebuild, OneRoomWithDerivedValues) {
  auto p = one_room();
  auto& rs = p.rooms();
  ASSERT_EQ(rs.size(), 1u);
  const auto& r = *rs[0];
  EXPECT_EQ(r.key, KEY);
  EXPECT_EQ(r.uid, "room0");
  EXPECT_NEAR(r.area, 3.8 * 2.8, 1e-9);
  EXPECT_EQ(r.mat, "wood_light");
  // Named by the room function analysis: a lone room is the living room.
  EXPECT_EQ(r.name, "客厅");
  EXPECT_EQ(r.room_type, r.name);
  EXPECT_EQ(r.ceil_top, 3000.0);
  EXPECT_EQ(r.ceil_h, 3000.0);
  EXPECT_EQ(r.slab_h, 120.0);
  EXPECT_EQ(r.wf_h, 2600.0);
  EXPECT_EQ(r.outer.size(), 4u);
  const Value& e = p.room_data()[KEY];
  EXPECT_EQ(e["mat"], "wood_light");
  EXPECT_EQ(e["mat_auto"], true);
  EXPECT_EQ(e["fp"], M::Project::room_fp(r.interior, r.area, r.polygon));
  EXPECT_FALSE(e.contains("name"));  // names are never written back
}

TEST(RoomRebuild, RoomWithoutNamedEdgesIsAnOrphan) {
  M::Project p;
  add(p, rect_walls(0, 0, 4000, 3000, "w"));
  for (auto& w : p.walls()) w->uid.clear();
  ASSERT_EQ(p.rooms().size(), 1u);
  EXPECT_EQ(p.rooms()[0]->key, "orphan0");
}

TEST(RoomRebuild, AreaThresholdAndFaceIndex) {
  auto with = [](double h) {
    M::Project p;
    add(p, rect_walls(0, 0, 1000, h, "s", 0.0));
    add(p, rect_walls(5000, 0, 9000, 3000, "b", 0.0));
    return p;
  };
  auto p = with(690.0);
  ASSERT_EQ(p.rooms().size(), 1u);
  EXPECT_EQ(p.rooms()[0]->uid, "room1");  // the skipped face keeps its index
  auto q = with(700.0);
  EXPECT_EQ(q.rooms().size(), 2u);
}

TEST(RoomRebuild, StoredChoicesAndDefaults) {
  struct Case {
    Value entry;
    std::string mat;
    std::string name, type;
    Value stored_mat, stored_auto;  // null: not written
  };
  const std::vector<Case> cases = {
      {{{"name", "书房"}}, "wood_light", "书房", "", "wood_light", true},
      {{{"mat", "tile_gray"}}, "tile_gray", "", "", "tile_gray", nullptr},
      {{{"mat_auto", false}}, "", "", "", nullptr, false},
      {{{"type", "地基"}}, "concrete", "地基", "地基", nullptr, nullptr},
      {{{"name", "  主卧 "}, {"type", "次卧"}}, "wood_light", "主卧", "次卧", "wood_light", true},
      {{{"type", "厨房"}}, "wood_light", "厨房", "厨房", "wood_light", true},
  };
  for (const auto& c : cases) {
    auto p = one_room();
    p.room_data()[KEY] = c.entry;
    const auto& r = *p.rooms()[0];
    SCOPED_TRACE(c.entry.dump());
    EXPECT_EQ(r.mat, c.mat);
    if (!c.name.empty()) {
      EXPECT_EQ(r.name, c.name);
    }
    if (!c.type.empty()) {
      EXPECT_EQ(r.room_type, c.type);
    }
    const Value& e = p.room_data()[KEY];
    EXPECT_EQ(e.value("mat", Value()), c.stored_mat);
    EXPECT_EQ(e.value("mat_auto", Value()), c.stored_auto);
  }
  auto p = one_room();
  p.room_data()[KEY] = {{"type", "地基"}};
  EXPECT_EQ(p.rooms()[0]->solid_h, 100.0);
  p.room_data()[KEY] = {{"base_h", 2500}, {"slab_h", 95}, {"wf_on", 1}, {"wf_h", -5},
                        {"wf_pitch", "400"}, {"wf_opt", {{"a", 1}, {"b", "x"}}}, {"ceil", "ceil_flat"}};
  const auto& r = *p.rooms(true)[0];
  EXPECT_EQ(r.base_h, 2000.0);
  EXPECT_EQ(r.slab_h, 100.0);
  EXPECT_TRUE(r.wf_on);
  EXPECT_EQ(r.wf_h, 0.0);
  EXPECT_EQ(r.wf_pitch, 400.0);
  EXPECT_EQ(r.wf_opt, (Value{{"a", 1.0}}));
  EXPECT_EQ(r.ceil, "ceil_flat");
  EXPECT_EQ(r.ceil_h, 3000.0 - 120.0);
}

TEST(RoomRebuild, CeilingHeightNeverNegative) {
  M::Project p;
  add(p, rect_walls(0, 0, 4000, 3000, "w"));
  for (auto& w : p.walls()) w->height = 100.0;
  p.ceil = "ceil_flat2";  // drops 260 mm
  auto& r = *p.rooms()[0];
  EXPECT_EQ(r.ceil_top, 100.0);
  EXPECT_EQ(r.ceil_h, 0.0);
}

TEST(RoomRebuild, YardsByFenceWalls) {
  auto p = one_room();
  for (auto& w : p.walls()) w->fence = "fence_brick";
  auto r = p.rooms()[0];
  EXPECT_TRUE(r->walled);
  EXPECT_EQ(r->mat, "yard_paving");
  EXPECT_EQ(r->name, "院内");
  EXPECT_EQ(r->room_type, "院内");
  EXPECT_FALSE(p.room_data()[KEY].contains("mat"));
  p.room_data()[KEY]["name"] = "花园";
  r = p.rooms(true)[0];
  EXPECT_EQ(r->name, "花园");
  EXPECT_EQ(r->room_type, "院内");
}

TEST(RoomRebuild, OrderLeftToRightThenTop) {
  M::Project p;
  add(p, rect_walls(0, 4000, 3000, 7000, "low"));
  add(p, rect_walls(5000, 0, 8000, 3000, "right"));
  add(p, rect_walls(0, 0, 3000, 3000, "top"));
  auto& rs = p.rooms();
  ASSERT_EQ(rs.size(), 3u);
  EXPECT_EQ(rs[0]->key.substr(0, 4), "topB");
  EXPECT_EQ(rs[1]->key.substr(0, 4), "lowB");
  EXPECT_EQ(rs[2]->key.substr(0, 6), "rightB");
}

TEST(RoomRebuild, InnerRoomsAreNoFloorOfTheOuterRoom) {
  M::Project p;
  add(p, rect_walls(0, 0, 8000, 6000, "o"));
  add(p, rect_walls(3000, 2000, 5000, 4000, "i"));
  auto& rs = p.rooms();
  ASSERT_EQ(rs.size(), 2u);
  const auto& outer = *rs[0];
  EXPECT_EQ(outer.key, "oB,oL,oR,oT");
  EXPECT_NEAR(outer.area, 7.8 * 5.8 - 2.2 * 2.2, 1e-9);
  EXPECT_EQ(outer.interior.size(), 4u);  // the outline stays one ring
  EXPECT_NEAR(rs[1]->area, 1.8 * 1.8, 1e-9);
}

TEST(RoomRebuild, EntryFollowsItsRoomByFootprint) {
  auto p = one_room();
  p.rooms();
  p.room_data()[KEY]["name"] = "主卧";
  // The bottom wall is cut in two (a wall was drawn against it from outside).
  auto b = p.walls()[2];
  auto piece = cwall(2000, 3000, 0, 3000, "w9");
  auto first = cwall(4000, 3000, 2000, 3000, "wB");
  p.walls()[2] = first;
  p.walls().insert(p.walls().begin() + 3, piece);
  p.invalidate_rooms();
  auto r = p.rooms()[0];
  EXPECT_EQ(r->key, "w9,wB,wL,wR,wT");
  EXPECT_EQ(r->name, "主卧");
  EXPECT_FALSE(p.room_data().contains(KEY));
  EXPECT_EQ(p.room_data()[r->key]["name"], "主卧");
}

TEST(RoomRebuild, RememberedFootprintFollowsTheRoom) {
  // The room grows from 4 m to 5 m wide while its key holds (same walls), then
  // its bottom wall is cut: the entry is found by the footprint it has now.
  auto p = one_room();
  p.set_room_prop(*p.rooms()[0], {.name = Value("主卧")});
  p.walls().clear();
  add(p, rect_walls(0, 0, 5000, 3000, "w"));
  p.invalidate_rooms();
  const auto r = p.rooms()[0];
  EXPECT_EQ(r->key, KEY);
  EXPECT_EQ(p.room_data()[KEY]["fp"], M::Project::room_fp(r->interior, r->area, r->polygon));
  p.walls()[2] = cwall(5000, 3000, 2000, 3000, "wB");
  p.walls().insert(p.walls().begin() + 3, cwall(2000, 3000, 0, 3000, "w9"));
  p.invalidate_rooms();
  EXPECT_EQ(p.rooms()[0]->key, "w9,wB,wL,wR,wT");
  EXPECT_EQ(p.rooms()[0]->name, "主卧");
}

TEST(RoomRebuild, FootprintNeverTakesALiveRoomsOwnEntry) {
  // Room A's entry records, from an earlier shape, the footprint that room B
  // has now. B must not take it, before or after A is met.
  for (bool a_first : {true, false}) {
    M::Project p;
    auto a = rect_walls(0, 0, 3000, 3000, "a");
    auto b = rect_walls(5000, 0, 9000, 3000, "b");
    add(p, a_first ? a : b);
    add(p, a_first ? b : a);
    auto rs = p.rooms();
    ASSERT_EQ(rs.size(), 2u);
    const std::string fp_b = p.room_data()["bB,bL,bR,bT"]["fp"];
    p.room_data() = Value::object();
    p.room_data()["aB,aL,aR,aT"] = {{"name", "主卧"}, {"fp", fp_b}};
    p.invalidate_rooms();
    EXPECT_EQ(room_by_key(p, "aB,aL,aR,aT")->name, "主卧");
    EXPECT_NE(room_by_key(p, "bB,bL,bR,bT")->name, "主卧");
    EXPECT_EQ(p.room_data()["aB,aL,aR,aT"]["name"], "主卧");

    // The clean-up keeps it with its own room as well.
    p.room_data().erase("bB,bL,bR,bT");
    EXPECT_EQ(p._normalize_floor_room_data(p.floor(), p._rooms()), 0);
    EXPECT_EQ(p.room_data()["aB,aL,aR,aT"]["name"], "主卧");
    EXPECT_EQ(p.room_data()["bB,bL,bR,bT"], Value::object());
  }
}

TEST(RoomRebuild, FirstOfTwoEqualFootprintsWins) {
  auto p = one_room();
  auto r = p.rooms()[0];
  const std::string fp = p.room_data()[KEY]["fp"];
  p.room_data() = {{"old1", {{"name", "甲"}, {"fp", fp}}}, {"old2", {{"name", "乙"}, {"fp", fp}}}};
  p.invalidate_rooms();
  EXPECT_EQ(p.rooms()[0]->name, "甲");
  EXPECT_FALSE(p.room_data().contains("old1"));
  EXPECT_TRUE(p.room_data().contains("old2"));  // untouched until the clean-up
  // An own entry, even an empty one, is preferred only when it holds something.
  p.room_data() = {{KEY, Value::object()}, {"old", {{"name", "丙"}, {"fp", fp}}}};
  p.invalidate_rooms();
  EXPECT_EQ(p.rooms()[0]->name, "丙");
  p.room_data() = {{KEY, {{"name", "丁"}}}, {"old", {{"name", "丙"}, {"fp", fp}}}};
  p.invalidate_rooms();
  EXPECT_EQ(p.rooms()[0]->name, "丁");
}

TEST(RoomRebuild, NearestRememberedFootprint) {
  // The room (centroid (2000, 1500), 10.64 m²) has lost its key; entries
  // remember footprints near it, each moved by dx mm and grown by a share.
  auto fp = [](double dx, double grown) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d_150_%d", static_cast<int>(std::lround((2000 + dx) / 10)),
                  static_cast<int>(std::lround(1064 / (1 + grown))));
    return std::string(buf);
  };
  const double shift = M::FP_NEAR_SHIFT_MM, share = M::FP_NEAR_AREA_SHARE;
  struct Case {
    const char* what;
    Value room_data;
    std::string name;  // empty: no entry taken
  };
  const std::vector<Case> cases = {
      {"moved to the limit", {{"old", {{"name", "甲"}, {"fp", fp(shift, 0)}}}}, "甲"},
      {"moved too far", {{"old", {{"name", "甲"}, {"fp", fp(shift + 10, 0)}}}}, ""},
      {"grown within the share", {{"old", {{"name", "甲"}, {"fp", fp(0, share - 0.01)}}}}, "甲"},
      {"shrunk within the share", {{"old", {{"name", "甲"}, {"fp", fp(0, -share + 0.01)}}}}, "甲"},
      {"grown too much", {{"old", {{"name", "甲"}, {"fp", fp(0, share + 0.01)}}}}, ""},
      {"halved", {{"old", {{"name", "甲"}, {"fp", fp(0, 1.0)}}}}, ""},
      {"the nearest of two", {{"a", {{"name", "甲"}, {"fp", fp(200, 0)}}}, {"b", {{"name", "乙"}, {"fp", fp(-50, 0.02)}}}}, "乙"},
      {"an exact footprint first",
       {{"near", {{"name", "甲"}, {"fp", fp(10, 0)}}}, {"exact", {{"name", "乙"}, {"fp", "200_150_1064"}}}},
       "乙"},
      {"a footprint that is no key", {{"old", {{"name", "甲"}, {"fp", "2OO_150_1064"}}}}, ""},
      {"the room's own entry first", {{KEY, {{"name", "乙"}}}, {"old", {{"name", "甲"}, {"fp", fp(10, 0)}}}}, "乙"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = one_room();
    p.room_data() = c.room_data;
    const auto r = p.rooms()[0];
    if (c.name.empty()) {
      EXPECT_EQ(p.room_data().size(), c.room_data.size() + 1);  // nothing moved
      EXPECT_NE(r->name, "甲");
    } else {
      EXPECT_EQ(r->name, c.name);
      EXPECT_EQ(p.room_data()[KEY]["name"], c.name);
    }
  }

  // The clean-up hands an entry to one room only: the second of two rooms
  // with one footprint gets an empty entry.
  auto p = one_room();
  auto r = p.rooms()[0];
  auto twin = std::make_shared<M::Room>(*r);
  twin->key = "twin";
  p.room_data() = {{"old", {{"name", "甲"}, {"fp", fp(30, 0)}}}};
  EXPECT_EQ(p._normalize_floor_room_data(p.floor(), {r, twin}), 0);
  EXPECT_EQ(p.room_data(), (Value{{KEY, {{"name", "甲"}, {"fp", fp(30, 0)}}}, {"twin", Value::object()}}));
}

TEST(RoomSettings, SetRoomProp) {
  auto p = one_room();
  auto r = p.rooms()[0];
  p.set_room_prop(*r, {.name = Value("主卧")});
  EXPECT_EQ(p.room_data()[KEY]["name"], "主卧");
  EXPECT_TRUE(p.room_data()[KEY].contains("fp"));
  EXPECT_NE(p.rooms()[0], r);  // rebuilt at once
  EXPECT_EQ(p.rooms()[0]->name, "主卧");

  struct Case {
    M::RoomProps props;
    const char* key;
    Value stored;
  };
  const std::vector<Case> cases = {
      {{.base_h = Value(2500)}, "base_h", 2000.0},
      {{.base_h = Value(-10)}, "base_h", 0.0},
      {{.base_h = Value("abc")}, "base_h", 0.0},
      {{.slab_h = Value(95)}, "slab_h", 100.0},
      {{.slab_h = Value(0)}, "slab_h", 120.0},
      {{.slab_h = Value(500)}, "slab_h", 300.0},
      {{.wf_h = Value(-50)}, "wf_h", 0.0},
      {{.wf_pitch = Value(412.36)}, "wf_pitch", 412.4},
      {{.solid_h = Value(33.35)}, "solid_h", 33.4},
      {{.wf_on = Value(1)}, "wf_on", true},
      {{.wf_kind = Value("log")}, "wf_kind", "log"},
      {{.type = Value("书房")}, "type", "书房"},
  };
  for (const auto& c : cases) {
    auto room = p.rooms()[0];
    p.set_room_prop(*room, c.props);
    EXPECT_EQ(p.room_data()[KEY][c.key], c.stored) << c.key;
  }
  auto room = p.rooms()[0];
  p.set_room_prop(*room, {.wf_pitch = Value(412.36)});
  EXPECT_EQ(room->wf_pitch, 412.36);

  p.set_room_prop(*p.rooms()[0], {.mat = Value("tile_gray")});
  EXPECT_EQ(p.room_data()[KEY]["mat_auto"], false);
  EXPECT_EQ(p.rooms()[0]->mat, "tile_gray");

  EXPECT_THROW(p.set_room_prop(*p.rooms()[0], {.name = Value("x"), .wf_h = Value("high")}), orvu::ValueError);
  EXPECT_EQ(p.room_data()[KEY]["name"], "x");  // the steps before the failure stay

  M::Room nokey;
  p.set_room_prop(nokey, {.name = Value("y")});
  EXPECT_FALSE(p.room_data().contains(""));
}

TEST(RoomSettings, SettersInsideALoopOverTheRooms) {
  // The room list, the room form and the fit-out set every room in one pass
  // over the cached list; each setter and each snapshot rebuilds the rooms.
  M::Project p;
  add(p, rect_walls(0, 0, 3000, 3000, "a"));
  add(p, rect_walls(5000, 0, 9000, 3000, "b"));
  add(p, rect_walls(0, 5000, 3000, 8000, "c"));
  int n = 0;
  for (auto& r : p.rooms()) p.set_room_prop(*r, {.name = Value("房" + std::to_string(++n))});
  for (const auto& r : p.rooms()) {
    p.set_room_prop(*r, {.mat = Value("tile_gray")});
    p.to_dict();  // an undo snapshot normalises every storey
  }
  for (auto& r : p.rooms()) p.set_base_h_all(Value(r->area));
  EXPECT_EQ(n, 3);
  std::set<std::string> names;
  for (const auto& r : p.rooms()) {
    names.insert(r->name);
    EXPECT_EQ(r->mat, "tile_gray");
  }
  EXPECT_EQ(names, (std::set<std::string>{"房1", "房2", "房3"}));
}

TEST(RoomSettings, TimberOptions) {
  auto p = one_room();
  p.room_data()[KEY] = {{"wf_opt", {{"a", 1.0}, {"b", 2.0}}}};
  auto r = p.rooms()[0];
  p.set_room_prop(*r, {.wf_opt = Value{{"c", "12.34"}, {"d", "word"}}});
  EXPECT_EQ(p.room_data()[KEY]["wf_opt"], (Value{{"a", 1.0}, {"b", 2.0}, {"c", 12.3}}));
  p.set_room_prop(*p.rooms()[0], {.wf_opt = Value::object()});
  EXPECT_EQ(p.room_data()[KEY]["wf_opt"], Value::object());
  p.set_room_prop(*p.rooms()[0], {.wf_opt = Value::array({Value::array({"e", 5})})});
  EXPECT_EQ(p.room_data()[KEY]["wf_opt"], (Value{{"e", 5.0}}));
  EXPECT_THROW(p.set_room_prop(*p.rooms()[0], {.wf_opt = Value(3)}), orvu::ValueError);
}

TEST(RoomSettings, CeilingsKeepTheLiveRoom) {
  auto p = one_room();
  auto r = p.rooms()[0];
  p.room_data()[KEY]["ceil_h"] = 2500.0;
  p.set_room_prop(*r, {.name = Value("书房"), .ceil = Value("ceil_flat")});
  EXPECT_EQ(p.rooms()[0], r);  // nothing rebuilt: the name from the last rebuild stays
  EXPECT_EQ(r->name, "客厅");
  EXPECT_FALSE(p.room_data()[KEY].contains("ceil_h"));
  EXPECT_EQ(r->ceil_h, 2880.0);
  p.set_room_prop(*r, {.ceil = Value("ceil_flat"), .ceil_h = Value(2600)});
  EXPECT_EQ(p.room_data()[KEY]["ceil_h"], 2600.0);
  EXPECT_EQ(r->ceil_h, 2600.0);
  p.set_room_prop(*r, {.ceil = Value("")});
  EXPECT_EQ(p.room_data()[KEY]["ceil"], "");
  EXPECT_EQ(r->ceil_h, 3000.0);
  for (auto& w : p.walls()) w->height = 100.0;
  r->ceil_top = 100.0;
  p.set_room_prop(*r, {.ceil = Value("ceil_flat")});
  EXPECT_EQ(r->ceil_h, 0.0);
}

TEST(RoomSettings, ProjectWideSettersAndSlab) {
  auto p = storeys(2);
  for (auto& f : p._floors) f->room_data = {{"k", {{"ceil", "c"}, {"ceil_h", 1.0}, {"base_h", 5.0}, {"name", "n"}}}};
  p.set_ceiling_all(std::nullopt);
  EXPECT_EQ(p.ceil, "");
  for (auto& f : p._floors) EXPECT_EQ(f->room_data["k"], (Value{{"base_h", 5.0}, {"name", "n"}}));
  p.set_base_h_all(Value(3000));
  EXPECT_EQ(p.def_base_h, 2000.0);
  for (auto& f : p._floors) EXPECT_EQ(f->room_data["k"], (Value{{"name", "n"}}));
  EXPECT_TRUE(p._floors[1]->_rooms_dirty);

  M::Room r;
  r.slab_h = 1.0;
  EXPECT_EQ(p.slab_h_for(&r), 120.0);
  r.slab_h = 150.0;
  EXPECT_EQ(p.slab_h_for(&r), 150.0);
  p.slab_h = 95.0;
  EXPECT_EQ(p.slab_h_for(), 100.0);
}

TEST(RoomCleanup, OneEntryPerLiveRoom) {
  // Rooms A and D; entries A, B and C, where C recorded D's footprint.
  M::Project p;
  add(p, rect_walls(0, 0, 3000, 3000, "a"));
  add(p, rect_walls(5000, 0, 9000, 3000, "d"));
  auto rs = p.rooms();
  const std::string ka = "aB,aL,aR,aT", kd = "dB,dL,dR,dT";
  const std::string fp_d = p.room_data()[kd]["fp"];
  p.room_data() = {{ka, {{"name", "A"}}}, {"B", {{"name", "B"}}}, {"C", {{"name", "C"}, {"fp", fp_d}}}};
  EXPECT_EQ(p._normalize_floor_room_data(p.floor(), rs), 1);
  EXPECT_EQ(p.room_data(), (Value{{ka, {{"name", "A"}}}, {kd, {{"name", "C"}, {"fp", fp_d}}}}));

  // No entries: each room gets an empty one; nothing counted.
  p.room_data() = Value::object();
  EXPECT_EQ(p._normalize_floor_room_data(p.floor(), rs), 0);
  EXPECT_EQ(p.room_data()[ka], Value::object());
  // Two rooms with one key: one entry.
  RoomList twice{rs[0], rs[0]};
  EXPECT_EQ(p._normalize_floor_room_data(p.floor(), twice), 1);
  EXPECT_EQ(p.room_data().size(), 1u);
}

TEST(RoomCleanup, AllStoreysAndTheCurrentOneRestored) {
  auto p = storeys(3);
  for (int i = 0; i < 3; ++i) {
    p.cur = i;
    add(p, rect_walls(0, 0, 4000, 3000, "w"));
    p.room_data() = {{"gone", {{"name", "x"}}}};
  }
  p.cur = 1;
  EXPECT_EQ(p.normalize_room_data(), 3);
  EXPECT_EQ(p.cur, 1);
  for (auto& f : p._floors) {
    EXPECT_FALSE(f->_rooms_dirty);
    EXPECT_EQ(f->room_data.size(), 1u);
    EXPECT_TRUE(f->room_data.contains(KEY));
  }
}

TEST(RoomCleanup, AStoreyThatCannotBeRebuiltKeepsItsData) {
  auto p = storeys(2);
  for (int i = 0; i < 2; ++i) {
    p.cur = i;
    add(p, rect_walls(0, 0, 4000, 3000, "w"));
  }
  p._floors[0]->room_data = {{KEY, {{"name", "主卧"}, {"wf_pitch", "wide"}}}, {"other", {{"name", "书房"}}}};
  p._floors[1]->room_data = {{"gone", {{"name", "x"}}}};
  EXPECT_THROW(p.rooms_for(Value(0)), orvu::ValueError);
  const Value before = p._floors[0]->room_data;  // what the failed rebuild had written stays
  EXPECT_EQ(p.normalize_room_data(), 1);
  EXPECT_EQ(p._floors[0]->room_data, before);
  EXPECT_EQ(before["other"]["name"], "书房");
  EXPECT_EQ(before[KEY]["name"], "主卧");
  EXPECT_TRUE(p._floors[1]->room_data.contains(KEY));
  // Saving leaves it as it is too.
  const Value d = p.to_dict();
  EXPECT_EQ(d["floors"][0]["room_data"], before);
}

TEST(RoomCleanup, ClearOrphans) {
  auto p = one_room();
  p.room_data() = {{"x", {{"fp", "1_2_3"}}}, {KEY, {{"name", "n"}}}};
  p.rooms();
  p.room_data()["y"] = Value::object();
  p.clear_orphan_room_data();
  EXPECT_EQ(p.room_data(), (Value{{KEY, {{"name", "n"}, {"mat", "wood_light"}, {"mat_auto", true},
                                         {"fp", p.room_data()[KEY]["fp"]}}}}));
}

TEST(RoomSnapshots, DeleteAndRedrawKeepsTheRoomsSettings) {
  auto p = one_room();
  p.set_room_prop(*p.rooms()[0], {.name = Value("主卧")});
  p.set_room_prop(*p.rooms()[0], {.mat = Value("tile_gray")});
  // The user deletes the right wall; the undo stack takes a snapshot.
  auto right = p.walls()[1];
  p.walls().erase(p.walls().begin() + 1);
  p.invalidate_rooms();
  EXPECT_TRUE(p.rooms().empty());
  const Value snap = p.to_dict(false);
  EXPECT_EQ(snap["floors"][0]["room_data"][KEY]["name"], "主卧");
  EXPECT_EQ(p.clone().room_data()[KEY]["name"], "主卧");  // copying drops nothing either
  EXPECT_TRUE(p.room_data().contains(KEY));
  // ... and draws it again: a new wall with a new uid.
  auto again = cwall(4000, 0, 4000, 3000, p.new_uid("w"));
  p.walls().insert(p.walls().begin() + 1, again);
  p.invalidate_rooms();
  auto r = p.rooms()[0];
  EXPECT_NE(r->key, KEY);
  EXPECT_EQ(r->name, "主卧");
  EXPECT_EQ(r->mat, "tile_gray");
  // Saving normalises: only the live room's entry is written.
  const Value saved = p.to_dict();
  EXPECT_EQ(saved["floors"][0]["room_data"].size(), 1u);
  EXPECT_EQ(saved["floors"][0]["room_data"][r->key]["name"], "主卧");
}

TEST(RoomSnapshots, SavingWithoutTheRoomDropsItsEntry) {
  auto p = one_room();
  p.set_room_prop(*p.rooms()[0], {.name = Value("主卧")});
  p.walls().erase(p.walls().begin() + 1);
  p.invalidate_rooms();
  EXPECT_EQ(p.to_dict()["floors"][0]["room_data"], Value::object());
}

TEST(RoomRebuild, RingBeamsCloseRooms) {
  auto p = one_room();
  p.walls().pop_back();  // the left wall goes; its ring beam stays
  p.furnitures().push_back(ring_beam(0, 3000, 0, 0, "b1"));
  auto& rs = p.rooms();
  ASSERT_EQ(rs.size(), 1u);
  EXPECT_EQ(rs[0]->key, "wB,wR,wT");
  EXPECT_EQ(rs[0]->rings, (std::vector<std::string>{"b1"}));

  M::Project q;
  q.furnitures() = {ring_beam(0, 0, 4000, 0, "b3"), ring_beam(4000, 0, 4000, 3000, "b1"),
                    ring_beam(4000, 3000, 0, 3000, "b4"), ring_beam(0, 3000, 0, 0, "b2")};
  auto& only = q.rooms();
  ASSERT_EQ(only.size(), 1u);
  EXPECT_EQ(only[0]->key, "b1,b2,b3,b4");
  EXPECT_FALSE(only[0]->walled);
  EXPECT_NEAR(only[0]->area, 3.76 * 2.76, 1e-6);
}

TEST(RoomRebuild, AWallDrawnAgainstTheRoomKeepsItsChoices) {
  auto p = one_room();
  p.set_room_prop(*p.rooms()[0], {.name = Value("主卧"), .base_h = Value(300)});
  // A wall drawn outside, ending 30 mm short of the right wall's outer face.
  auto w = std::make_shared<M::Wall>();
  w->x1 = 6000.0;
  w->y1 = 1500.0;
  w->x2 = 4130.0;
  w->y2 = 1500.0;
  w->thick = 200.0;
  w->uid = p.new_uid("w");
  p.walls().push_back(w);
  p.walls() = orvu::conn::ensure_t_nodes(p.walls(), [&p](const std::string& tag) { return p.new_uid(tag); });
  p.invalidate_rooms();
  auto& rs = p.rooms();
  ASSERT_EQ(rs.size(), 1u);
  EXPECT_EQ(rs[0]->key, "w1002,wB,wL,wR,wT");
  EXPECT_EQ(rs[0]->name, "主卧");
  EXPECT_EQ(rs[0]->base_h, 300.0);
  EXPECT_FALSE(p.room_data().contains(KEY));
  EXPECT_EQ(p.normalize_room_data(), 0);
  EXPECT_EQ(p.room_data().size(), 1u);
}

TEST(RoomCleanup, SavingReusesRoomsFoundFromWhatTheStoreyHoldsNow) {
  auto p = one_room();
  p.walls().push_back(cwall(2000, 0, 2000, 3000, "wM", 100));
  auto door = std::make_shared<M::Opening>();
  door->kind = "door";
  door->s = 500.0;
  door->width = 900.0;
  p.walls()[0]->openings.push_back(door);
  p.set_room_prop(*p.rooms()[0], {.name = Value("主卧")});
  p.normalize_room_data();
  const M::Room* found = p.rooms()[0].get();
  const orvu::Value saved = p.to_dict();
  EXPECT_EQ(p.rooms()[0].get(), found) << "nothing changed: the rooms are not found again";
  // What finding them again would have written is what was saved.
  M::Project fresh = M::Project::from_dict(saved);
  fresh.invalidate_rooms();
  EXPECT_EQ(fresh.to_dict(), saved);

  // An edit that did not tell the cache (a moved wall, a renamed entry, another
  // style, a door widened in place, a lower wall, a sign flipped on a zero, a
  // new setting) is seen.
  for (const auto& edit : std::vector<std::function<void(M::Project&)>>{
           [](M::Project& q) { q.walls()[1]->x1 = 4500.0, q.walls()[1]->x2 = 4500.0; },
           [](M::Project& q) { q.room_data()[q.rooms()[1]->key]["name"] = "书房"; },
           [](M::Project& q) { q.style = "modern"; },
           [](M::Project& q) { q.walls()[0]->openings[0]->width = 1200.0; },
           [](M::Project& q) { q.walls()[2]->height = 2500.0; },
           [](M::Project& q) { q.walls()[0]->y1 = -0.0; },
           [](M::Project& q) { q.room_data()[q.rooms()[0]->key]["base_h"] = 300.0; }}) {
    M::Project q = M::Project::from_dict(saved);
    q.rooms();
    const M::Room* before = q.rooms()[0].get();
    edit(q);
    const orvu::Value out = q.to_dict();
    EXPECT_NE(q.rooms()[0].get(), before);
    M::Project again = M::Project::from_dict(out);
    again.invalidate_rooms();
    EXPECT_EQ(again.to_dict(), out);
  }
  // A whole number become a float in an entry is another input too.
  M::Project q = M::Project::from_dict(saved);
  q.room_data()[q.rooms()[0]->key]["base_h"] = 300;
  q.normalize_room_data();
  const M::Room* held = q.rooms()[0].get();
  q.normalize_room_data();
  EXPECT_EQ(q.rooms()[0].get(), held);
  q.room_data()[q.rooms()[0]->key]["base_h"] = 300.0;
  q.normalize_room_data();
  EXPECT_NE(q.rooms()[0].get(), held);
}

// The faces of a rebuild are reused while room finding would read the same
// walls; every edit below changes the walls in place, past the cache, and the
// rooms must come out as a storey that never saw the cache finds them.
TEST(RoomCache, FacesReusedOnlyWhileRoomFindingReadsTheSame) {
  auto p = one_room();
  p.walls().push_back(cwall(2000, 0, 2000, 3000, "wM", 100));
  p.rooms();
  const auto same_rooms = [](M::Project& q, const std::string& what) {
    M::Project fresh = q.clone();
    const auto got = q.rooms(true), want = fresh.rooms(true);
    ASSERT_EQ(got.size(), want.size()) << what;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i]->key, want[i]->key) << what;
      EXPECT_EQ(got[i]->polygon, want[i]->polygon) << what;
      EXPECT_EQ(got[i]->interior, want[i]->interior) << what;
      EXPECT_EQ(got[i]->outer, want[i]->outer) << what;
      EXPECT_EQ(got[i]->area, want[i]->area) << what;
      EXPECT_EQ(got[i]->rings, want[i]->rings) << what;
      EXPECT_EQ(got[i]->ceil_top, want[i]->ceil_top) << what;
    }
  };
  const std::vector<std::pair<std::string, std::function<void(M::Project&)>>> edits{
      {"finish", [](M::Project& q) { q.walls()[0]->decor = Value{{"skirt_h", 120.0}}; }},
      {"height", [](M::Project& q) { q.walls()[1]->height = 2400.0; }},
      {"moved", [](M::Project& q) { q.walls()[4]->x1 = 2500.0, q.walls()[4]->x2 = 2500.0; }},
      {"thicker", [](M::Project& q) { q.walls()[4]->thick = 240.0; }},
      {"signed zero", [](M::Project& q) { q.walls()[0]->y1 = -0.0; }},
      {"bent", [](M::Project& q) { q.walls()[3]->arc = 400.0; }},
      {"absorbed", [](M::Project& q) { q.walls()[2]->absorbed.push_back("wL"); }},
      {"renamed", [](M::Project& q) { q.walls()[4]->uid = "wN"; }},
      {"ring beam", [](M::Project& q) {
         q.walls().erase(q.walls().begin() + 3);
         q.furnitures().push_back(ring_beam(0, 3000, 0, 0, "b1"));
       }},
  };
  for (const auto& [what, edit] : edits) {
    edit(p);
    same_rooms(p, what);
  }
}

// A room's height under its walls and whether fences close it, against the
// lookups by key: heights missing, sloped, repeated uids and uids with commas.
TEST(RoomRebuild, WallFactsAgreeWithTheKeyLookups) {
  std::mt19937 rng(7);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  for (int round = 0; round < 40; ++round) {
    M::Project p;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) {
        const double x = c * 4000.0, y = r * 3000.0;
        add(p, rect_walls(x, y, x + 4000, y + 3000, "r" + std::to_string(3 * r + c) + (pick(6) == 0 ? "," : "") + "_"));
      }
    for (auto& w : p.walls()) {
      w->height = std::vector<double>{0.0, 2400.0, 2800.0, 3000.0}[std::size_t(pick(4))];
      if (pick(3) == 0) w->h2 = 2000.0 + 100.0 * pick(10);
      if (pick(2) == 0) w->fence = "fence_brick";
      if (pick(8) == 0) w->uid = p.walls()[std::size_t(pick(int(p.walls().size())))]->uid;
    }
    p.walls() = orvu::conn::ensure_t_nodes(p.walls(), [&p](const std::string& tag) { return p.new_uid(tag); });
    for (const auto& r : p.rooms(true)) {
      EXPECT_EQ(r->ceil_top, p.room_top(r->key)) << r->key;
      std::vector<std::string> parts;
      for (std::size_t a = 0, b; a <= r->key.size(); a = b + 1) {
        b = std::min(r->key.find(',', a), r->key.size());
        if (b > a) parts.push_back(r->key.substr(a, b - a));
      }
      // Fences close a room only where no uid in its key has a comma.
      if (r->key.find(",_") == std::string::npos && r->key.find(",,") == std::string::npos)
        EXPECT_EQ(r->walled, p._all_edges_walled(parts)) << r->key;
    }
  }
}

namespace {

// Every field of a room, numbers as their exact bits.
std::string room_text(const M::Room& r) {
  std::string out;
  auto num = [&](double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%a ", v);
    out += buf;
  };
  auto ring = [&](const char* what, const orvu::geom::Ring& pts) {
    out += what;
    for (const auto& q : pts) num(q.x), num(q.y);
    out += '\n';
  };
  ring("polygon ", r.polygon);
  ring("interior ", r.interior);
  ring("outer ", r.outer);
  for (double v : {r.area, r.ceil_h, r.ceil_top, r.solid_h, r.base_h, r.slab_h, r.wf_h, r.wf_pitch}) num(v);
  for (const std::string* t : {&r.name, &r.room_type, &r.mat, &r.key, &r.uid, &r.ceil, &r.wf_kind}) out += "\n" + *t;
  for (const auto& u : r.rings) out += "\nring " + u;
  out += "\n" + std::to_string(r.walled) + std::to_string(r.wf_on) + orvu::json::dump(r.wf_opt);
  return out;
}

}  // namespace

// The rebuild's per-room work done side by side against one thread, on
// storeys of many rooms through edits that move rooms, change their keys and
// carry the settings stored for them over: every room's fields and the room
// data left behind agree.
TEST(RoomRebuildParallel, SideBySideBuildsWhatOneThreadBuilds) {
  struct Serial {
    ~Serial() { orvu::parallel::set_serial(false); }
  } restore;
  for (unsigned seed = 1; seed <= 6; ++seed) {
    orvu::testing::TiledPlan plan(seed, 10);
    M::Project p[2];
    std::string what = "drawn";
    for (int step = 0; step < 10; ++step) {
      const auto ctx = "seed " + std::to_string(seed) + ", step " + std::to_string(step) + " (" + what + ")";
      const auto walls = plan.walls();
      M::RoomList rooms[2];
      for (int serial = 0; serial < 2; ++serial) {
        orvu::parallel::set_serial(serial == 1);
        p[serial].walls() = orvu::testing::deep_copies(walls);
        p[serial].invalidate_rooms();
        rooms[serial] = p[serial].rooms();
      }
      ASSERT_GT(rooms[1].size(), 16u) << ctx << ": too few rooms to be shared out";
      ASSERT_EQ(rooms[0].size(), rooms[1].size()) << ctx;
      for (std::size_t i = 0; i < rooms[1].size(); ++i)
        ASSERT_EQ(room_text(*rooms[0][i]), room_text(*rooms[1][i])) << ctx << ", room " << i;
      ASSERT_EQ(orvu::json::dump(p[0].room_data()), orvu::json::dump(p[1].room_data())) << ctx;
      // What the rebuilds read, as the next save compares it.
      const M::RoomsInputs& in0 = p[0].floor()._rooms_inputs;
      const M::RoomsInputs& in1 = p[1].floor()._rooms_inputs;
      ASSERT_TRUE(p[0]._rooms_inputs_hold() && p[1]._rooms_inputs_hold()) << ctx;
      ASSERT_EQ(in0.walls.size(), in1.walls.size()) << ctx;
      for (std::size_t i = 0; i < in0.walls.size(); ++i) ASSERT_TRUE(M::same_wall(in0.walls[i], in1.walls[i])) << ctx;
      ASSERT_TRUE(M::same_value(in0.room_data, in1.room_data)) << ctx;
      // Settings on some of the rooms, the same on both storeys.
      for (auto& q : p) {
        const M::RoomList now = q.rooms();
        for (std::size_t i = 0; i < now.size(); ++i) {
          if (int(i % 3) != step % 3) continue;
          Value& e = q.room_data()[now[i]->key];
          e["name"] = "房" + std::to_string(step);
          if (i % 2) e["base_h"] = 150 * (step % 3);
          if (i % 4 == 1) e["type"] = "卫生间";
          if (i % 5 == 2) e["wf_on"] = true, e["wf_h"] = 18.5;
          if (i % 7 == 3) e["ceil"] = "";
        }
      }
      what = plan.edit();
    }
  }
}

// Rooms named by the rebuild never repeat a name: one that the storey shows
// already takes the first number after it that no room shows, numbers
// handed out earlier in the list and a user's own name passed over.
TEST(ProjectRooms, RepeatedGivenNamesTakeTheNextFreeNumbers) {
  M::Project p;
  for (int i = 0; i < 40; ++i) {
    const double x = 5000.0 * (i % 8), y = 5000.0 * (i / 8);
    for (auto& w : rect_walls(x, y, x + 3000, y + 3000, "r" + std::to_string(i) + "_")) p.walls().push_back(w);
  }
  // Every name b + k (k >= 2) of a name b shown before it comes after b + 2 .. b + (k - 1).
  const auto check = [](const RoomList& rooms, const std::set<std::string>& users) {
    std::set<std::string> seen;
    int numbered = 0;
    for (const auto& r : rooms) {
      const std::string& n = r->name;
      EXPECT_TRUE(seen.insert(n).second) << n;
      if (users.count(n)) continue;
      std::size_t d = n.size();
      while (d > 0 && std::isdigit(static_cast<unsigned char>(n[d - 1]))) --d;
      if (d == n.size() || d == 0 || !seen.count(n.substr(0, d))) continue;
      const int k = std::stoi(n.substr(d));
      ++numbered;
      for (int j = 2; j < k; ++j) {
        const std::string below = n.substr(0, d) + std::to_string(j);
        EXPECT_TRUE(seen.count(below) || users.count(below)) << n << " before " << below;
      }
    }
    return numbered;
  };
  RoomList rooms = p.rooms();
  ASSERT_EQ(rooms.size(), 40u);
  EXPECT_GT(check(rooms, {}), 10);
  // One room named by hand as the third of the first room's name.
  const std::string mine = rooms[0]->name + "3";
  M::RoomProps props;
  props.name = Value(mine);
  p.set_room_prop(*rooms.back(), props);
  rooms = p.rooms();
  EXPECT_EQ(rooms.back()->name, mine);
  EXPECT_GT(check(rooms, {mine}), 10);
}
