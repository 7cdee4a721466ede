// A bay drawn as an arc onto the front wall of a 12 x 9 m house: the rooms
// the repaired network gives, against areas worked out by hand here.

#include "conn/tnodes.h"
#include "diag/diag.h"
#include "models/project.h"
#include "models/room.h"

#include "../rooms/room_walls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace M = orvu::models;
namespace Dg = orvu::diag;
using orvu::testing::cwall;

namespace {

constexpr double T = 200.0;                  // every wall
constexpr double AX = 4000.0, BX = 8000.0;   // the bay's ends on the front wall (y = 9000)
constexpr double SAG = 1000.0;               // how far it bows

// The circle through the bay's ends with that sagitta.
constexpr double HALF = (BX - AX) / 2;
const double R = (SAG * SAG + HALF * HALF) / (2 * SAG);

// The circular segment of the bay's circle cut off by a chord at depth h below the apex.
double segment_mm2(double h) {
  const double d = R - h;
  return R * R * std::acos(d / R) - d * std::sqrt(R * R - d * d);
}

// Clear areas in m2: interiors lie half a wall inside the centre lines.
const double BACK_ROOM = (6000 - T) * (4500 - T) / 1e6;
const double LIVING = (12000 - T) * (4500 - T) / 1e6;

// The living room with the bay opening out of it: up to the front wall's
// inner face, the strip between that face and the bay's ends (widened where
// the arc's end lines run back to the face) and the segment beyond the chord.
double living_with_bay() {
  const double tan_end = HALF / (R - SAG);  // slope of the arc at its ends against the chord
  const double strip = (T / 2) * (BX - AX) + (T / 2) * (T / 2) / tan_end;
  return LIVING + (strip + segment_mm2(SAG)) / 1e6;
}

// Bay bowing into the living room: it takes the segment of the bay that lies
// beyond the front wall's inner face.
double bay_inward() { return segment_mm2(SAG - T / 2) / 1e6; }

std::shared_ptr<M::Wall> arc_wall(double x1, double x2, double bulge, const std::string& uid) {
  auto w = std::make_shared<M::Wall>();
  w->x1 = x1, w->y1 = 9000.0, w->x2 = x2, w->y2 = 9000.0;
  w->thick = T;
  w->arc = bulge;
  w->uid = uid;
  return w;
}

// The house: outer walls drawn clockwise on screen, a wall across at 4.5 m and
// one splitting the back half; the front wall (y = 9000) whole or in the
// three pieces a split at the bay's ends leaves.
M::WallList house(bool split_front) {
  M::WallList ws = {cwall(0, 0, 12000, 0, "wT", T), cwall(12000, 0, 12000, 9000, "wR", T),
                    cwall(0, 9000, 0, 0, "wL", T), cwall(0, 4500, 12000, 4500, "wM", T),
                    cwall(6000, 0, 6000, 4500, "wV", T)};
  if (split_front) {
    for (auto [a, b, uid] : {std::tuple{12000.0, BX, "wB1"}, {BX, AX, "wB2"}, {AX, 0.0, "wB3"}})
      ws.push_back(cwall(a, 9000, b, 9000, uid, T));
  } else {
    ws.push_back(cwall(12000, 9000, 0, 9000, "wB", T));
  }
  return ws;
}

struct Found {
  std::vector<double> areas;  // m2, smallest first
  double total = 0.0;
  int errors = 0;
  std::vector<std::string> codes;  // of the error findings
};

Found draw(M::WallList ws, const std::shared_ptr<M::Wall>& bay) {
  M::Project p;
  ws.push_back(bay);
  p.walls() = orvu::conn::ensure_t_nodes(ws, [&p](const std::string& tag) { return p.new_uid(tag); });
  Found f;
  for (const auto& r : p.rooms(true)) f.areas.push_back(r->area), f.total += r->area;
  std::sort(f.areas.begin(), f.areas.end());
  for (const auto& x : Dg::inspect(p))
    if (x.level == "error") f.codes.push_back(x.code + " " + x.what);
  f.errors = Dg::count(p).first;
  return f;
}

}  // namespace

TEST(BayRooms, AnOutwardArcJoinsTheRoomItOpensOnto) {
  struct Case {
    const char* what;
    bool split;
    double x1, x2, bulge;
  };
  // A positive bulge bows to the right of the arc's direction on screen.
  for (const Case& c : {Case{"over the wall", false, AX, BX, SAG}, Case{"over the wall, drawn back", false, BX, AX, -SAG},
                        Case{"end to end of the split wall", true, AX, BX, SAG},
                        Case{"end to end, drawn back", true, BX, AX, -SAG}}) {
    SCOPED_TRACE(c.what);
    const Found f = draw(house(c.split), arc_wall(c.x1, c.x2, c.bulge, "wBay"));
    ASSERT_EQ(f.areas.size(), 3u);
    EXPECT_NEAR(f.areas[0], BACK_ROOM, 1e-3);
    EXPECT_NEAR(f.areas[1], BACK_ROOM, 1e-3);
    EXPECT_NEAR(f.areas[2], living_with_bay(), 5e-3);
    EXPECT_EQ(f.errors, 0) << (f.codes.empty() ? "" : f.codes[0]);
  }
}

TEST(BayRooms, AnInwardArcCutsOffARoomOfItsOwnAndNoAreaIsLost) {
  for (const bool split : {false, true}) {
    SCOPED_TRACE(split ? "split wall" : "whole wall");
    const Found f = draw(house(split), arc_wall(AX, BX, -SAG, "wBay"));
    ASSERT_EQ(f.areas.size(), 4u);
    EXPECT_NEAR(f.areas[0], bay_inward(), 5e-3);
    EXPECT_NEAR(f.areas[3], LIVING - bay_inward(), 5e-3);
    EXPECT_NEAR(f.total, 2 * BACK_ROOM + LIVING, 5e-3);
    EXPECT_EQ(f.errors, 0) << (f.codes.empty() ? "" : f.codes[0]);
  }
}

TEST(BayRooms, WithoutTheBayTheHouseHasItsThreeRooms) {
  M::Project p;
  p.walls() = orvu::conn::ensure_t_nodes(house(false), [&p](const std::string& tag) { return p.new_uid(tag); });
  double total = 0.0;
  for (const auto& r : p.rooms(true)) total += r->area;
  EXPECT_EQ(p.rooms().size(), 3u);
  EXPECT_NEAR(total, 2 * BACK_ROOM + LIVING, 1e-6);
  EXPECT_EQ(Dg::count(p).first, 0);
}
