/*
 * Checks how timber-floor options are read and how a finished plan becomes furniture items in a
 * project. An item belongs to a room through the room key held in its "wf" attribute, and the
 * build, count, remove and adopt calls all work from that link. The fixture gives the item tests
 * two abutting rooms, so each call on one room can be checked for leaving the other's members
 * alone. Order in the furniture list matters throughout, because results are compared by position.
 */
#include "woodfloor/woodfloor.h"

#include "models/project.h"
#include "models/records.h"
#include "paint_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace WLF = orvu::woodfloor;
using orvu::Value;
using namespace paint_test;

namespace {

// A null `wf` leaves the attribute out altogether, which is how a piece placed by hand looks. The
// uid is built from the key and the whole part of cx, so two items with the same key and cx would
// share one.
std::shared_ptr<M::FurnitureItem> item(const std::string& key, double cx, double cy, const Value& wf = Value()) {
  auto f = std::make_shared<M::FurnitureItem>();
  f->key = key;
  f->cx = cx;
  f->cy = cy;
  f->uid = key + std::to_string(int(cx));
  if (!wf.is_null()) f->attrs["wf"] = wf;
  return f;
}

// Flattens the list to "key@wf" in list order, so one comparison checks content and order. The
// attribute is printed as JSON: a string keeps its quotes and a missing one reads null.
std::vector<std::string> keys(M::Project& p) {
  std::vector<std::string> out;
  for (const auto& f : p.furnitures()) out.push_back(f->key + "@" + orvu::get(f->attrs, "wf").dump());
  return out;
}

}  // namespace

TEST(WoodfloorParams, SectionSpacingAndDeck) {
  // The arguments after the value are default, minimum and maximum. Zero, negative, missing,
  // unreadable and NaN input gives the default 18, while a positive number is clamped, so 5
  // becomes 12 but -5 becomes 18. Text is trimmed and parsed.
  EXPECT_EQ(WLF::_num(Value(0), 18, 12, 40), 18);
  EXPECT_EQ(WLF::_num(Value(-5), 18, 12, 40), 18);
  EXPECT_EQ(WLF::_num(Value(5), 18, 12, 40), 12);
  EXPECT_EQ(WLF::_num(Value(100), 18, 12, 40), 40);
  EXPECT_EQ(WLF::_num(Value(12.5), 18, 12, 40), 12.5);
  EXPECT_EQ(WLF::_num(Value(" 20 "), 18, 12, 40), 20);
  EXPECT_EQ(WLF::_num(Value(), 18, 12, 40), 18);
  EXPECT_EQ(WLF::_num(Value("abc"), 18, 12, 40), 18);
  EXPECT_EQ(WLF::_num(Value(std::nan("")), 18, 12, 40), 18);

  M::Room r;
  r.wf_opt = Value{{"sq_b", 60}, {"sq_h", 0}};
  // The pair is height first, then width: sq_b sets the second number, and the zero sq_h falls
  // back to 150.
  EXPECT_EQ(WLF::section_of(r), std::make_pair(150.0, 60.0));
  r.wf_opt = Value{{"sq_b", 500}};
  EXPECT_EQ(WLF::section_of(r), std::make_pair(150.0, 300.0));
  r.wf_kind = "log";
  r.wf_opt = Value{{"log_d", 500}};
  // A log has one diameter, so log_d fills both numbers, here cut from 500 to 400.
  EXPECT_EQ(WLF::section_of(r), std::make_pair(400.0, 400.0));
  // A kind passed in wins over the room's own, and log_d then has no effect on the squared
  // section.
  EXPECT_EQ(WLF::section_of(r, Value("sq")), std::make_pair(150.0, 50.0));
  r.wf_opt = Value();  // no options at all
  EXPECT_EQ(WLF::section_of(r), std::make_pair(140.0, 140.0));

  // Each row holds the room's pitch, then the result for squared timber and for logs. Values up to
  // and including 50 count as unset and give the kind's default; 50.5 is the first one kept, and
  // 800 is cut to 600.
  const std::pair<double, std::pair<double, double>> pitches[] = {
      {0, {400, 500}}, {50, {400, 500}}, {50.5, {50.5, 50.5}}, {350, {350, 350}}, {800, {600, 600}}};
  for (const auto& [v, want] : pitches) {
    r.wf_pitch = v;
    EXPECT_EQ(WLF::pitch_of(r, Value("sq")), want.first) << v;
    EXPECT_EQ(WLF::pitch_of(r), want.second) << v;  // the room's own kind: logs
  }

  EXPECT_EQ(WLF::deck_of(r), std::make_tuple(18.0, 1220.0, 2440.0));
  r.wf_opt = Value{{"deck_t", 0}, {"deck_w", 3000}, {"deck_l", 5000}};
  // Zero thickness means the default, while oversized width and length are cut to their upper
  // limits. Below, a width of 100 is raised to 600 instead of being replaced by the default 1220.
  EXPECT_EQ(WLF::deck_of(r), std::make_tuple(18.0, 2440.0, 3600.0));
  r.wf_opt = Value{{"deck_w", 100}};
  EXPECT_EQ(WLF::deck_of(r), std::make_tuple(18.0, 600.0, 2440.0));
}

