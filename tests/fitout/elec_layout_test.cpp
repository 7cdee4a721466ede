// Switches and sockets of a room: the door point, snapping, spacing, the
// opening test and the layout by room kind, in a 4000 x 3000 room whose walls'
// reference lines are its faces (eT top, eR right, eB bottom, eL left; y down).

#include "autogen/elec_layout.h"
#include "fitout_fixture.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "support/plan_records.h"

#include <gtest/gtest.h>

namespace A = orvu::autogen;
namespace D = orvu::data;
namespace G = orvu::geom;
namespace M = orvu::models;
using orvu::Value;
using orvu::test::foot;

namespace {

using orvu::test::opening;

const G::Ring BOX{{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};

class Elec : public ::testing::Test {
 protected:
  void SetUp() override {
    orvu::test::empty_model_registry();
    for (const char* k : {"lib_gen_switch_1", "lib_gen_switch_2", "lib_gen_switch_3", "lib_gen_socket_5",
                          "lib_gen_socket_16a", "lib_gen_socket_usb", "lib_gen_socket_net", "lib_gen_socket_tv"})
      orvu::test::register_model(k, "开关插座", 86, 14, 86);
    orvu::test::register_model("lib_television_02", "电器", 1200, 60, 700);
    orvu::test::register_model("lib_bed_x", "床", 1800, 2000, 450);
    orvu::test::register_model("lib_gen_ac_wall", "电器", 800, 200, 300);
    orvu::test::register_model("lib_gen_zh_stove", "厨房", 800, 600, 850);
    using orvu::test::make_wall;
    project.walls() = {make_wall(0, 0, 4000, 0, "eT", 200), make_wall(4000, 0, 4000, 3000, "eR", 200),
                       make_wall(4000, 3000, 0, 3000, "eB", 200), make_wall(0, 3000, 0, 0, "eL", 200)};
    room.key = "eT,eR,eB,eL";
    room.interior = BOX;
  }
  void TearDown() override { D::reset_model_registry(); }
  M::Wall& wall(int i) { return *project.walls()[std::size_t(i)]; }
  std::vector<Value> layout(const char* kind, const std::vector<A::Rect>& rects) {
    return A::layout_elec(project, room, BOX, rects, kind);
  }
  M::Project project;
  M::Room room;
  std::vector<A::Edge> edges = A::_edges(BOX);
};

G::Point at(const Value& rec) { return {rec["cx"].get<double>(), rec["cy"].get<double>()}; }

}  // namespace

TEST_F(Elec, SwitchPointBesideTheWidestDoor) {
  struct Case {
    const char* what;
    double s, width;
    std::optional<G::Point> p;
  };
  // eT runs west to east with the room to its south: 16 mm south, rotation 0.
  const Case cases[] = {
      {"past the far edge", 500, 900, G::Point{1580, 16}},
      {"before the near edge when the far side is short", 3000, 900, G::Point{2820, 16}},
      {"a negative s starts at 0", -300, 900, G::Point{1080, 16}},
      {"499 mm is too narrow", 500, 499, std::nullopt},
      {"500 mm qualifies", 500, 500, G::Point{1180, 16}},
      {"no room for a plate on either side", 200, 3600, std::nullopt},
  };
  for (const Case& c : cases) {
    wall(0).openings = {opening("door", c.s, c.width)};
    const auto p = A::_elec_door_point(project, room);
    ASSERT_EQ(p.has_value(), c.p.has_value()) << c.what;
    if (!p) continue;
    EXPECT_NEAR(p->x, c.p->x, 1e-9) << c.what;
    EXPECT_NEAR(p->y, c.p->y, 1e-9) << c.what;
    EXPECT_EQ(p->rot, 0) << c.what;
  }
  // The wide door without room loses to a narrower one elsewhere; of equals the first wins.
  wall(2).openings = {opening("door", 1000, 800), opening("window", 2000, 1200), opening("door", 2500, 800)};
  const auto p = A::_elec_door_point(project, room);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 4000 - 1980, 1e-9);
  EXPECT_NEAR(p->y, 3000 - 16, 1e-9);
  EXPECT_EQ(p->rot, 180);
  room.key = "";
  EXPECT_FALSE(A::_elec_door_point(project, room));
}

