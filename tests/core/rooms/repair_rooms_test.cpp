// Plans whose rooms must survive the wall repair: partitions meeting a wall
// from both sides almost in line, a wall of a T junction dragged a little, a
// partition near the end of a long wall. Each plan is checked twice: rooms
// found on the walls as drawn (room finding repairs its own copies) and rooms
// found after the repair driver has run on them.

#include "conn/tnodes.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"
#include "room_walls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace M = orvu::models;
using orvu::testing::cwall;
using orvu::testing::rect_walls;
using Walls = std::vector<std::shared_ptr<M::Wall>>;

namespace {

Walls copies(const Walls& ws) {
  Walls out;
  for (const auto& w : ws) out.push_back(std::make_shared<M::Wall>(*w));
  return out;
}

// Clear areas of the rooms (m², ascending).
std::vector<double> room_areas(const Walls& ws, bool repaired) {
  M::Project p;
  p.walls() = copies(ws);
  if (repaired) p.walls() = orvu::conn::ensure_t_nodes(p.walls(), [&p](const std::string& tag) { return p.new_uid(tag); });
  std::vector<double> out;
  for (const auto& r : p.rooms()) out.push_back(r->area);
  std::sort(out.begin(), out.end());
  return out;
}

// `areas`: the clear areas wanted, mm².
void expect_rooms(const Walls& ws, std::vector<double> areas, const std::string& what) {
  for (double& a : areas) a /= 1e6;
  std::sort(areas.begin(), areas.end());
  for (bool repaired : {false, true}) {
    const auto got = room_areas(ws, repaired);
    const std::string tag = what + (repaired ? ", repaired" : ", as drawn");
    ASSERT_EQ(got.size(), areas.size()) << tag;
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], areas[i], 1e-6) << tag;
  }
}

// A 10 x 6 m plan split across by a wall at y = 3000; one partition meets it
// from above at x0, one from below at x0 + gap (centre lines), so four rooms.
struct CrossLayout {
  const char* name;
  Walls through;  // the dividing wall, in one or more pieces
  double x0;
  bool reference_lines;  // partitions drawn with their drawn lines on the faces they meet
};

std::shared_ptr<M::Wall> drawn(double x1, double y1, double x2, double y2, const std::string& uid) {
  auto w = cwall(0, 0, 1, 0, uid);
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  return w;
}

Walls cross_plan(const CrossLayout& l, double gap, bool lower_first) {
  Walls ws = rect_walls(0, 0, 10000, 6000, "o");
  ws.insert(ws.end(), l.through.begin(), l.through.end());
  std::shared_ptr<M::Wall> upper, lower;
  if (l.reference_lines) {
    // Drawn from the outer wall's face to the dividing wall's face: down with
    // the body to the right (centre line x0), up with the body to the left (x0 + gap).
    upper = drawn(l.x0 - 100, 100, l.x0 - 100, 2900, "P1");
    lower = drawn(l.x0 + gap + 100, 5900, l.x0 + gap + 100, 3100, "P2");
  } else {
    upper = cwall(l.x0, 0, l.x0, 3000, "P1");
    lower = cwall(l.x0 + gap, 6000, l.x0 + gap, 3000, "P2");
  }
  if (lower_first) std::swap(upper, lower);
  ws.push_back(upper);
  ws.push_back(lower);
  return ws;
}

}  // namespace

TEST(RoomsSurviveRepair, PartitionsMeetingAWallFromBothSidesNearlyInLine) {
  const std::vector<CrossLayout> layouts = {
      {"one dividing wall", {cwall(0, 3000, 10000, 3000, "H")}, 5000, false},
      {"three pieces", {cwall(0, 3000, 3500, 3000, "H1"), cwall(3500, 3000, 6500, 3000, "H2"), cwall(6500, 3000, 10000, 3000, "H3")}, 5000, false},
      // A 3 m middle piece drawn the other way round (so it is not joined to
      // its neighbours), the partitions at either of its ends.
      {"middle piece, far end", {cwall(0, 3000, 3500, 3000, "H1"), cwall(6500, 3000, 3500, 3000, "H2"), cwall(6500, 3000, 10000, 3000, "H3")}, 6500, false},
      {"middle piece, near end", {cwall(0, 3000, 3500, 3000, "H1"), cwall(6500, 3000, 3500, 3000, "H2"), cwall(6500, 3000, 10000, 3000, "H3")}, 3500, false},
      {"reference lines", {cwall(0, 3000, 10000, 3000, "H")}, 5000, true},
  };
  for (const auto& l : layouts)
    for (double gap : {-11.0, -9.0, 3.0, 10.0, 30.0, 45.0, 61.0, 69.0, 100.0, 300.0})
      for (bool lower_first : {false, true}) {
        const double x1 = l.x0 + gap;
        expect_rooms(cross_plan(l, gap, lower_first),
                     {(l.x0 - 200) * 2800, (10000 - l.x0 - 200) * 2800, (x1 - 200) * 2800, (10000 - x1 - 200) * 2800},
                     std::string(l.name) + ", gap " + std::to_string(gap) + (lower_first ? ", lower first" : ""));
      }
}

