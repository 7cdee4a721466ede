// Rooms against the geometry oracle on seeded plans and edit sequences.
// A failure names its seed; `bench_rooms_oracle --seed N --verbose` replays it.

#include "oracle.h"

#include <gtest/gtest.h>


namespace O = orvu::oracle;

namespace {

constexpr unsigned FIRST_SEED = 1;
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build, several times slower, looks at a share of the seeds.
constexpr unsigned PLAN_SEEDS = 60;
constexpr unsigned EDIT_SEEDS = 25;
#else
constexpr unsigned PLAN_SEEDS = 300;
constexpr unsigned EDIT_SEEDS = 120;
#endif

// Seeds beyond the range that once failed: partitions meeting a wall face to
// face from either side, their facing drawn lines 1 mm apart.
constexpr unsigned KEPT_SEEDS[] = {6683, 7639};

void check_seed(unsigned s, const O::Options& opt) {
  for (const auto& f : O::run_seed(s, opt).failures) ADD_FAILURE() << f;
}

void run_seeds(unsigned count, const O::Options& opt) {
  for (unsigned s = FIRST_SEED; s < FIRST_SEED + count; ++s) check_seed(s, opt);
}

}  // namespace

// The oracle itself on plans whose rooms are known by hand.
TEST(RoomsOracle, KnownPlans) {
  // Two rooms of 4000 x 3000 (centre lines) side by side, walls 200 thick.
  std::vector<O::MWall> walls;
  auto add = [&](double x1, double y1, double x2, double y2, double t = 200.0) {
    O::MWall w;
    w.a = {x1, y1};
    w.b = {x2, y2};
    w.thick = t;
    walls.push_back(w);
  };
  add(0, 0, 8000, 0);
  add(8000, 0, 8000, 3000);
  add(8000, 3000, 0, 3000);
  add(0, 3000, 0, 0);
  add(4000, 0, 4000, 3000, 100);
  auto got = O::oracle_rooms(walls);
  ASSERT_EQ(got.rooms.size(), 2u);
  for (const auto& f : got.rooms) {
    EXPECT_DOUBLE_EQ(f.face_area, 12e6);
    EXPECT_NEAR(f.room_area, 3850.0 * 2800.0, 1e-6);  // 100 off the outside walls, 50 off the partition
  }
  // A wall ending free inside a room is floor; one that stops short leaves one room.
  walls.back().b = {4000, 2000};
  got = O::oracle_rooms(walls);
  ASSERT_EQ(got.rooms.size(), 1u);
  EXPECT_NEAR(got.rooms[0].room_area, 7800.0 * 2800.0, 1e-6);

  // An L-shaped room: the inner corner's square is wall, not floor.
  walls.clear();
  add(0, 0, 6000, 0);
  add(6000, 0, 6000, 2000);
  add(6000, 2000, 3000, 2000);
  add(3000, 2000, 3000, 4000);
  add(3000, 4000, 0, 4000);
  add(0, 4000, 0, 0);
  got = O::oracle_rooms(walls);
  ASSERT_EQ(got.rooms.size(), 1u);
  EXPECT_NEAR(got.rooms[0].room_area, 5800.0 * 1800.0 + 2800.0 * 2000.0, 1e-6);

  // A ring of walls inside a room, joined to its outline by one wall: the
  // ring's outside and both sides of the joining wall are wall, not floor.
  walls.clear();
  add(0, 0, 8000, 0);
  add(8000, 0, 8000, 6000);
  add(8000, 6000, 0, 6000);
  add(0, 6000, 0, 0);
  add(3000, 2000, 5000, 2000, 100);
  add(5000, 2000, 5000, 4000, 100);
  add(5000, 4000, 3000, 4000, 100);
  add(3000, 4000, 3000, 2000, 100);
  add(0, 3000, 3000, 3000, 100);
  got = O::oracle_rooms(walls);
  ASSERT_EQ(got.rooms.size(), 2u);
  std::vector<double> areas{got.rooms[0].room_area, got.rooms[1].room_area};
  std::sort(areas.begin(), areas.end());
  EXPECT_NEAR(areas[0], 1900.0 * 1900.0, 1e-6);
  EXPECT_NEAR(areas[1], 7800.0 * 5800.0 - 2100.0 * 2100.0 - 2850.0 * 100.0, 1e-6);

  // An arc bounds the room along its drawn line: nothing comes off there.
  walls.clear();
  add(0, 0, 4000, 0);
  add(4000, 0, 4000, 3000);
  add(0, 3000, 0, 0);
  O::MWall arc;
  arc.a = {4000, 3000};
  arc.b = {0, 3000};
  arc.sag = -800;  // left of the way from (4000, 3000) to (0, 3000): down the screen, away from the room
  arc.thick = 200;
  walls.push_back(arc);
  got = O::oracle_rooms(walls);
  ASSERT_EQ(got.rooms.size(), 1u);
  const auto pts = O::arc_points(arc);
  double seg = 0.0;  // the part of the face beyond the chord
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) seg += (pts[i].x * pts[i + 1].y - pts[i + 1].x * pts[i].y) / 2;
  seg += (pts.back().x * pts.front().y - pts.front().x * pts.back().y) / 2;
  EXPECT_NEAR(got.rooms[0].face_area, 12e6 + std::abs(seg), 1e-3);
  EXPECT_GT(pts[24].y, 3700.0);
}

TEST(RoomsOracle, SeededPlans) {
  O::Options opt;
  opt.edits = false;
  run_seeds(PLAN_SEEDS, opt);
}

TEST(RoomsOracle, SeededEditSequences) { run_seeds(EDIT_SEEDS, {}); }

TEST(RoomsOracle, KeptSeeds) {
  for (unsigned s : KEPT_SEEDS) check_seed(s, {});
}

