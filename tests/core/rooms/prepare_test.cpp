#include "rooms/rooms.h"

#include "models/records.h"
#include "room_walls.h"

#include <gtest/gtest.h>

namespace M = orvu::models;
namespace Rm = orvu::rooms;
using orvu::Value;
using orvu::testing::cwall;
using orvu::testing::rect_walls;
using Strs = std::vector<std::string>;

namespace {

Rm::PrepList prep(const Rm::WallPtrs& ws) {
  Rm::PrepList out;
  for (const auto& w : ws) out.push_back({w, false, false});
  return out;
}

std::shared_ptr<M::Wall> half_circle(const std::string& uid) {
  auto arc = std::make_shared<M::Wall>();
  arc->x1 = 4000.0;
  arc->y1 = 0.0;
  arc->x2 = 0.0;
  arc->y2 = 0.0;
  arc->arc = 2000.0;
  arc->uid = uid;
  arc->thick = 200.0;
  return arc;
}

}  // namespace

TEST(RoomPrepare, TJunctionSplitsRooms) {
  auto walls = rect_walls(0, 0, 4000, 3000, "");
  walls.push_back(cwall(2000, 0, 2000, 3000, "D"));
  std::vector<Value> before;
  for (const auto& w : walls) before.push_back(w->to_dict());
  auto faces = Rm::find_room_polygons(walls);
  ASSERT_EQ(faces.size(), 2u);
  EXPECT_EQ(faces[0].edge_walls, (Strs{"T", "D", "B", "L"}));
  EXPECT_EQ(faces[1].edge_walls, (Strs{"T", "R", "B", "D"}));
  // Room finding changed nothing of the project's walls.
  ASSERT_EQ(walls.size(), before.size());
  for (std::size_t i = 0; i < walls.size(); ++i) EXPECT_EQ(walls[i]->to_dict(), before[i]);
}

TEST(RoomPrepare, CrossingWallsAndShortStops) {
  // Two walls crossing in the middle of a room: four rooms.
  auto walls = rect_walls(0, 0, 4000, 4000, "");
  walls.push_back(cwall(2000, 0, 2000, 4000, "V"));
  walls.push_back(cwall(0, 2000, 4000, 2000, "H"));
  EXPECT_EQ(Rm::find_room_polygons(walls).size(), 4u);

  // A partition whose drawn end stops 30 mm short of the far wall's face
  // still divides the room: its end is brought onto the wall.
  auto more = rect_walls(0, 0, 4000, 3000, "");
  auto p = cwall(2000, 0, 2000, 2870, "P");  // the far wall's face lies at y = 2900
  more.push_back(p);
  EXPECT_EQ(Rm::find_room_polygons(more).size(), 2u);
  EXPECT_EQ(p->y2.value(), 2870.0);  // on a copy only
}

TEST(RoomPrepare, ArcJunctions) {
  // A D-shaped room: a straight wall closed by a half circle, divided by a
  // wall from the straight wall's middle to the middle of one arc chord.
  auto arc = half_circle("A");
  auto chords = Rm::_expand_arcs({{arc, false, false}});
  const auto& c = *chords[23].w;
  const orvu::geom::Point mid{(c.x1.value() + c.x2.value()) / 2, (c.y1.value() + c.y2.value()) / 2};
  auto faces = Rm::find_room_polygons({cwall(0, 0, 4000, 0, "S"), arc, cwall(2000, 0, mid.x, mid.y, "P")});
  ASSERT_EQ(faces.size(), 2u);
  for (const auto& f : faces) {
    EXPECT_NE(std::find(f.edge_walls.begin(), f.edge_walls.end(), "A"), f.edge_walls.end());
    EXPECT_NE(std::find(f.edge_walls.begin(), f.edge_walls.end(), "P"), f.edge_walls.end());
  }

  // A cut chord keeps its mark.
  Rm::PrepList in = chords;
  in.push_back({cwall(2000, 0, mid.x, mid.y, "P"), false, false});
  auto out = Rm::_with_t_nodes(in);
  int cut = 0;
  for (const auto& pw : out)
    if (pw.w->uid == "A") {
      EXPECT_TRUE(pw.sub_arc);
      ++cut;
    }
  EXPECT_EQ(cut, 48);
}

TEST(RoomPrepare, RingSegmentPiecesStayRingSegments) {
  // Three walls; a ring beam closes the fourth side, and a partition ends on
  // the middle of the beam, which cuts the beam in two.
  auto walls = rect_walls(0, 0, 4000, 3000, "");
  walls.pop_back();  // the left wall goes
  walls.push_back(cwall(0, 1500, 4000, 1500, "P"));
  auto faces = Rm::find_room_polygons(walls, {cwall(0, 3000, 0, 0, "beam")});
  ASSERT_EQ(faces.size(), 2u);
  for (const auto& f : faces) {
    EXPECT_EQ(f.edge_rings, (Strs{"beam"}));
    EXPECT_EQ(std::find(f.edge_walls.begin(), f.edge_walls.end(), "beam"), f.edge_walls.end());
  }
}

TEST(RoomPrepare, CopiesAndSetAsides) {
  // Zero or one record: the very list comes back.
  Rm::PrepList one = prep({cwall(0, 0, 1000, 0, "a")});
  EXPECT_EQ(Rm::_with_t_nodes(one)[0].w, one[0].w);
  EXPECT_TRUE(Rm::_with_t_nodes({}).empty());

  // One straight wall and one arc: copies, in input order, unrepaired.
  auto arc = half_circle("arc");
  auto s = cwall(0, 0, 1000, 0, "s");
  auto out = Rm::_with_t_nodes(prep({arc, s}));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NE(out[0].w, arc);
  EXPECT_EQ(out[0].w->uid, "arc");
  EXPECT_EQ(out[1].w->uid, "s");

  // A 0.5 mm wall comes back after the repaired walls.
  auto tiny = cwall(500, 500, 500.5, 500, "tiny");
  out = Rm::_with_t_nodes(prep({tiny, cwall(0, 0, 1000, 0, "a"), cwall(0, 0, 0, 1000, "b")}));
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out.back().w->uid, "tiny");

  // A wall cut in two places: three records with its uid, in order, and the
  // openings of the copies are copies.
  auto long_wall = cwall(0, 0, 6000, 0, "L");
  long_wall->openings.push_back(std::make_shared<M::Opening>(M::Opening{.kind = "door", .s = 100.0, .width = 900.0}));
  out = Rm::_with_t_nodes(prep({long_wall, cwall(2000, 0, 2000, 2000, "x"), cwall(4000, 0, 4000, 2000, "y")}));
  std::vector<double> starts;
  for (const auto& pw : out)
    if (pw.w->uid == "L") starts.push_back(pw.w->x1.value());
  EXPECT_EQ(starts.size(), 3u);
  EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
  EXPECT_NE(out[0].w->openings.at(0), long_wall->openings[0]);
}