class WoodfloorItems : public ::testing::Test {
 protected:
  void SetUp() override {
    // The rooms meet at x = 4000 and share wall w3, so their keys overlap in part and only a match
    // on the whole key tells them apart.
    a = room(rect_ring(0, 0, 4000, 3000), "w1,w2,w3,w4");
    b = room(rect_ring(4000, 0, 8000, 3000), "w3,w5,w6,w7");
    set_rooms(p, {a, b});
  }
  M::Project p;
  std::shared_ptr<M::Room> a, b;
};

TEST_F(WoodfloorItems, BuildFromPlanReplacesOnlyThisRoomsMembers) {
  // A room that cannot be planned keeps what it has.
  p.furnitures().push_back(item("wf_sq", 100, 100, a->key));
  // This room carries a's key, so the item above counts as its member. Clearing old members before
  // knowing that a plan exists would lose it.
  const auto thin = room(rect_ring(0, 0, 4000, 80), a->key);
  EXPECT_FALSE(WLF::build_room(p, *thin).has_value());
  EXPECT_EQ(p.furnitures().size(), 1u);

  p.furnitures().push_back(item("sofa", 500, 500));
  p.furnitures().push_back(item("wf_sq", 5000, 100, b->key));
  // The numbers are chosen to show what is copied and what is changed: joist_len is not the sum of
  // the two joists, so the result must take it from the plan, and 3080.04 and 60.06 must come out
  // rounded to tenths.
  const Value plan = {{"kind", "log"},
                      {"typ", "log"},
                      {"pitch", 500.0},
                      {"joist_len", 12345.0},
                      {"z", 0.0},
                      {"joists",
                       {{{"cx", 1000}, {"cy", 1500}, {"rot", 90}, {"w", 3080.04}, {"d", 60.06}, {"h", 140}, {"z", 0}},
                        {{"cx", 1500}, {"cy", 1500}, {"rot", 90}, {"w", 3080}, {"d", 140}, {"h", 140}, {"z", 2600}}}},
                      {"decks", {{{"cx", 1220}, {"cy", 610}, {"rot", 0}, {"w", 2440}, {"d", 1220}, {"h", 18},
                                  {"z", 140.5}, {"cut", true}}}}};
  std::vector<std::string> tags;
  int next = 0;
  // Records each request, which shows that one id is drawn per new item, always with the tag "f".
  auto uid = [&](const std::string& tag) {
    tags.push_back(tag);
    return "u" + std::to_string(next++);
  };
  // The list must be edited in place, so that a reference taken before the build still points at
  // the project's list.
  const auto* list = &p.furnitures();
  const Value res = WLF::build_from_plan(p, *a, plan, uid);
  EXPECT_EQ(&p.furnitures(), list);
  EXPECT_EQ(res.dump(), R"({"joists":2,"decks":1,"kind":"log","pitch":500.0,"joist_len":12345.0,"z":0.0})");
  EXPECT_EQ(tags, (std::vector<std::string>{"f", "f", "f"}));
  // Other items keep their order; the new ones stand at the end, joists first.
  EXPECT_EQ(keys(p), (std::vector<std::string>{"sofa@null", R"(wf_sq@"w3,w5,w6,w7")", R"(wf_log@"w1,w2,w3,w4")",
                                               R"(wf_log@"w1,w2,w3,w4")", R"(wf_deck@"w1,w2,w3,w4")"}));
  const auto& j = *p.furnitures()[2];
  EXPECT_EQ(j.uid, "u0");
  EXPECT_EQ(j.w->value(), 3080.0);
  EXPECT_EQ(j.d->value(), 60.1);
  EXPECT_TRUE(j.h->is_int());
  EXPECT_FALSE(j.z.has_value());  // a planned 0 is no elevation
  EXPECT_EQ(p.furnitures()[3]->z->value(), 2600.0);
  EXPECT_EQ(j.attrs.dump(), R"({"wf":"w1,w2,w3,w4","role":"joist"})");
  EXPECT_EQ(p.furnitures()[4]->attrs.dump(), R"({"wf":"w1,w2,w3,w4","role":"deck","cut":true})");

  // Building again leaves one set, with new ids.
  WLF::build_from_plan(p, *a, plan, uid);
  // Sofa, b's joist and three new members. The ids go on from u3 because the second build draws
  // fresh ones.
  EXPECT_EQ(p.furnitures().size(), 5u);
  EXPECT_EQ(WLF::built_count(p, *a), 3);
  EXPECT_EQ(p.furnitures()[2]->uid, "u3");
  EXPECT_EQ(WLF::built_count(p, *b), 1);
}

