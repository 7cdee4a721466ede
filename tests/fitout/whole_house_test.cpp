/*
 * Checks that a whole-house plan can be built, written into a project, counted, summarised and
 * redone for one room. The fixture tests use two hand-made rooms and feed hand-written entries to
 * apply_plan, then read walls, rooms, openings and furniture back from the project. The plan tests
 * generate a flat, let plan_for choose the contents and test rules that hold for whatever it
 * picks. All of them share the model registry, so each fixture or plan test resets or loads it
 * before anything looks up a model. Rooms are found again by key after a change, because writing
 * to the project can detect them anew.
 */
#include "autogen/feature_walls.h"
#include "autogen/furniture_kind.h"
#include "autogen/plan_items.h"
#include "autogen/groups.h"
#include "autogen/whole_house.h"

#include "base/errors.h"
#include "base/text_form.h"
#include "base/json_text.h"
#include "core/rooms/room_walls.h"
#include "data/ceilings.h"
#include "data/floors.h"
#include "data/furniture.h"
#include "data/openings.h"
#include "data/lamps.h"
#include "data/model_library.h"
#include "data/styles.h"
#include "data/tables_floor.h"
#include "data/wall_finishes.h"
#include "models/project.h"
#include "models/room.h"
#include "fitout_fixture.h"
#include "support/generated_house.h"
#include "support/model_registry.h"
#include "geom/polygon.h"

#include <gtest/gtest.h>

#include <cmath>

namespace A = orvu::autogen;
namespace D = orvu::data;
namespace M = orvu::models;
using orvu::Value;
using orvu::testing::cwall;

namespace {

// The uid comes from the key, so two items with the same key also share a uid; the tests tell them
// apart by pointer or position. The "auto" attribute marks an item as placed by a plan, and
// without it the item counts as the user's own.
std::shared_ptr<M::FurnitureItem> item(const std::string& key, double cx, double cy, bool automatic = false) {
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = key;
  f->cx = cx;
  f->cy = cy;
  f->uid = "h" + key;
  if (automatic) f->attrs = Value{{"auto", 1}};
  return f;
}

// Two 4 x 4 m rooms side by side (wall centre lines), a door in the top wall of
// room A, a socket model in the registry.
class WholeHouse : public ::testing::Test {
 protected:
  // The order matters: models are registered first, then walls and the door are put in place, then
  // the cached rooms are invalidated, and only then are the room keys read. The rooms span x 0 to
  // 4000 and 4000 to 8000, so their centres lie near 2000 and 6000 and the test against 4000 tells
  // A from B.
  void SetUp() override {
    orvu::test::empty_model_registry();
    D::_store_model("sock", Value{{"name", "五孔插座"}, {"cat", "开关插座"}, {"w", 86}, {"d", 10}, {"h", 86}});
    D::_store_model("sofa", Value{{"name", "三人沙发"}, {"cat", "沙发"}, {"w", 2000}, {"d", 900}, {"h", 800}});
    p.walls() = orvu::testing::rect_walls(0, 0, 8000, 4000, "o");
    p.walls().push_back(cwall(4000, 0, 4000, 4000, "mid"));
    auto door = std::make_shared<M::Opening>();
    door->kind = "door";
    door->uid = "d1";
    door->s = 1000;
    door->width = 900;
    door->variant = "door_slide";
    p.walls()[0]->openings.push_back(door);
    for (const auto& w : p.walls()) w->mat = "own_finish";
    p.invalidate_rooms();
    for (const auto& r : p.rooms()) (r->center().x < 4000 ? key_a : key_b) = r->key;
  }