TEST_F(Elec, SnapShiftAndOpenings) {
  // Beyond the end of the nearest edge: 73 mm from that end, 16 mm in.
  auto s = A::_elec_snap(4200, -300, edges);
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->x, 4000 - 73, 1e-9);
  EXPECT_NEAR(s->y, 16, 1e-9);
  EXPECT_EQ(s->rot, 0);
  EXPECT_FALSE(A::_elec_snap(0, 0, {}));
  const auto e146 = A::_edges({{0, 0}, {146, 0}, {146, 0.9}, {0, 0.9}});
  EXPECT_NEAR(A::_elec_snap(10, -5, e146)->x, 73, 1e-9);
  EXPECT_FALSE(A::_elec_snap(10, -5, A::_edges({{0, 0}, {145.9, 0}, {145.9, 0.9}, {0, 0.9}})));
  // A corner point at the same distance from two edges: the earlier edge.
  EXPECT_EQ(A::_elec_snap(73, 73, edges)->rot, 0);

  // Spacing along the wall, rot 0 runs along +x.
  EXPECT_EQ(*A::_elec_shift(1000, 16, 0, {{1200, 16}}), (G::Point{1000, 16}));
  EXPECT_EQ(*A::_elec_shift(1000, 16, 0, {{800.1, 16}}), (G::Point{1210, 16}));
  EXPECT_EQ(*A::_elec_shift(1000, 16, 0, {{1199.9, 16}}), (G::Point{790, 16}));
  std::vector<G::Point> full;
  for (const double o : {0, 210, -210, 420, -420, 630, -630}) full.push_back({1000 + o, 16});
  EXPECT_FALSE(A::_elec_shift(1000, 16, 0, full));

  // A door 1000..1900 on eT: an 86 mm switch at 1300 is blocked for 917 < t < 1983.
  wall(0).openings = {opening("door", 1000, 900), opening("window", 2500, 1000, 900, 1500),
                      opening("window", 3600, 300, 0, 50)};
  for (const auto& [t, blocked] : {std::pair{917.0, false}, std::pair{917.5, true}, std::pair{1982.5, true},
                                   std::pair{1983.0, false}})
    EXPECT_EQ(A::_elec_blocked(&project, &room, t, 16, 1300, 86), blocked) << t;
  EXPECT_FALSE(A::_elec_blocked(&project, &room, 3000, 16, 350, 86));   // under the window's sill
  EXPECT_FALSE(A::_elec_blocked(&project, &room, 3000, 16, 858, 86));   // top 1 mm above the sill
  EXPECT_TRUE(A::_elec_blocked(&project, &room, 3000, 16, 860, 86));
  EXPECT_FALSE(A::_elec_blocked(&project, &room, 3700, 16, 30, 86));    // a 50 mm opening
  EXPECT_FALSE(A::_elec_blocked(&project, &room, 1300, 400, 1300, 86));  // not in front of the wall
  EXPECT_FALSE(A::_elec_blocked(nullptr, &room, 1300, 16, 1300, 86));
}