TEST_F(WoodfloorItems, RemoveAndCountTestKeyAndPart) {
  p.furnitures() = {item("wf_sq", 100, 100),             // placed by hand: no room
                    item("sofa", 200, 200, a->key),      // not a timber-floor part
                    item("wf_deck", 300, 300, a->key),   // member
                    item("wf_sq", 5000, 300, b->key),    // the other room's
                    item("wf_log", 400, 400, a->key)};   // member
  // Both conditions must hold: a timber-floor key and this room's "wf". The sofa has only the
  // second, the loose wf_sq only the first.
  EXPECT_EQ(WLF::built_count(p, *a), 2);
  EXPECT_EQ(WLF::remove_room_items(p, *a), 2);
  EXPECT_EQ(keys(p), (std::vector<std::string>{"wf_sq@null", R"(sofa@"w1,w2,w3,w4")", R"(wf_sq@"w3,w5,w6,w7")"}));
  EXPECT_EQ(WLF::remove_room_items(p, *a), 0);
  EXPECT_EQ(WLF::built_count(p, *b), 1);
}

TEST_F(WoodfloorItems, MembersFollowTheRoomWhenItsKeyChanges) {
  // A wall of room a was split: its key is new, the members carry the old one.
  p.furnitures() = {item("wf_sq", 1000, 1000, "w1,w2,w3,w4,old"),
                    item("wf_deck", 6000, 1000, "w1,w2,w3,w4,old"),  // gone room, but centre in b
                    item("wf_sq", 9000, 1000, "gone"),               // gone room, centre in neither
                    item("wf_sq", 1500, 1000, b->key),               // a live room's key stays
                    item("chair", 2000, 1000, "gone")};              // not a timber-floor part
  // An item whose key names no live room is matched by its centre. Only the first one lies in a;
  // the one at x = 1500 does too, but its key still names b, and that decides.
  EXPECT_EQ(WLF::built_count(p, *a), 1);
  EXPECT_EQ(p.furnitures()[0]->attrs["wf"], "w1,w2,w3,w4,old");  // counting writes nothing
  EXPECT_EQ(WLF::remove_room_items(p, *a), 1);
  EXPECT_EQ(keys(p), (std::vector<std::string>{R"(wf_deck@"w1,w2,w3,w4,old")", R"(wf_sq@"gone")",
                                               R"(wf_sq@"w3,w5,w6,w7")", R"(chair@"gone")"}));
  // Adopting, unlike counting, writes the room's key into the item. With the joist that already
  // named b, the deck makes two.
  EXPECT_EQ(WLF::adopt_strays(p, *b), 1);
  EXPECT_EQ(p.furnitures()[0]->attrs["wf"], b->key);
  EXPECT_EQ(WLF::built_count(p, *b), 2);
}