  // One plan entry that places exactly three items: the sofa, the known lamp and the socket. The
  // lamp with an unknown key is there to be dropped. The rotation of -90, the width of 0 and the
  // null sizes exercise the clean-up of values on the way into the project.
  Value room_entry(const std::string& key) const {
    return Value{{"key", key},
                 {"name", "客厅"},
                 {"type", "客厅"},
                 {"area", 14.4},
                 {"floor", "wood_oak"},
                 {"ceiling", "ceil_flat"},
                 {"ceiling_h", 2750.0},
                 {"furniture", {{{"key", "sofa"}, {"cx", 2000.0}, {"cy", 2000.0}, {"rot", -90}, {"grp", "g1"},
                                 {"w", 0.0}, {"h", Value()}, {"z", Value()}, {"fit", Value()}}}},
                 {"lamps", {{{"key", "lamp_ceil_round"}, {"cx", 2000.0}, {"cy", 2000.0}, {"rot", 0},
                             {"mount", "ceil"}, {"z", 0.0}, {"on", true}},
                            {{"key", "no_such_lamp"}, {"cx", 1.0}, {"cy", 1.0}, {"rot", 0}}}},
                 {"elec", {{{"key", "sock"}, {"cx", 300.0}, {"cy", 116.0}, {"rot", 0}, {"z", 0.0}}}},
                 {"feature", "lib_gen_tvwall_stone"},
                 {"feature_wall", "oL"},
                 {"feature_mat", "stone_grey"},
                 {"skipped", Value::array()}};
  }

  M::Project p{"x"};
  std::string key_a, key_b;
};

int count_key(M::Project& p, const std::string& key) {
  int n = 0;
  for (const auto& f : p.furnitures()) n += f->key == key;
  return n;
}

}  // namespace

// With the last argument true, the user's own sofa goes as well as the automatic one, and wall
// finishes are reset. Building parts survive in their earlier order.
TEST_F(WholeHouse, ClearKeepsBuildingPartsAndWritesThePlan) {
  auto stair = item("stair", 6000, 2000);
  auto hole = item("hole_circle", 6500, 3000);
  auto ring = item("beam", 2000, 0);
  ring->attrs = Value{{"ring", "ring_top"}};
  p.furnitures() = {item("sofa", 1000, 1000), stair, hole, ring, item("sofa", 6000, 1000, true)};
  p.decor = Value{{"a", 1}, {"b", 2}};
  // Several values are deliberately unusable: the style is unknown, the ceiling is null and the
  // second room key matches no room. They must be passed over without stopping the rest. The door
  // and window entries name the same opening, which shows which of them is applied last.
  const Value plan{{"level", "luxury"},
                   {"name", "豪华装"},
                   {"style", "not_a_style"},
                   {"ceiling", Value()},
                   {"wall_mat", ""},
                   {"decor", {{"b", 3}, {"c", 4}}},
                   {"rooms", {room_entry(key_a), room_entry("gone,walls")}},
                   {"doors", {{{"wall", "oT"}, {"op", "d1"}, {"part", "lib_gen_door_single"}}}},
                   {"windows", {{{"wall", "oT"}, {"op", "d1"}, {"part", "lib_gen_door_double"}}}}};
  // Saved beforehand, because the unknown style in the plan must leave the project's style as it
  // was.
  const std::string style = p.style;
  // The addresses are compared, so apply_plan has to hand back the caller's own plan and not a
  // copy.
  const Value& back = A::apply_plan(p, plan, true);
  EXPECT_EQ(&back, &plan);

  // The stair, the hole and the ring beam stay; the sofas go; the plan's items come after.
  ASSERT_GE(p.furnitures().size(), 3u);
  EXPECT_EQ(p.furnitures()[0], stair);
  EXPECT_EQ(p.furnitures()[1], hole);
  EXPECT_EQ(p.furnitures()[2], ring);
  ASSERT_EQ(p.furnitures().size(), 6u);  // sofa, one known lamp, socket
  const auto& sofa = *p.furnitures()[3];
  EXPECT_EQ(sofa.key, "sofa");
  // The plan's -90 is brought into the range 0 to 359: -90 + 360 = 270.
  EXPECT_EQ(double(sofa.rot), 270.0);
  // A width of 0 in the plan means no override, so the item's width stays unset and the model's
  // own size can apply.
  EXPECT_FALSE(sofa.w);
  // The group is prefixed with the room key, so that "g1" in one room and "g1" in another don't
  // become one group.
  EXPECT_EQ(sofa.group, key_a + "|g1");
  EXPECT_EQ(sofa.attrs, (Value{{"auto", 1}}));
  EXPECT_EQ(p.furnitures()[4]->key, "lamp_ceil_round");
  EXPECT_EQ(p.furnitures()[4]->mount, "ceil");
  EXPECT_EQ(p.furnitures()[5]->key, "sock");
  // Unlike a width, a height position of 0 is a real value and must arrive as set, not as missing.
  ASSERT_TRUE(p.furnitures()[5]->z);
  EXPECT_EQ(double(*p.furnitures()[5]->z), 0.0);

  // Clearing wipes "own_finish" from every wall, then the entry's feature wall alone receives the
  // feature material.
  for (const auto& w : p.walls()) EXPECT_EQ(w->mat, w->uid == "oL" ? "stone_grey" : "") << w->uid;
  EXPECT_EQ(p.walls()[0]->openings[0]->part, "lib_gen_door_double");  // the window entry wins
  // The variant follows the new part, so the opening no longer carries the "door_slide" it was
  // built with.
  EXPECT_EQ(p.walls()[0]->openings[0]->variant, "door_dbl");
  EXPECT_EQ(p.auto_level, "luxury");
  EXPECT_EQ(p.style, style);
  EXPECT_EQ(p.ceil, "");
  EXPECT_EQ(p.wall_mat, "");
  // Decor is merged key by key: a is kept, b goes from 2 to 3 and c is added. A plain assignment
  // would lose a.
  EXPECT_EQ(p.decor, (Value{{"a", 1}, {"b", 3}, {"c", 4}}));
  for (const auto& r : p.rooms())
    if (r->key == key_a) {
      EXPECT_EQ(r->mat, "wood_oak");
      EXPECT_EQ(r->ceil, "ceil_flat");
      EXPECT_EQ(r->ceil_h, 2750.0);
    }
}

