// Walls drawn whole past T-junctions (the canvas does not split them): each
// room beside such a wall finds its own stretch and side of it, its own doors
// on it, and the fit-out keeps clear of stairs and of the stair well above.

#include "autogen/feature_walls.h"
#include "autogen/placement_services.h"
#include "autogen/whole_house.h"

#include "core/rooms/room_walls.h"
#include "data/furniture.h"
#include "fitout_fixture.h"
#include "flat_corpus.h"
#include "geom/polygon.h"
#include "models/floor.h"
#include "models/project.h"
#include "models/room.h"
#include "support/fitout_outcome.h"

#include <gtest/gtest.h>

namespace A = orvu::autogen;
namespace G = orvu::geom;
namespace M = orvu::models;
using orvu::Value;
using orvu::testing::cwall;

namespace {

// Three rooms along one 9 m top wall drawn whole: L 0..2000 and M 2000..5000
// (their common wall meets the top wall in a T), R 5000..9000; the top wall's
// middle (4500) lies beside M. A door on the top wall at 6000..6900 belongs to R,
// one at 500..1300 to L. The wall between M and R is drawn bottom to top, so R
// lies on its far face.
class LongWall : public ::testing::Test {
 protected:
  void SetUp() override {
    orvu::test::empty_model_registry();
    p.walls() = orvu::testing::rect_walls(0, 0, 9000, 3000, "o");
    p.walls().push_back(cwall(2000, 0, 2000, 3000, "lm"));
    p.walls().push_back(cwall(5000, 3000, 5000, 0, "mr"));
    top().openings.push_back(orvu::test::opening("door", 6000, 900));
    top().openings.push_back(orvu::test::opening("door", 500, 800));
    p.invalidate_rooms();
  }
  M::Wall& top() { return *p.walls()[0]; }
  M::Wall& wall(const std::string& uid) {
    for (auto& w : p.walls())
      if (w->uid == uid) return *w;
    throw std::runtime_error(uid);
  }
  std::shared_ptr<M::Room> room_at(double x, double y) {
    for (const auto& r : p.rooms())
      if (G::point_in_poly({x, y}, r->interior)) return r;
    return nullptr;
  }
  M::Project p{"x"};
};

}  // namespace

TEST_F(LongWall, EachRoomFindsItsOwnStretchAndSide) {
  struct Case {
    double x;
    double s0, s1;  // the room's stretch of the top wall, about
  };
  for (const Case& c : {Case{1000, 0, 1900}, Case{3500, 2100, 4900}, Case{7000, 5100, 8900}}) {
    const auto r = room_at(c.x, 1500);
    ASSERT_TRUE(r) << c.x;
    const auto st = A::_room_stretches(top(), *r);
    ASSERT_EQ(st.size(), 1u) << c.x;
    EXPECT_NEAR(st[0].s0, c.s0, 160.0) << c.x;
    EXPECT_NEAR(st[0].s1, c.s1, 160.0) << c.x;
    // The room lies on the normal's side of the reference face, and its face is on its outline.
    EXPECT_EQ(A::_room_side(top(), *r), st[0].side) << c.x;
    const auto f = A::_inner_face(p, *r, top());
    ASSERT_TRUE(f);
    EXPECT_LT(G::dist_point_poly(f->a, r->interior), 1e-6) << c.x;
    EXPECT_TRUE(G::point_in_poly(f->a + f->n * 10.0, r->interior)) << c.x;
  }
  // Both sides of the wall between M and R: opposite sides of one wall.
  const auto m = room_at(3500, 1500), rr = room_at(7000, 1500);
  EXPECT_EQ(A::_room_side(wall("mr"), *m), -A::_room_side(wall("mr"), *rr));
  for (const auto& r : {m, rr}) {
    const auto f = A::_inner_face(p, *r, wall("mr"));
    EXPECT_TRUE(G::point_in_poly(f->a + f->n * 10.0, r->interior));
  }
  // At a point of the wall beside another room, the room has no side.
  EXPECT_FALSE(A::_room_side_at(top(), *room_at(1000, 1500), 7000.0));
  EXPECT_EQ(A::_room_side_at(top(), *room_at(7000, 1500), 7000.0), 1);
}

TEST_F(LongWall, DoorZonesOnlyForTheRoomsOwnDoorsOnItsSide) {
  struct Case {
    double x;
    std::size_t n;
    double door_x;
  };
  for (const Case& c : {Case{1000, 1, 900}, Case{3500, 0, 0}, Case{7000, 1, 6450}}) {
    const auto r = room_at(c.x, 1500);
    const auto zones = A::door_zones(p, *r);
    ASSERT_EQ(zones.size(), c.n) << c.x;
    if (!c.n) continue;
    EXPECT_NEAR(zones[0].cx, c.door_x, 1.0) << c.x;
    // Into the room, the core inside its outline.
    const A::Rect& core = A::_door_core(zones[0]);
    EXPECT_TRUE(G::point_in_poly({core.cx, core.cy}, r->interior)) << c.x;
  }
}
