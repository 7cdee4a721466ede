#include "view3d/walk.h"

#include "data/rooms_kinds.h"
#include "data/tables_floor.h"
#include "models/room.h"
#include "scene_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace V = orvu::view3d;
namespace M = orvu::models;
namespace T = orvu::scenetest;
using orvu::testing::rect_walls;

namespace {

// One room whose clear interior is (0, 0)-(4000, 3000).
M::Project one_room() {
  M::Project p;
  T::add_walls(p, rect_walls(-100, -100, 4100, 3100, "r"));
  return p;
}

// A straight wall along y at x = x0 (body from x0 to x0 + thick), long enough to matter alone.
V::WalkData partition(double x0, double thick) {
  M::Project p;
  // Running +y, the normal points to -x, so the body lies towards +x.
  T::add_walls(p, {T::wall(x0, -5000, x0, 5000, thick)});
  return V::walk_solids(p);
}

}  // namespace

TEST(EyeHeight, StoreyElevationRoomsAndRaisedFloors) {
  M::Project p = one_room();
  ASSERT_EQ(p.rooms().size(), 1u);
  EXPECT_DOUBLE_EQ(V::eye_z_at(p, 9000, 9000), 1700.0);
  EXPECT_DOUBLE_EQ(V::eye_z_at(p, 2000, 1500), 1700.0);
  p.set_room_prop(*p.rooms()[0], {.base_h = orvu::Value(150)});
  EXPECT_DOUBLE_EQ(V::eye_z_at(p, 2000, 1500), 1850.0);
  EXPECT_DOUBLE_EQ(V::eye_z_at(p, 9000, 9000), 1700.0);

  M::Project two;
  T::set_storeys(two, 2);
  two.cur = 1;
  EXPECT_DOUBLE_EQ(V::eye_z_at(two, 0, 0), 4700.0);
}

TEST(WalkStart, LargestIndoorRoomAndFallback) {
  M::Project p = one_room();
  auto [x, y, yaw] = V::walk_start(p);
  EXPECT_NEAR(x, 2000, 1e-9);
  EXPECT_NEAR(y, 1500, 1e-9);
  EXPECT_NEAR(yaw, 126.8699, 1e-4);
  auto [fwd, right] = V::walk_forward(yaw);
  EXPECT_NEAR(fwd.x, -0.8, 1e-9);
  EXPECT_NEAR(fwd.y, -0.6, 1e-9);

  M::Project empty;
  EXPECT_EQ(V::walk_start(empty), (V::WalkPose{0.0, 0.0, -30.0}));
  EXPECT_EQ(V::walk_start(empty, {5, 6, 7}), (V::WalkPose{5, 6, 7}));

  // Only a yard: no candidate.
  M::Project yard = one_room();
  yard.set_room_prop(*yard.rooms()[0], {.type = orvu::Value(orvu::data::YARD_TYPE)});
  ASSERT_TRUE(orvu::data::is_yard_room(*yard.rooms()[0])) << "yard type word";
  EXPECT_EQ(V::walk_start(yard), (V::WalkPose{0.0, 0.0, -30.0}));
}

TEST(WallIsAbsent, HeightsAndFences) {
  struct Case {
    double height, h2;
    const char* fence;
    bool absent;
  } cases[] = {
      {0, 0, "", true},     {0, 1200, "", false}, {0, 0, "fence_wood", false},
      {3000, 0, "", false}, {-5, -1, "", true},
  };
  for (const auto& c : cases) {
    auto w = T::wall(0, 0, 1000, 0);
    w->height = c.height;
    w->h2 = c.h2;
    w->fence = c.fence;
    EXPECT_EQ(V::wall_is_absent(*w), c.absent) << c.height << " " << c.h2 << " " << c.fence;
  }
}

