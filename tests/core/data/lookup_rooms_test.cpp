/*
 * Checks the rules that sort rooms by their type word: 地基 makes a room solid, 院内 makes it a yard,
 * and a room that is neither counts as indoor. The predicates take plain text, Room records and
 * dictionary Values, so the tests put the same questions to several forms. The filters and
 * solid_wall_uids are then checked on lists of rooms, where input order and walls shared between
 * rooms matter.
 */
#include "data/rooms_kinds.h"

#include "lookup_fakes.h"

#include <gtest/gtest.h>

namespace D = orvu::data;
using lookup_test::Room;
using orvu::Value;

TEST(LookupRooms, TypeWordsMatchWholeTrimmedWord) {
  // Blanks are dropped at both ends before comparing; the last sample starts with the UTF-8 bytes
  // of the wide space U+3000.
  for (const char* t : {"地基", " 地基", "地基\n", "\t地基  ", "\xE3\x80\x80地基"}) EXPECT_TRUE(D::is_solid_type(t)) << t;
  // A blank inside the word is not removed, and a prefix or an added letter does not match.
  for (const char* t : {"", "地基a", "x地基", "地 基", "地", "院内"}) EXPECT_FALSE(D::is_solid_type(t)) << t;
  // A null or a number answers false instead of throwing.
  EXPECT_FALSE(D::is_solid_type(Value()));
  EXPECT_FALSE(D::is_solid_type(0));
  EXPECT_TRUE(D::is_yard_type("院内"));
  EXPECT_TRUE(D::is_yard_type(" 院内\r\n"));
  for (const char* t : {"院子", "院落", "地基", ""}) EXPECT_FALSE(D::is_yard_type(t)) << t;
}

// A record holding its type as text is read in place; it must answer as its
// dictionary form does, blanks at either end (wide ones too) or none.
TEST(LookupRooms, TextTypedRecordsAnswerAsTheirDictionaryForm) {
  // The last sample has the first two bytes of a three-byte blank and then the word, so a trimmer
  // that works on bytes must not take it for a blank.
  for (const char* t : {"地基", "院内", "", " ", "\xE3\x80\x80", "地基\xE3\x80\x80", "\xC2\xA0院内\xC2\xA0",
                        "\xC2\x85地基", "院内\xE2\x80\xAF", "地基\x1f", "\xE2\x80\x80\t地基\xE2\x80\x89 ",
                        "地基院内", "卧室", "\xE2\x80地基"}) {
    Room r{t, false, "w1"};
    const Value d{{"room_type", t}};
    EXPECT_EQ(D::is_solid_room(r), D::is_solid_room(d)) << t;
    EXPECT_EQ(D::is_yard_room(r), D::is_yard_room(d)) << t;
    EXPECT_EQ(D::is_indoor_room(r), D::is_indoor_room(d)) << t;
  }
  // The loop proves agreement alone; these two fixed answers keep both forms from being wrong in
  // the same way.
  EXPECT_TRUE(D::is_solid_room(Room{"\xE2\x80\x80\t地基\xE2\x80\x89 ", false, "w1"}));
  EXPECT_TRUE(D::is_yard_room(Room{"\xC2\xA0院内\xC2\xA0", false, "w1"}));
}

TEST(LookupRooms, CategoriesOfRooms) {
  // The yard is walled and still not indoor, so the wall flag has no say in that answer.
  const Room solid{"地基", false, "w1"}, yard{"院内", true, "w2"}, plain{"", false, "w3"}, living{"客厅", true, "w4"};
  EXPECT_TRUE(D::is_solid_room(solid));
  EXPECT_FALSE(D::is_indoor_room(solid));
  EXPECT_TRUE(D::is_yard_room(yard));
  EXPECT_FALSE(D::is_indoor_room(yard));
  EXPECT_TRUE(D::is_indoor_room(plain));
  EXPECT_TRUE(D::is_indoor_room(living));  // walled or not
  EXPECT_TRUE(D::is_walled_room(living));
  EXPECT_FALSE(D::is_walled_room(plain));
  // Dictionary forms with fields missing.
  EXPECT_TRUE(D::is_indoor_room(Value::object()));
  // The type does not imply walls: a missing flag reads as false, while the number 1 below reads
  // as true.
  EXPECT_FALSE(D::is_walled_room(Value{{"room_type", "院内"}}));
  EXPECT_TRUE(D::is_walled_room(Value{{"walled", 1}}));
}

TEST(LookupRooms, FiltersKeepInputOrder) {
  auto r = [](const char* t, const char* key) { return std::make_shared<Room>(Room{t, false, key}); };
  const std::vector<std::shared_ptr<Room>> rooms = {r("院内", "a"), r("客厅", "b"), r("地基", "c"), r("", "d"),
                                                    r("院内", "e")};
  // Of a to e, b has an ordinary type and d an empty one; the others are yards or solid, which
  // leaves rooms[1] and rooms[3].
  const auto indoor = D::indoor_rooms(rooms);
  ASSERT_EQ(indoor.size(), 2u);
  EXPECT_EQ(indoor[0], rooms[1]);  // the same records, not copies
  EXPECT_EQ(indoor[1], rooms[3]);
  const auto yards = D::yard_rooms(rooms);
  ASSERT_EQ(yards.size(), 2u);
  EXPECT_EQ(yards[0]->key, "a");
  EXPECT_EQ(yards[1]->key, "e");
  EXPECT_TRUE(D::indoor_rooms(std::vector<Room>{}).empty());
  EXPECT_TRUE(D::yard_rooms(std::vector<Room>{}).empty());
}

TEST(LookupRooms, SolidWallUids) {
  using Set = std::set<std::string>;
  EXPECT_EQ(D::solid_wall_uids(std::vector<Room>{}), Set{});
  // A wall counts if no other kind of room shares it: w3 also bounds the 客厅, so w1,w2,w3 shrinks
  // to w1 and w2.
  EXPECT_EQ(D::solid_wall_uids(std::vector<Room>{{"地基", false, "w1,w2,w3"}, {"客厅", false, "w3,w4"}}),
            (Set{"w1", "w2"}));
  // Sharing between two solid rooms removes nothing, so w2 stays and appears once.
  EXPECT_EQ(D::solid_wall_uids(std::vector<Room>{{"地基", false, "w1,w2"}, {"地基", false, "w2,w5"}}),
            (Set{"w1", "w2", "w5"}));
  // Empty pieces between or after commas give no uid.
  EXPECT_EQ(D::solid_wall_uids(std::vector<Room>{{"地基", false, "w1,,w2,"}}), (Set{"w1", "w2"}));
  // A yard claims its walls as well, and does so even when listed before the solid room.
  EXPECT_EQ(D::solid_wall_uids(std::vector<Room>{{"院内", true, "w2"}, {"地基", false, "w1,w2"}}), (Set{"w1"}));
  // Dictionary forms: a missing key adds nothing.
  Value no_key = Value::object(), keyed = Value::object();
  no_key["room_type"] = "地基";
  keyed["room_type"] = "地基";
  keyed["key"] = "w9";
  EXPECT_EQ(D::solid_wall_uids(std::vector<Value>{no_key, keyed}), (Set{"w9"}));
}