// With the last argument false, an item must be both automatic and inside a planned room to be
// removed. Here that is old_auto alone, so two of the three items stay and the entry adds three,
// which makes five.
TEST_F(WholeHouse, KeepingReplacesOnlyThePlannedRoomsAutomaticItems) {
  auto mine = item("sofa", 1000, 1000);
  auto old_auto = item("sofa", 1500, 1500, true);
  auto other_auto = item("sofa", 6000, 1000, true);
  p.furnitures() = {mine, old_auto, other_auto};
  A::apply_plan(p, Value{{"rooms", {room_entry(key_a)}}}, false);
  ASSERT_EQ(p.furnitures().size(), 5u);
  EXPECT_EQ(p.furnitures()[0], mine);
  EXPECT_EQ(p.furnitures()[1], other_auto);
  // Without clearing, a wall that isn't the feature wall keeps its own finish.
  EXPECT_EQ(p.walls()[1]->mat, "own_finish");
  EXPECT_EQ(p.walls()[3]->mat, "stone_grey");

  // Room entries without keys leave every earlier automatic item in place.
  A::apply_plan(p, Value{{"rooms", {Value{{"name", "x"}}}}}, false);
  // The count is unchanged because an entry without a key removes nothing and also places nothing.
  EXPECT_EQ(p.furnitures().size(), 5u);
  // Whereas the removal itself, asked without keys, takes every automatic item.
  EXPECT_EQ(A::drop_auto_furniture(p, A::RoomKeys{}), 4);
  // Five items less four automatic ones, the three placed by the plan and the one in room B, leave
  // the user's sofa.
  EXPECT_EQ(p.furnitures().size(), 1u);
  // A key that matches no room removes nothing, in contrast to the empty set above, which stands
  // for the whole house.
  EXPECT_EQ(A::drop_auto_furniture(p, A::RoomKeys{"nope"}, true), 0);
}