TEST_F(Elec, PlacingOneFitting) {
  std::vector<Value> out;
  std::vector<G::Point> used;
  ASSERT_TRUE(A::_elec_add(out, used, "lib_gen_socket_5", 2000, 100, 90, 350, edges, &project, &room));
  const Value want{{"key", "lib_gen_socket_5"}, {"cx", 2000.0}, {"cy", 16.0}, {"rot", 0}, {"z", 307.0}};
  EXPECT_EQ(out[0].dump(), want.dump());  // rotation from the edge, not the caller
  EXPECT_FALSE(A::_elec_add(out, used, "no_such_model", 2000, 100, 0, 350, edges));
  // Blocked: the next free, unblocked spot along the wall (+210 is still in the door).
  wall(0).openings = {opening("door", 2700, 600)};
  ASSERT_TRUE(A::_elec_add(out, used, "lib_gen_socket_5", 3000, 100, 0, 350, edges, &project, &room));
  EXPECT_EQ(at(out[1]), (G::Point{3420, 16}));
  // Blocked everywhere within reach: nothing placed, lists unchanged.
  wall(0).openings = {opening("door", 0, 4000)};
  wall(1).openings = {opening("door", 0, 3000)};
  wall(3).openings = {opening("door", 0, 3000)};
  EXPECT_FALSE(A::_elec_add(out, used, "lib_gen_socket_5", 2000, 100, 0, 350, edges, &project, &room));
  EXPECT_EQ(out.size(), 2u);
  EXPECT_EQ(used.size(), 2u);
}

TEST_F(Elec, LayoutByRoomKind) {
  for (const char* k : {"过道", "其他", "地基", ""}) EXPECT_TRUE(layout(k, {}).empty()) << k;
  EXPECT_TRUE(A::layout_elec(project, room, {{0, 0}, {100, 0}}, {}, "客厅").empty());

  // Living room: the switch beside the door on eL, the TV and network sockets side by side.
  wall(3).openings = {opening("door", 500, 900)};
  auto out = layout("客厅", {foot("lib_television_02", 2000, 75, 1200, 60, 0)});
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0]["key"], "lib_gen_switch_2");
  EXPECT_EQ(at(out[0]), (G::Point{16, 1420}));
  EXPECT_EQ(out[0]["rot"], 270);
  EXPECT_EQ(out[0]["z"], 1257.0);
  EXPECT_EQ(out[1]["key"], "lib_gen_socket_tv");
  EXPECT_EQ(at(out[1]), (G::Point{2000, 16}));
  EXPECT_EQ(out[2]["key"], "lib_gen_socket_net");
  EXPECT_EQ(at(out[2]), (G::Point{2210, 16}));
  EXPECT_EQ(out[2]["z"], 307.0);
  // With nothing placed only the switch is left.
  EXPECT_EQ(layout("客厅", {}).size(), 1u);

  // A bed against eT: a socket 160 mm beyond each side, the left (seen from the front) first.
  wall(3).openings.clear();
  out = layout("主卧", {foot("lib_bed_x", 2000, 1000, 1800, 2000, 0)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(at(out[0]), (G::Point{940, 16}));
  EXPECT_EQ(at(out[1]), (G::Point{3060, 16}));
  EXPECT_EQ(out[0]["z"], 657.0);

  // The air conditioner's socket to its right, moved along the wall off a high window.
  wall(0).openings = {opening("window", 1400, 400, 1500, 1000)};
  out = layout("书房", {foot("lib_gen_ac_wall", 1000, 100, 800, 200, 0)});
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(at(out[0]), (G::Point{2020, 16}));
  EXPECT_EQ(out[0]["z"], 1857.0);

  // A kitchen without a counter model: both sockets aim behind the stove, the second moved on.
  wall(0).openings.clear();
  out = layout("厨房", {foot("lib_gen_zh_stove", 2000, 300, 800, 600, 0)});
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(at(out[0]), (G::Point{2000, 16}));
  EXPECT_EQ(out[0]["z"], 1107.0);
  EXPECT_EQ(at(out[1]), (G::Point{2210, 16}));
  EXPECT_EQ(out[1]["z"], 2157.0);
}

TEST_F(Elec, AnchorPatternsOutrankListOrder) {
  const std::vector<A::Rect> rects{foot("lib_gen_tv_modern", 0, 0, 1, 1, 0), foot("lib_television_02", 0, 0, 1, 1, 0)};
  EXPECT_EQ(A::elec_anchor(rects, "#电视"), &rects[1]);
  EXPECT_FALSE(A::elec_anchor(rects, "#无此锚点"));
  EXPECT_EQ(A::switch_model(0), "lib_gen_switch_1");
  EXPECT_EQ(A::switch_model(5), "lib_gen_switch_3");
}
