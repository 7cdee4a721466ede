// Rooms and walls through the edits the canvas makes: the press takes a
// snapshot, a whole wall is dragged, the wall network is repaired, and the
// rooms are rebuilt.

#include "models/project.h"

#include "conn/tnodes.h"
#include "geom/polygon.h"
#include "models/room.h"

#include "../rooms/room_walls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace M = orvu::models;
using orvu::Value;
using orvu::testing::cwall;

namespace {

void repair(M::Project& p) {
  p.walls() = orvu::conn::ensure_t_nodes(p.walls(), [&p](const std::string& tag) { return p.new_uid(tag); });
  p.invalidate_rooms();
}

// A whole wall dragged sideways by dx and let go.
void drag(M::Project& p, M::Wall& w, double dx) {
  p.to_dict();  // the press's undo snapshot
  w.x1 = w.x1.value() + dx;
  w.x2 = w.x2.value() + dx;
  repair(p);
  p.rooms();
}

std::shared_ptr<M::Room> room_at(M::Project& p, double x, double y) {
  for (const auto& r : p.rooms())
    if (orvu::geom::point_in_poly({x, y}, r->interior)) return r;
  return nullptr;
}

std::shared_ptr<M::Wall> wall_of(M::Project& p, const std::string& uid) {
  for (const auto& w : p.walls())
    if (w->uid == uid) return w;
  return nullptr;
}

// The walls whose centre lines lie on y = 0 (the top wall and its pieces).
std::vector<std::shared_ptr<M::Wall>> top_walls(M::Project& p) {
  std::vector<std::shared_ptr<M::Wall>> out;
  for (const auto& w : p.walls()) {
    const auto ax = w->axis();
    if (std::abs(ax[0].y) < 1e-6 && std::abs(ax[1].y) < 1e-6) out.push_back(w);
  }
  return out;
}

// Two rooms side by side: walls round (0, 0)-(6000, 4000) on their centre
// lines and a partition at x = 2000, repaired as drawn. The top wall's piece
// over the left room is 2800 high with its own finish and skirting, the rest
// 3000; each room has a name, a floor and a ceiling.
struct TwoRooms {
  M::Project p;
  std::shared_ptr<M::Wall> partition;
  std::string top_left, top_right;

  TwoRooms() {
    for (auto& w : orvu::testing::rect_walls(0, 0, 6000, 4000, "")) {
      w->uid = p.new_uid("w");
      p.walls().push_back(w);
    }
    partition = cwall(2000, 0, 2000, 4000, p.new_uid("w"));
    p.walls().push_back(partition);
    repair(p);
    for (const auto& w : top_walls(p)) {
      if (std::min(w->x1.value(), w->x2.value()) < 1000) {
        top_left = w->uid;
        w->height = 2800.0;
        w->mat = "paint_green";
        w->decor = {{"skirt_h", 120.0}};
      } else {
        top_right = w->uid;
      }
    }
    for (const auto& r : p.rooms()) {
      const bool left = r->center().x < 2000;
      p.set_room_prop(*r, {.name = Value(left ? "甲室" : "乙室"), .mat = Value(left ? "tile_gray" : "stone_slate")});
    }
    for (const auto& r : p.rooms())
      p.set_room_prop(*r, {.ceil = Value(r->center().x < 2000 ? "ceil_flat" : "ceil_flat2")});
  }

  void expect_rooms_kept() {
    ASSERT_EQ(p.rooms().size(), 2u);
    const auto left = room_at(p, 500, 2000), right = room_at(p, 5500, 2000);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->name, "甲室");
    EXPECT_EQ(left->mat, "tile_gray");
    EXPECT_EQ(left->ceil, "ceil_flat");
    EXPECT_EQ(right->name, "乙室");
    EXPECT_EQ(right->mat, "stone_slate");
    EXPECT_EQ(right->ceil, "ceil_flat2");
  }

  void expect_walls_kept() {
    const auto l = wall_of(p, top_left), r = wall_of(p, top_right);
    ASSERT_TRUE(l && r);
    EXPECT_EQ(l->height.value(), 2800.0);
    EXPECT_EQ(l->mat, "paint_green");
    EXPECT_EQ(l->decor, (Value{{"skirt_h", 120.0}}));
    EXPECT_EQ(r->height.value(), 3000.0);
    EXPECT_EQ(r->mat, "");
    EXPECT_EQ(r->decor, Value::object());
    // Every piece of the top wall is flat and carries the settings of one of the two.
    for (const auto& w : top_walls(p)) {
      SCOPED_TRACE(w->uid);
      EXPECT_FALSE(w->is_ramp());
      const bool as_left = w->mat == l->mat && w->height == l->height && w->decor == l->decor;
      const bool as_right = w->mat == r->mat && w->height == r->height && w->decor == r->decor;
      EXPECT_TRUE(as_left || as_right);
    }
    // ... and the stretches away from the partition keep their own.
    for (const auto& w : top_walls(p)) {
      const double lo = std::min(w->x1.value(), w->x2.value()), hi = std::max(w->x1.value(), w->x2.value());
      if (lo < 1000.0 && hi > 1000.0) {
        EXPECT_EQ(w->mat, l->mat);
      }
      if (lo < 5000.0 && hi > 5000.0) {
        EXPECT_EQ(w->height, r->height);
      }
    }
  }
};

}  // namespace

TEST(RoomEdits, NudgedPartitionKeepsRoomsAndWalls) {
  for (double d : {3.0, 50.0, 200.0, -3.0, -50.0, -200.0}) {
    SCOPED_TRACE(d);
    TwoRooms t;
    drag(t.p, *t.partition, d);
    t.expect_rooms_kept();
    t.expect_walls_kept();
    // Saving keeps one entry per room, with the user's choices.
    const Value rd = t.p.to_dict()["floors"][0]["room_data"];
    EXPECT_EQ(rd.size(), 2u);
    for (const auto& r : t.p.rooms()) EXPECT_EQ(rd[r->key]["name"], r->name);
  }
}

TEST(RoomEdits, NudgesOneAfterAnother) {
  TwoRooms t;
  for (double d : {3.0, 50.0, 200.0, -200.0, -50.0, -3.0}) {
    SCOPED_TRACE(d);
    drag(t.p, *t.partition, d);
    t.expect_rooms_kept();
    t.expect_walls_kept();
  }
}

TEST(RoomEdits, AnOutlineThatReallyChangesInheritsNothing) {
  // The partition dragged 2 m: the left room doubles, the right one halves.
  TwoRooms t;
  drag(t.p, *t.partition, 2000.0);
  ASSERT_EQ(t.p.rooms().size(), 2u);
  for (const auto& r : t.p.rooms()) {
    EXPECT_NE(r->name, "甲室");
    EXPECT_NE(r->name, "乙室");
    EXPECT_NE(r->mat, "tile_gray");
    EXPECT_NE(r->mat, "stone_slate");
    EXPECT_EQ(r->ceil, "");
  }

  // A partition drawn across the right room: neither half is the old room,
  // while the left room, untouched, keeps its choices.
  TwoRooms u;
  u.p.walls().push_back(cwall(4000, 0, 4000, 4000, u.p.new_uid("w")));
  repair(u.p);
  ASSERT_EQ(u.p.rooms().size(), 3u);
  EXPECT_EQ(room_at(u.p, 500, 2000)->name, "甲室");
  for (double x : {3000.0, 5000.0}) {
    const auto r = room_at(u.p, x, 2000);
    ASSERT_TRUE(r);
    EXPECT_NE(r->name, "乙室");
    EXPECT_NE(r->mat, "stone_slate");
  }
}