// Applying a plan is all or nothing: values are checked before the project is touched. The plans
// are applied with clearing on, so the user's sofa would be gone from the dump if removal ran
// ahead of the checks.
TEST_F(WholeHouse, BadPlanValuesChangeNothing) {
  p.furnitures() = {item("sofa", 1000, 1000)};
  const std::string before = p.to_dict().dump();
  // Each broken plan fails in a different place: a room property, a socket position, a furniture
  // size, and a room list that is no list. An otherwise good entry surrounds the first three, so a
  // late check would leave partial changes behind.
  Value bad_h{{"rooms", {room_entry(key_a)}}};
  bad_h["rooms"][0]["ceiling_h"] = "high";
  Value bad_pos{{"rooms", {room_entry(key_a)}}};
  bad_pos["rooms"][0]["elec"][0]["cx"] = "left";
  Value bad_size{{"rooms", {room_entry(key_a)}}};
  bad_size["rooms"][0]["furniture"][0]["w"] = "wide";
  for (const Value& plan : {bad_h, bad_pos, bad_size, Value{{"rooms", 5}}}) {
    EXPECT_THROW(A::apply_plan(p, plan, true), orvu::ValueError) << plan.dump();
    EXPECT_EQ(p.to_dict().dump(), before);
  }
  // Placing one entry alone: a bad lamp after good furniture adds nothing at all.
  Value entry = room_entry(key_a);
  // NaN has a numeric type, so a test of the type alone would let it through; the value itself has
  // to be checked.
  entry["lamps"][0]["cy"] = std::nan("");
  EXPECT_THROW(A::_place_room_items(p, entry), orvu::ValueError);
  // The count of one shows that the sofa listed ahead of the lamps wasn't added before the error
  // was found.
  EXPECT_EQ(p.furnitures().size(), 1u);
}

TEST_F(WholeHouse, RoomNamesSurvive) {
  // Room B gets the name and type the user chose, while the plan's entry for it says something
  // else. The user's choice has to win.
  for (const auto& r : p.rooms())
    if (r->key == key_b) p.set_room_prop(*r, {.name = Value("书房"), .type = Value("书房")});
  A::apply_plan(p, Value{{"rooms", {room_entry(key_a), room_entry(key_b)}}}, true);
  for (const auto& r : p.rooms())
    if (r->key == key_b) {
      EXPECT_EQ(r->name, "书房");
      EXPECT_EQ(r->room_type, "书房");
    }
  // An identity holds a key, a fingerprint, a name and a type. The return value of restoring
  // counts rooms actually written, so restoring what is already there gives 0, as does an entry
  // whose key is unknown and whose fingerprint is empty.
  const auto ids = A::room_identities(p);
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(A::restore_room_identities(p, ids), 0);
  EXPECT_EQ(A::restore_room_identities(p, {{"gone", "", "x", "y"}}), 0);

  // Two entries for one room (each write detects the rooms anew): both are written, the later stays.
  const std::string fp_b = ids[0].key == key_b ? ids[0].fp : ids[1].fp;
  // The first entry finds room B by its key. The second has a key that no longer exists and falls
  // back on the fingerprint, so it reaches the same room and the count is 2.
  EXPECT_EQ(A::restore_room_identities(p, {{key_b, "", "客厅", "客厅"}, {"gone", fp_b, "卧室", "主卧"}}), 2);
  // The room is looked up again because the writes above detect rooms anew, and a pointer taken
  // earlier could refer to a replaced room.
  const auto b = A::_room_of_key(p, key_b);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->name, "卧室");
  EXPECT_EQ(b->room_type, "主卧");
  // The fingerprint still matches, but name and type already have these values, so nothing is
  // written.
  EXPECT_EQ(A::restore_room_identities(p, {{"gone", fp_b, "卧室", "主卧"}}), 0);
}

TEST_F(WholeHouse, FurniturePredicate) {
  for (const char* key : {"stair", "hole_circle", "beam", "pillar"})
    EXPECT_FALSE(A::is_removable_furniture(key)) << key;
  // A key that the registry doesn't know counts as furniture, so leftovers of missing models can
  // still be cleared.
  for (const char* key : {"sofa", "lamp_ceil_round", "unknown_key"}) EXPECT_TRUE(A::is_removable_furniture(key)) << key;
}