TEST(RoomsSurviveRepair, DraggingOneWallOfATJunction) {
  // Two 4 x 3 m rooms side by side; both top walls and the shared partition
  // meet at one node, and so do both bottom walls and the partition. One wall
  // is moved across its length, as a whole-wall drag does.
  enum { TL, TR, BL, BR };
  const char* names[] = {"TL", "TR", "BL", "BR"};
  for (int moved : {TL, TR, BL, BR})
    for (int order = 0; order < 3; ++order)
      for (double shift : {3.0, 10.0, 30.0, 59.0, 61.0, 100.0, 150.0, 200.0, -3.0, -10.0, -59.0, -100.0, -150.0}) {
        // shift > 0 moves the wall into its room.
        auto tl = cwall(0, 0, 4000, 0, "TL"), tr = cwall(4000, 0, 8000, 0, "TR");
        auto bl = cwall(4000, 3000, 0, 3000, "BL"), br = cwall(8000, 3000, 4000, 3000, "BR");
        auto l = cwall(0, 3000, 0, 0, "L"), r = cwall(8000, 0, 8000, 3000, "R");
        auto s = cwall(4000, 0, 4000, 3000, "S");
        const Walls ws = order == 0   ? Walls{tl, tr, r, br, bl, l, s}
                         : order == 1 ? Walls{tr, tl, s, l, bl, br, r}
                                      : Walls{s, l, tl, tr, r, br, bl};
        M::Wall& w = *(moved == TL ? tl : moved == TR ? tr : moved == BL ? bl : br);
        const double dy = moved == TL || moved == TR ? shift : -shift;
        w.y1 = w.y1.value() + dy;
        w.y2 = w.y2.value() + dy;
        expect_rooms(ws, {3800 * 2800, 3800 * (2800 - shift)},
                     std::string(names[moved]) + ", order " + std::to_string(order) + ", moved " +
                         std::to_string(shift));
      }
}

TEST(RoomsSurviveRepair, DraggingBothWallsOfATJunctionInTurn) {
  // The same two rooms; one wall is dragged into its room and the walls repaired, which leaves a short
  // piece of the partition beyond the new junction; then its neighbour is dragged out of its room and
  // the piece must follow it.
  struct Case {
    const char *first, *second;
    double in, out;
  };
  for (const Case& c : {Case{"BR", "BL", 22, 28}, Case{"BL", "BR", 22, 28}, Case{"TL", "TR", 3, 50},
                        Case{"TR", "TL", 40, 10}}) {
    M::Project p;
    p.walls() = {cwall(0, 0, 4000, 0, "TL"),       cwall(4000, 0, 8000, 0, "TR"), cwall(8000, 0, 8000, 3000, "R"),
                 cwall(8000, 3000, 4000, 3000, "BR"), cwall(4000, 3000, 0, 3000, "BL"), cwall(0, 3000, 0, 0, "L"),
                 cwall(4000, 0, 4000, 3000, "S")};
    auto drag = [&p](const std::string& uid, double into_room) {
      for (const auto& w : p.walls())
        if (w->uid == uid) {
          const double dy = uid[0] == 'T' ? into_room : -into_room;
          w->y1 = w->y1.value() + dy;
          w->y2 = w->y2.value() + dy;
        }
      p.walls() = orvu::conn::ensure_t_nodes(p.walls(), [&p](const std::string& tag) { return p.new_uid(tag); });
      p.invalidate_rooms();
      std::vector<double> areas;
      for (const auto& r : p.rooms()) areas.push_back(r->area);
      std::sort(areas.begin(), areas.end());
      return areas;
    };
    const std::string tag = std::string(c.first) + " in, " + c.second + " out";
    auto areas = drag(c.first, c.in);
    ASSERT_EQ(areas.size(), 2u) << tag;
    EXPECT_NEAR(areas[0], 3.8 * (2.8 - c.in / 1000), 1e-6) << tag;
    areas = drag(c.second, -c.out);
    ASSERT_EQ(areas.size(), 2u) << tag;
    EXPECT_NEAR(areas[0], 3.8 * (2.8 - c.in / 1000), 1e-6) << tag;
    EXPECT_NEAR(areas[1], 3.8 * (2.8 + c.out / 1000), 1e-6) << tag;
  }
}

TEST(RoomsSurviveRepair, PartitionNearTheEndOfALongWall) {
  // A 40 m building with a closet in one corner: the closet's partition meets
  // the 40 m wall 780 mm from its end, inside 2 % of its length.
  Walls ws = rect_walls(0, 0, 40000, 6000, "o");
  ws.push_back(cwall(780, 0, 780, 3200, "P"));
  ws.push_back(cwall(0, 3200, 780, 3200, "C"));
  // The closet's footprint with its two walls, 780 x 3200, is no floor of the big room.
  expect_rooms(ws, {580 * 3000, 39800 * 5800 - 780 * 3200}, "closet");
}
