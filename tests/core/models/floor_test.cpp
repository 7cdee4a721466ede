/*
 * Checks how one storey is built, written to its dictionary form, read back and cloned, plus two
 * small facts about rooms. Reading is tested from both sides: loose values are coerced or
 * defaulted, while broken ones raise ValueError. The round trip compares dumped text, so key order
 * and number types count as well as values. Each test builds its own storey, so they share no
 * state and run in any order.
 */
#include "models/floor.h"

#include "base/errors.h"
#include "base/json_text.h"
#include "models/room.h"

#include <gtest/gtest.h>

#include "support/value_keys.h"

namespace M = orvu::models;
using orvu::Value;

namespace {
}  // namespace

TEST(Floor, NewStoreyAndItsDictionaryForm) {
  M::Floor f;
  EXPECT_EQ(f.name, "");
  EXPECT_EQ(f.level, 1);
  EXPECT_EQ(f.h, 0.0);
  EXPECT_TRUE(f.visible);
  EXPECT_TRUE(f._rooms_dirty);
  Value d = f.to_dict();
  EXPECT_EQ(orvu::testing::joined_keys(d), "name,level,h,visible,room_data,walls,furnitures,free_parts,texts,dims");
  // Dumped as text because the height must stay a float: an integer zero would print as "0".
  EXPECT_EQ(orvu::json::dump(d["h"]), "0.0");

  // The bg key appears last, and only once a background is set. Heights are rounded to one decimal
  // on writing, so 2999.96 becomes 3000.0.
  f.bg = {{"path", "/x.png"}, {"scale", 1.5}};
  f.h = 2999.96;
  d = f.to_dict();
  EXPECT_EQ(orvu::testing::joined_keys(d), "name,level,h,visible,room_data,walls,furnitures,free_parts,texts,dims,bg");
  EXPECT_EQ(d["h"], Value(3000.0));
}

TEST(Floor, ReadsLevelsHeightsAndDefaults) {
  EXPECT_EQ(M::Floor::from_dict(Value::object(), 3)->level, 3);
  // Fractions are cut off, not rounded: 2.9 gives level 2.
  EXPECT_EQ(M::Floor::from_dict({{"level", 2.9}})->level, 2);
  EXPECT_EQ(M::Floor::from_dict({{"level", "2"}})->level, 2);
  EXPECT_THROW(M::Floor::from_dict({{"level", "two"}}), orvu::ValueError);
  EXPECT_THROW(M::Floor::from_dict({{"level", nullptr}}), orvu::ValueError);

  // A null height or room_data falls back to its default instead of failing, unlike a null level
  // above.
  auto f = M::Floor::from_dict({{"h", nullptr}, {"visible", 0}, {"room_data", nullptr}});
  EXPECT_EQ(f->h, 0.0);
  EXPECT_FALSE(f->visible);
  EXPECT_TRUE(f->room_data.is_object() && f->room_data.empty());
  EXPECT_EQ(M::Floor::from_dict({{"h", "2800"}})->h, 2800.0);
  EXPECT_THROW(M::Floor::from_dict({{"h", "tall"}}), orvu::ValueError);
  // Shape errors are refused at each depth: a room entry that is not an object, walls given as an
  // object, a wall without y2.
  EXPECT_THROW(M::Floor::from_dict({{"room_data", {{"w1,w2", 5}}}}), orvu::ValueError);
  EXPECT_THROW(M::Floor::from_dict({{"walls", {{"x1", 0}}}}), orvu::ValueError);
  EXPECT_THROW(M::Floor::from_dict({{"walls", Value::array({{{"x1", 0}, {"y1", 0}, {"x2", 1}}})}}),
               orvu::ValueError);
  EXPECT_THROW(M::Floor::from_dict(Value::array()), orvu::ValueError);
}

TEST(Floor, RoundTripKeepsEveryRecordInOrder) {
  // Every record already has its keys in the order the writer uses and its numbers as integer or
  // float, since the texts must match exactly.
  Value d = {{"name", "二层"},
             {"level", 2},
             {"h", 2800.0},
             {"visible", true},
             {"room_data", {{"w1,w2", {{"name", "主卧"}, {"base_h", 150.0}}}}},
             {"walls",
              {{{"x1", 0}, {"y1", 0}, {"x2", 4000}, {"y2", 0}, {"uid", "w1"}, {"thick", 240.0},
                {"openings", Value::array()}, {"height", 3000.0}, {"mat", ""}}}},
             {"furnitures", {{{"key", "sofa"}, {"cx", 100}, {"cy", 200.5}, {"rot", 90}, {"uid", "f2"}}}},
             {"free_parts", {{{"part", "door_single"}, {"cx", 1}, {"cy", 2}, {"rot", 0}, {"uid", "p3"}}}},
             {"texts", {{{"text", "注"}, {"cx", 1.0}, {"cy", 2.0}, {"rot", 0}, {"size", 300.0}, {"uid", "t4"}}}},
             {"dims", {{{"x1", 0}, {"y1", 0}, {"x2", 1}, {"y2", 1}, {"uid", "d5"}}}},
             {"bg", {{"path", "/a.png"}}}};
  auto f = M::Floor::from_dict(d);
  EXPECT_EQ(orvu::json::dump(f->to_dict()), orvu::json::dump(d));
}

TEST(Floor, CloneSharesNothingAndKeepsUids) {
  M::Floor f("一层", 1);
  // The extra decimal in 1234.56 shows that the copy holds rounded coordinates, 1234.6.
  f.walls.push_back(std::make_shared<M::Wall>(M::Wall{.x1 = 0, .y1 = 0, .x2 = 1234.56, .y2 = 0, .uid = "w9"}));
  f.room_data["w9"] = {{"name", "客厅"}};
  auto c = f.clone();
  ASSERT_EQ(c->walls.size(), 1u);
  // Compares pointers: the clone must own a new wall, not share this one.
  EXPECT_NE(c->walls[0], f.walls[0]);
  EXPECT_EQ(c->walls[0]->x2, 1234.6);
  EXPECT_EQ(c->walls[0]->uid, "w9");
  c->walls.clear();
  c->room_data["w9"]["name"] = "改";
  EXPECT_EQ(f.walls.size(), 1u);
  EXPECT_EQ(f.room_data["w9"]["name"], "客厅");
  EXPECT_TRUE(c->_rooms_dirty);
}

TEST(Room, CentreAndDefaults) {
  M::Room r;
  // A room without a polygon has its centre at the origin and does not fail.
  EXPECT_EQ(r.center(), (orvu::geom::Point{0, 0}));
  r.polygon = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
  EXPECT_EQ(r.center(), (orvu::geom::Point{2000, 1500}));
  EXPECT_EQ(r.wf_kind, "sq");
  EXPECT_EQ(r.wf_h, 2600.0);
}