TEST_F(WholeHouse, StatsAndSummary) {
  const Value empty = Value::object();
  // An empty plan still yields the full set of counters. "skipped" is a list of what was left out,
  // not a number.
  EXPECT_EQ(A::plan_stats(empty), (Value{{"rooms", 0}, {"furniture", 0}, {"lamps", 0}, {"elec", 0}, {"features", 0},
                                         {"doors", 0}, {"windows", 0}, {"skipped", Value::array()}}));
  // Names are read from the data tables here and below, so rewording a table entry doesn't break
  // the expected text.
  const std::string cream = orvu::text_of(D::style_of("cream")["name"]);
  EXPECT_EQ(A::plan_summary(Value{{"name", "精装"}, {"style", "cream"}, {"source", "ai"}}),
            "【精装 · " + cream + "】\n全屋：风格 " + cream + "｜墙面 跟随风格（" + cream + "）｜默认吊顶 " +
                D::ceil_name("") + "｜来源 外部选型\n合计：0 个房间、0 件家具、0 面造型墙、0 件灯具、0 个开关插座、0 樘门、0 樘窗。");

  Value room = room_entry("k");
  room["area"] = 12.0;
  // The two sockets are separated by a switch on purpose: the summary groups equal models across
  // the list in order of first appearance, giving the socket ×2 and then the switch without a
  // count.
  room["elec"] = {{{"key", "sock"}}, {{"key", "lib_gen_switch_1"}}, {{"key", "sock"}}};
  room["lamps"] = {{{"key", "no_such_lamp"}}};
  // Without a feature material the feature panel itself still counts, so the statistics below
  // expect one.
  room["feature_mat"] = "";
  room["skipped"] = {"sofa", "lib_x"};
  // This entry lacks the furniture, lamp, socket and skipped lists altogether. They must read as
  // empty: the summary prints zero furniture and omits the other parts.
  Value bare{{"name", "卧室"}, {"type", "卧室"}, {"area", 8.5}, {"floor", ""}, {"ceiling", "ceil_none"}};
  const Value plan{{"name", "精装"},
                   {"tagline", "拎包入住"},
                   {"style", "cream"},
                   {"style_tag", "暖白"},
                   {"wall_mat", "paint_white"},
                   {"ceiling", "ceil_flat"},
                   {"source", "local"},
                   {"note", "试做"},
                   {"rooms", {room, bare}},
                   {"doors", {{{"part", "lib_gen_door_single"}}, {{"part", "lib_gen_door_single"}}, Value::object()}},
                   {"windows", Value::array()}};
  // The totals run over both rooms, with the bare one adding nothing. The door entry without a
  // part still counts, hence three doors.
  const Value st = A::plan_stats(plan);
  EXPECT_EQ(st["rooms"], 2);
  EXPECT_EQ(st["furniture"], 1);
  EXPECT_EQ(st["elec"], 3);
  EXPECT_EQ(st["features"], 1);
  EXPECT_EQ(st["doors"], 3);
  // Each skipped key is paired with its room's name. Value::array is spelled out because braces
  // around pairs that start with a string are used to build objects in these tests.
  EXPECT_EQ(st["skipped"], Value::array({Value{"客厅", "sofa"}, Value{"客厅", "lib_x"}}));

  const std::string furn = orvu::text_of((*D::furniture("lib_gen_switch_1"))["name"]);
  const std::string tv = orvu::text_of((*D::furniture("lib_gen_tvwall_stone"))["name"]);
  const std::string single = orvu::text_of(D::buildpart("lib_gen_door_single")["name"]);
  // A door entry without a part is listed under the name that the lookup of an empty key returns.
  const std::string first_door = orvu::text_of(D::buildpart("")["name"]);
  const std::string text = A::plan_summary(plan);
  // The door line depends on the tables: if the fallback door has the same name as the single
  // door, the three entries merge into ×3, otherwise they are listed as ×2 and ×1. The empty
  // window list gets no line of its own, only the 0 in the totals.
  const std::string want =
      "【精装 · " + cream + "】拎包入住\n风格要点：暖白\n全屋：风格 " + cream + "｜墙面 " +
      orvu::text_of(D::wallmat("paint_white")["name"]) + "｜默认吊顶 " + D::ceil_name("ceil_flat") +
      "｜来源 本地规则\n· 客厅（客厅 12.0㎡）地面 " + orvu::text_of(D::material("wood_oak")["name"]) + "｜吊顶 " +
      D::ceil_name("ceil_flat") + "｜造型 " + tv + "｜灯具 1 件：no_such_lamp｜开关插座 3 个：五孔插座×2、" + furn +
      "｜家具 1 件：三人沙发\u3000（空间不足未放：三人沙发、" + orvu::text_of((*D::furniture("lib_x"))["name"]) +
      "）\n· 卧室（卧室 8.5㎡）地面 " + orvu::text_of(D::material("")["name"]) + "｜吊顶 " + D::ceil_name("ceil_none") +
      "｜家具 0 件：（无）\n门（按房间用途选款）：" + (single == first_door ? single + " ×3" : single + " ×2、" + first_door + " ×1") +
      "\n合计：2 个房间、1 件家具、1 面造型墙、1 件灯具、3 个开关插座、3 樘门、0 樘窗；2 件因空间不足未摆放\n说明：试做";
  EXPECT_EQ(text, want);
}