TEST(WalkSolids, PassagesThroughDoorsAndLowOpenings) {
  struct Case {
    const char* kind;
    double s, width, bottom;
    int passes;
  } cases[] = {
      {"door", 1000, 900, 0, 1},           {"window", 1000, 900, 0, 0},  {"window_slide", 1000, 900, 200, 1},
      {"window_slide", 1000, 900, 900, 0}, {"opening", 3950, 900, 0, 0},  // 50 mm left after clipping
      {"opening", -850, 900, 0, 0},        {"opening", -700, 900, 0, 1},
  };
  for (const auto& c : cases) {
    M::Project p;
    auto w = T::wall(0, 0, 4000, 0);
    auto op = std::make_shared<M::Opening>();
    op->kind = c.kind;
    op->s = c.s;
    op->width = c.width;
    op->bottom = c.bottom;
    w->openings.push_back(op);
    T::add_walls(p, {w});
    V::WalkData d = V::walk_solids(p);
    EXPECT_EQ(d.solids.size(), 1u);
    EXPECT_EQ(static_cast<int>(d.passes.size()), c.passes)
        << c.kind << " s " << c.s << " bottom " << c.bottom;
  }
  // The quadrilateral of a door from 1000 to 1900 in a 200 mm wall: 40 mm out, 360 mm in.
  M::Project p;
  auto w = T::wall(0, 0, 4000, 0);
  auto op = std::make_shared<M::Opening>();
  op->kind = "door";
  op->s = 1000;
  op->width = 900;
  w->openings.push_back(op);
  T::add_walls(p, {w});
  auto pass = V::walk_solids(p).passes.at(0);
  EXPECT_EQ(pass, (orvu::geom::Ring{{1000, 40}, {1900, 40}, {1900, -360}, {1000, -360}}));
  // An absent wall gives neither outline nor passages.
  w->height = 0;
  auto none = V::walk_solids(p);
  EXPECT_TRUE(none.solids.empty());
  EXPECT_TRUE(none.passes.empty());
}

TEST(WalkBlocked, SamplesAgainstWallsAndPassages) {
  V::WalkData d = partition(1000, 200);  // wall body x 1000 .. 1200
  EXPECT_TRUE(V::walk_blocked(d, 1000 - 150, 0));
  EXPECT_FALSE(V::walk_blocked(d, 1000 - 170, 0));
  EXPECT_TRUE(V::walk_blocked(d, 1100, 0));
  // A passage frees the samples inside it.
  d.passes.push_back({{900, -500}, {1400, -500}, {1400, 500}, {900, 500}});
  EXPECT_FALSE(V::walk_blocked(d, 1100, 0));
}

TEST(WalkMove, SlidesAlongWallsAndNeverJumpsThem) {
  V::WalkData d = partition(1000, 200);
  // Heading at 45 degrees into the wall: x is blocked, y moves by u.y * dist.
  const double u = std::sqrt(0.5);
  auto [x, y] = V::walk_move(d, 830, 0, 1, 1, 100);
  EXPECT_DOUBLE_EQ(x, 830);
  EXPECT_NEAR(y, u * 100, 1e-9);
  // No direction, no move.
  EXPECT_EQ(V::walk_move(d, 830, 0, 0, 0, 100), std::make_pair(830.0, 0.0));
  // A free move is exact.
  auto [fx, fy] = V::walk_move(d, 0, 0, -1, 0, 104);
  EXPECT_DOUBLE_EQ(fx, -104);
  EXPECT_DOUBLE_EQ(fy, 0);

  // A walking step from 30 mm before a 60 mm partition, and running steps at
  // partitions up to 100 mm: tested at the end only, they would land beyond.
  struct Case {
    double thick, dist;
  } cases[] = {{60, 104}, {60, 208}, {100, 208}, {100, 104}};
  for (const auto& c : cases) {
    V::WalkData part = partition(1000, c.thick);
    double start = 1000 - V::WALK_RADIUS - 30;
    auto [nx, ny] = V::walk_move(part, start, 0, 1, 0, c.dist);
    EXPECT_LT(nx + V::WALK_RADIUS, 1000) << "thick " << c.thick << " dist " << c.dist;
    EXPECT_FALSE(V::walk_blocked(part, nx, ny));
  }
  // Moving up to the wall stops at the last free sub-step, not where it started.
  auto [sx, sy] = V::walk_move(d, 500, 0, 1, 0, 1000);
  EXPECT_GT(sx, 500 + 250);
  EXPECT_LT(sx + V::WALK_RADIUS, 1000);
  // Non-finite input gives no move.
  EXPECT_EQ(V::walk_move(d, 0, 0, 1, 0, INFINITY), std::make_pair(0.0, 0.0));
}