// Lamps and doors are offered elsewhere or not at all, so their models must stay out of every
// furniture category. A record with neither name nor category lands under the catch-all category
// and uses its key as its name.
TEST_F(WholeHouse, PromptOptions) {
  D::_store_model("lamp_model", Value{{"name", "落地灯"}, {"cat", D::LAMP_CAT}});
  D::_store_model("door_model", Value{{"name", "门模型"}, {"cat", "门"}});
  D::_store_model("nameless", Value{{"w", 1}});
  const Value o = A::options_for_prompt();
  std::string keys;
  for (const auto& [k, v] : o.items()) keys += k + " ";
  // The sections are compared as one string, so their order is part of the check as well as their
  // names.
  EXPECT_EQ(keys, "styles floors walls ceilings furniture features lamps ");
  std::vector<std::string> styles;
  for (const auto& [k, v] : o["styles"].items()) styles.push_back(k);
  EXPECT_EQ(styles, D::STYLE_ORDER());
  EXPECT_EQ(o["furniture"]["沙发"]["sofa"], "三人沙发");
  EXPECT_EQ(o["furniture"]["其他"]["nameless"], "nameless");
  for (const auto& [cat, m] : o["furniture"].items()) {
    EXPECT_FALSE(m.contains("lamp_model")) << cat;
    EXPECT_FALSE(m.contains("door_model")) << cat;
  }
  EXPECT_EQ(o["features"].size(), A::_FEATURE_KEYS().size());
  // The fixed number has to be changed together with the list of feature keys.
  EXPECT_EQ(A::_FEATURE_KEYS().size(), 14u);
  EXPECT_TRUE(o["lamps"].size() > 0);
  EXPECT_EQ(A::options_for_prompt(), o);
}

namespace {

// An unknown model and a model without a category both give an empty string, so has_cat simply
// doesn't match them and no null record is read.
std::string cat_of(const Value& e) {
  const D::RecordPtr r = D::furniture(e["key"].get<std::string>());
  return r ? orvu::text_or_empty(orvu::get(*r, "cat")) : std::string();
}

bool has_cat(const Value& room_entry, const std::string& cat) {
  for (const Value& e : room_entry["furniture"])
    if (cat_of(e) == cat) return true;
  return false;
}

}  // namespace

// The same input must give the same plan, byte for byte and with the same key order. Planning a
// project rebuilt from its dictionary shows that the result rests on saved data and not on state
// held in memory.
TEST(WholeHousePlan, FlatGetsBedsSofaInsideTheirRoomsAndTheSameRecordTwice) {
  orvu::test::baked_model_registry();
  M::Project p;
  orvu::test::make_flat(p, 16);
  const Value plan = A::plan_for(p, "standard", {});
  EXPECT_EQ(orvu::json::dump(plan), orvu::json::dump(A::plan_for(p, "standard", {})));
  M::Project copy = M::Project::from_dict(p.to_dict());
  EXPECT_EQ(orvu::json::dump(plan), orvu::json::dump(A::plan_for(copy, "standard", {})));

  std::vector<std::string> keys;
  for (const auto& [k, v] : plan.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"level", "name", "tagline", "style", "style_tag", "style_locked", "ceiling",
                                            "wall_mat", "decor", "source", "note", "rooms", "feature_mat", "doors",
                                            "windows"}));
  EXPECT_EQ(plan["source"], "local");
  EXPECT_EQ(plan["style_locked"], false);
  ASSERT_FALSE(plan["rooms"].empty());

  int beds = 0, sofas = 0;
  for (const Value& rp : plan["rooms"]) {
    std::vector<std::string> rkeys;
    for (const auto& [k, v] : rp.items()) rkeys.push_back(k);
    EXPECT_EQ(rkeys, (std::vector<std::string>{"key", "name", "type", "area", "floor", "ceiling", "ceiling_h",
                                               "furniture", "lamps", "elec", "feature", "feature_wall", "feature_mat",
                                               "skipped", "missing"}));
    const std::string type = rp["type"].get<std::string>();
    std::shared_ptr<M::Room> room;
    // The plan refers to rooms by key, so each entry must lead back to a room of the project
    // before its items can be tested against that outline.
    for (const auto& r : p.rooms())
      if (r->key == rp["key"].get<std::string>()) room = r;
    ASSERT_TRUE(room) << rp["key"];
    for (const Value& e : rp["furniture"]) {
      if (e["key"] == rp["feature"]) continue;  // a panel stands in the wall's face
      EXPECT_TRUE(orvu::geom::point_in_poly({e["cx"].get<double>(), e["cy"].get<double>()}, room->polygon))
          << type << " " << e["key"];
      EXPECT_GE(e["rot"].get<long long>(), 0);
      EXPECT_LT(e["rot"].get<long long>(), 360);
    }
    // A feature panel and its wall come together: either both are named or both are empty.
    EXPECT_EQ(rp["feature"].get<std::string>().empty(), rp["feature_wall"].get<std::string>().empty());
    if (type == "主卧" || type == "次卧" || type == "儿童房") {
      EXPECT_TRUE(has_cat(rp, "床")) << type << " " << rp["skipped"];
      // This counts bedrooms, not beds found, since a failed EXPECT doesn't end the loop. The sofa
      // counter below rises only when a sofa was really placed.
      ++beds;
    }
    // A corner sofa asked into an 8 m² living room may not fit; the shortfall is then listed.
    if (type == "客厅") {
      if (has_cat(rp, "沙发")) ++sofas;
      else EXPECT_FALSE(rp["skipped"].empty());
    }
  }
  // The minimum counts make sure the generated flat had such rooms, as the checks inside the loop
  // would otherwise pass without testing anything.
  EXPECT_GE(beds, 3);
  EXPECT_GE(sofas, 1);
}

TEST(WholeHousePlan, StyleLockPicksAndRoomFilter) {
  orvu::test::baked_model_registry();
  M::Project p;
  orvu::test::make_flat(p, 4);
  A::PlanOptions opt;
  opt.style = "song";
  const Value song = A::plan_for(p, "luxury", opt);
  EXPECT_EQ(song["style"], "song");
  EXPECT_EQ(song["style_locked"], true);

  A::PlanOptions picked;
  // An empty string is a valid pick and must reach the plan as such, not be taken for a missing
  // one. Giving picks also turns the source from "local" to "ai".
  picked.picks = Value{{"wall_mat", ""}};
  const Value ai = A::plan_for(p, "odd", picked);
  EXPECT_EQ(ai["source"], "ai");
  EXPECT_EQ(ai["wall_mat"], "");
  // An unknown level is kept in the plan as given, while its contents, such as the name, come from
  // "standard".
  EXPECT_EQ(ai["level"], "odd");
  EXPECT_EQ(ai["name"], A::plan_for(p, "standard", {})["name"]);

  // Only the first 32 keyed room picks are read.
  const auto room = p.rooms().front();
  const std::string floor = A::plan_for(p, "standard", {})["rooms"][0]["floor"].get<std::string>();
  std::string other;
  // Any material other than the default floor will do, because the floor then shows whether the
  // pick was read.
  for (const auto& [k, v] : D::MATERIALS().items())
    if (other.empty() && k != floor) other = k;
  // With 31 keyed entries ahead, the room's own pick is the 32nd and takes effect. With 32 ahead
  // it is the 33rd and is ignored, so the default floor remains.
  for (const std::size_t before : {A::_ROOM_PICKS_MAX - 1, A::_ROOM_PICKS_MAX}) {
    Value rooms = Value::array({Value{{"floor", other}}});  // no key: not counted
    for (std::size_t i = 0; i < before; ++i) rooms.push_back(Value{{"key", "r" + std::to_string(i)}});
    rooms.push_back(Value{{"key", room->key}, {"floor", other}});
    A::PlanOptions many;
    many.picks = Value{{"rooms", rooms}};
    // Limiting the plan to this room makes rooms[0] the right entry to look at.
    many.rooms = {room->key};
    EXPECT_EQ(A::plan_for(p, "standard", many)["rooms"][0]["floor"], before < A::_ROOM_PICKS_MAX ? other : floor);
  }

  A::PlanOptions none;
  none.rooms = {"no such room"};
  const Value empty = A::plan_for(p, "standard", none);
  EXPECT_TRUE(empty["rooms"].empty());
  // The room filter doesn't extend to doors, which are still planned for the whole house.
  EXPECT_EQ(empty["doors"], A::plan_for(p, "standard", {})["doors"]);
}