TEST(WalkForward, Headings) {
  auto [f0, r0] = V::walk_forward(0);
  EXPECT_NEAR(f0.x, 0, 1e-12);
  EXPECT_NEAR(f0.y, 1, 1e-12);
  EXPECT_NEAR(r0.x, -1, 1e-12);
  EXPECT_NEAR(r0.y, 0, 1e-12);
  auto [f90, r90] = V::walk_forward(90);
  EXPECT_NEAR(f90.x, -1, 1e-12);
  EXPECT_NEAR(f90.y, 0, 1e-12);
  EXPECT_NEAR(r90.x, 0, 1e-12);
  EXPECT_NEAR(r90.y, -1, 1e-12);
}

// A walk starts on the lowest storey shown in 3D, whichever storey the plan
// is on, and keeps to it: its start, eye height and walls are that storey's.
TEST(WalkStart, LowestShownStorey) {
  M::Project p;
  T::set_storeys(p, 3);
  // Storey 0 one small room, storey 1 a large one elsewhere, storey 2 none.
  p.cur = 0;
  T::add_walls(p, rect_walls(-100, -100, 2100, 2100, "a"));
  p.cur = 1;
  T::add_walls(p, rect_walls(4900, 4900, 9100, 8100, "b"));
  struct Case {
    std::vector<bool> shown;
    int cur, want;
  };
  for (const Case& c : {Case{{true, true, true}, 2, 0}, Case{{false, true, true}, 0, 1},
                        Case{{false, true, false}, 2, 1}, Case{{false, false, false}, 2, 2}}) {
    for (int i = 0; i < 3; ++i) p.floors()[i]->visible = c.shown[i];
    p.cur = c.cur;
    const int s = V::walk_storey(p);
    EXPECT_EQ(s, c.want) << c.cur;
    EXPECT_EQ(p.cur, c.cur);  // the plan stays where it was
    if (s == 1) {
      const auto [x, y, yaw] = V::walk_start(p, {0, 0, 0}, s);
      EXPECT_NEAR(x, 7000, 1e-9);
      EXPECT_NEAR(y, 6500, 1e-9);
      EXPECT_DOUBLE_EQ(V::eye_z_at(p, x, y, s), 3000.0 + 1700.0);
      EXPECT_FALSE(V::walk_blocked(V::walk_solids(p, s), 1000, 2100));  // storey 0's wall is not in the way
      EXPECT_TRUE(V::walk_blocked(V::walk_solids(p, s), 7000, 8000));
    }
  }
}