TEST(WholeHousePlan, RelayoutKeepsStairUserItemsAndRoomIdentities) {
  orvu::test::baked_model_registry();
  M::Project p;
  orvu::test::make_flat(p, 4);
  std::shared_ptr<M::Room> bedroom;
  for (const auto& r : p.rooms())
    if (r->room_type == "主卧") bedroom = r;
  ASSERT_TRUE(bedroom);
  // Key and centre are copied out, so later steps don't depend on a room object that a new
  // detection may replace.
  const std::string key = bedroom->key;
  const orvu::geom::Point c = bedroom->center();
  // All three items sit at or within 10 mm of the centre, so they belong to the same room and
  // differ only in kind: building part, automatic item and user's item.
  p.furnitures().push_back(item("stair", c.x, c.y));
  p.furnitures().push_back(item("lib_gen_bed_1500", c.x + 10, c.y, true));
  p.furnitures().push_back(item("user_chair", c.x - 10, c.y));
  std::vector<std::pair<std::string, std::string>> before;
  for (const auto& r : p.rooms()) before.emplace_back(r->name, r->room_type);

  // The pair is the automatic items and then all items: the bed is 1 and the bed with the chair is
  // 2.
  EXPECT_EQ(A::room_item_stats(p, *bedroom), std::make_pair(1, 2));  // the stair is no item of the room's use
  EXPECT_TRUE(A::room_has_auto(p, *bedroom));
  EXPECT_FALSE(A::room_has_auto(p, M::Room{}));
  // Without clearing, the automatic bed is the one item removed; the chair stays because it isn't
  // marked as automatic.
  const auto [removed, added] = A::relayout_room(p, key, "standard", std::nullopt, false);
  EXPECT_EQ(removed, 1);
  EXPECT_GT(added, 0);
  std::vector<std::pair<std::string, std::string>> after;
  for (const auto& r : p.rooms()) after.emplace_back(r->name, r->room_type);
  EXPECT_EQ(after, before);
  auto count = [&](const std::string& k) {
    return std::count_if(p.furnitures().begin(), p.furnitures().end(), [&](const auto& f) { return f->key == k; });
  };
  EXPECT_EQ(count("stair"), 1);
  EXPECT_EQ(count("user_chair"), 1);
  // The automatic count equals the number added, so nothing of the earlier layout is left and
  // every new item lies inside the room.
  for (const auto& r : p.rooms())
    if (r->key == key) EXPECT_EQ(A::room_item_stats(p, *r).first, added);

  A::relayout_room(p, key, "standard", std::nullopt, true);
  EXPECT_EQ(count("stair"), 1);  // building parts are never cleared
  // An unknown room key is no error: nothing is removed or added.
  EXPECT_EQ(A::relayout_room(p, "no such room"), std::make_pair(0, 0));
}