// Up a straight stair from the ground storey to the next and down again: the
// eye rises evenly over the flight, the walk moves to the upper storey past
// the flight's middle, and nowhere does the eye pass through a floor (on the
// flight it stays inside the well, which the floors leave open).
TEST(WalkStairs, UpAndDownAStraightFlight) {
  M::Project p;
  T::set_storeys(p, 2);
  for (int s = 0; s < 2; ++s) {
    p.cur = s;
    T::add_walls(p, rect_walls(-100, -100, 6100, 5100, "s" + std::to_string(s)));
  }
  p.cur = 0;
  auto stair = std::make_shared<M::FurnitureItem>();
  stair->key = "stair";  // 1200 x 4200, climbing along +y: y 500 .. 4700 at x 3400 .. 4600
  stair->cx = 4000;
  stair->cy = 2600;
  p.furnitures().push_back(stair);
  const double top = p.floor_z(1);
  struct Step {
    double y;
    int storey;  // after the step
    double eye;
  };
  int storey = 0;
  for (const Step& s : {Step{300, 0, 1700}, Step{500, 0, 1700}, Step{1550, 0, 1700 + 0.25 * top},
                        Step{2590, 0, 1700 + (2090.0 / 4200) * top}, Step{2700, 1, 1700 + (2200.0 / 4200) * top},
                        Step{4700, 1, 1700 + top}, Step{4850, 1, 1700 + top}, Step{2000, 0, 1700 + (1500.0 / 4200) * top},
                        Step{200, 0, 1700}}) {
    V::walk_climb(p, 4000, s.y, storey);
    EXPECT_EQ(storey, s.storey) << s.y;
    EXPECT_NEAR(V::eye_z_at(p, 4000, s.y, storey), s.eye, 1e-6) << s.y;
  }
  // Beside the flight the floors hold: the eye stays on its storey.
  EXPECT_DOUBLE_EQ(V::eye_z_at(p, 2000, 2600, 1), top + 1700);
  EXPECT_DOUBLE_EQ(V::eye_z_at(p, 2000, 2600, 0), 1700);
  EXPECT_EQ(V::walk_storey_at(p, 2000, 2600, 1), 1);
}

// L, U, spiral and curved stairs carry the walker up too: along each flight
// the eye climbs from the foot to the head and the walk moves to the upper
// storey past the middle; off the treads (the empty corner of an L, the gap
// between a U's flights, the post of a spiral) the eye stays on its storey.
TEST(WalkStairs, EveryKindOfStairClimbsFromFootToHead) {
  struct Case {
    const char* key;
    std::vector<std::pair<double, double>> path;  // item frame, foot to head
    std::pair<double, double> off;
  };
  // Plan sizes: L 2400 x 2400 (flights 1008 wide), U 2400 x 4200 (960 wide), spiral 1800 (post 144), curve 2400 x 3000.
  const std::vector<Case> cases = {
      {"stair_l", {{-700, -1150}, {-700, 0}, {-700, 500}, {-700, 900}, {0, 700}, {600, 700}, {1150, 700}}, {600, -600}},
      {"stair_u", {{-700, -2050}, {-700, -500}, {-700, 1000}, {0, 1500}, {700, 1000}, {700, -500}, {700, -2050}},
       {0, -1000}},
      {"stair_spiral", {{-30, 599}, {-600, 0}, {0, -600}, {600, 0}, {30, 599}}, {0, 0}},
      {"stair_curve", {{-693, -400}, {0, -800}, {693, -400}, {752, 274}}, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    M::Project p;
    T::set_storeys(p, 2);
    p.cur = 0;
    auto stair = std::make_shared<M::FurnitureItem>();
    stair->key = c.key;
    stair->cx = 3000;
    stair->cy = 3000;
    p.furnitures().push_back(stair);
    const double top = p.floor_z(1);
    int storey = 0;
    double last = 0.0, first = -1.0;
    for (const auto& [x, y] : c.path) {
      V::walk_climb(p, 3000 + x, 3000 + y, storey);
      const double up = (V::eye_z_at(p, 3000 + x, 3000 + y, storey) - 1700.0) / top;
      EXPECT_GE(up, last - 1e-9) << x << "," << y;
      EXPECT_EQ(storey, up > 0.5 ? 1 : 0) << x << "," << y << " at " << up;
      EXPECT_GT(up, 0.0) << x << "," << y << ": off the treads";
      if (first < 0) first = up;
      last = up;
    }
    EXPECT_GT(last, 0.9);
    EXPECT_LT(first, 0.2);
    EXPECT_EQ(storey, 1);
    EXPECT_DOUBLE_EQ(V::eye_z_at(p, 3000 + c.off.first, 3000 + c.off.second, 0), 1700.0);
    EXPECT_EQ(V::walk_storey_at(p, 3000 + c.off.first, 3000 + c.off.second, 0), 0);
  }
}
