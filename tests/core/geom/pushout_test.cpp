#include "geom/pushout.h"

#include <gtest/gtest.h>

#include <cmath>

namespace G = orvu::geom;
using G::Ring;

namespace {

Ring box(double x0, double y0, double x1, double y1) { return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}; }

const Ring S = box(0, 0, 100, 100);
const Ring L_SHAPE{{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};

// S plus four boxes that block every straight push of a 20 x 20 rectangle at (95, 50).
const std::vector<Ring> BLOCKED{S, box(110, -100, 200, 200), box(-200, -100, -5, 200),
                                box(-200, 105, 200, 200), box(-200, -200, 200, -5)};

struct Expect {
  double x, y;
  bool moved, clear;
};

void expect_result(const G::PushResult& r, const Expect& e, const char* name) {
  EXPECT_NEAR(r.x, e.x, 1e-9) << name;
  EXPECT_NEAR(r.y, e.y, 1e-9) << name;
  EXPECT_EQ(r.moved, e.moved) << name;
  EXPECT_EQ(r.clear, e.clear) << name;
}

}  // namespace

TEST(GeomPushOut, NoHitLeavesCentre) {
  const auto r = G::push_rect_out_of_polys(12.5, -3, 30, 20, 20, {});
  EXPECT_EQ(r.x, 12.5);
  EXPECT_EQ(r.y, -3.0);
  EXPECT_FALSE(r.moved);
  EXPECT_TRUE(r.clear);
  // 0.4 mm of overlap is within the default allowance.
  expect_result(G::push_rect_out_of_polys(109.6, 50, 0, 20, 20, {S}), {109.6, 50, false, true}, "within pad");
  expect_result(G::push_rect_out_of_polys(109.6, 50, 0, 20, 20, {S}, 10, 0.3), {110.3, 50, true, true},
                "pad 0.3");
}

TEST(GeomPushOut, StraightPushes) {
  // Pushes: +x 15.5, -x 105.5, +-y 60.5, diagonals 53.5 / 117.2: the shortest free one wins.
  expect_result(G::push_rect_out_of_polys(95, 50, 0, 20, 20, {S}), {110.5, 50, true, true}, "shortest");
  // The four axis pushes tie at 60.5; the first in table order (+x) wins.
  expect_result(G::push_rect_out_of_polys(50, 50, 0, 20, 20, {S}), {110.5, 50, true, true}, "tie");
  // Sizes below 1 mm count as 1 mm.
  expect_result(G::push_rect_out_of_polys(99.8, 50, 0, 0, 0, {S}), {101.0, 50, true, true}, "zero size");
  // An empty outline is passed over.
  expect_result(G::push_rect_out_of_polys(95, 50, 0, 20, 20, {Ring{}, S, Ring{}}), {110.5, 50, true, true},
                "empty outline");
}

TEST(GeomPushOut, NotchOfNonConvexObstacle) {
  expect_result(G::push_rect_out_of_polys(15, 15, 0, 6, 6, {L_SHAPE}), {23.5, 15, true, true}, "stage 1");
  // With every straight push blocked the fallback finds nothing touched: still pressed in by the hit test.
  std::vector<Ring> polys{L_SHAPE, box(21, -20, 40, 40), box(-20, 21, 40, 40), box(-20, -20, -1, 40),
                          box(-20, -20, 40, -1)};
  expect_result(G::push_rect_out_of_polys(15, 15, 0, 6, 6, polys), {15, 15, false, false}, "blocked");
}

TEST(GeomPushOut, FallbackPasses) {
  expect_result(G::push_rect_out_of_polys(95, 50, 0, 20, 20, BLOCKED, 0), {95, 50, false, false},
                "no passes");
  expect_result(G::push_rect_out_of_polys(95, 50, 0, 20, 20, BLOCKED, 1), {100.5, 50, true, false},
                "one pass");
  // Ten passes push it back and forth between S and C; it ends inside C, which `clear` reports.
  expect_result(G::push_rect_out_of_polys(95, 50, 0, 20, 20, BLOCKED, 10), {110.5, 50, true, false},
                "ten passes");
}

TEST(GeomPushOut, FallbackFromInsideConvexObstacle) {
  // Wholly inside S: 11 mm away from its mean vertex (50, 50), or along +x when on it.
  expect_result(G::push_rect_out_of_polys(60, 50, 0, 20, 20, BLOCKED, 1), {71, 50, true, false},
                "off centre");
  expect_result(G::push_rect_out_of_polys(50, 50, 0, 20, 20, BLOCKED, 1), {61, 50, true, false}, "on centre");
}

TEST(GeomPushOut, RepeatedVertexInObstacle) {
  std::vector<Ring> polys = BLOCKED;
  polys[0] = {{0, 0}, {100, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}};
  expect_result(G::push_rect_out_of_polys(95, 50, 0, 20, 20, polys, 1), {100.5, 50, true, false}, "repeat");
}

namespace {

// The bodies of four walls `t` thick whose centre lines run round the box (x0, y0)-(x1, y1).
std::vector<Ring> walls_round(double x0, double y0, double x1, double y1, double t) {
  const double h = t / 2;
  return {box(x0 - h, y0 - h, x1 + h, y0 + h), box(x1 - h, y0 - h, x1 + h, y1 + h),
          box(x0 - h, y1 - h, x1 + h, y1 + h), box(x0 - h, y0 - h, x0 + h, y1 + h)};
}

}  // namespace

TEST(GeomPushOut, KeptInTheRoomItsCentreStandsIn) {
  // A 4000 x 3000 room of 200 mm walls: the clear floor runs 100..3900 x 100..2900.
  const auto walls = walls_round(0, 0, 4000, 3000, 200);
  const G::PushRegion room{box(100, 100, 3900, 2900), {}};
  struct Case {
    const char* name;
    double cx, cy, rot, w, d, pad;
    Expect want;
  };
  const Case cases[] = {
      // Into both walls at a corner: out of both at once, not through one of them.
      {"corner sofa", 300, 300, 0, 2800, 1800, 1.0, {1501, 1001, true, true}},
      {"corner sofa turned", 300, 300, 90, 2800, 1800, 1.0, {1001, 1501, true, true}},
      {"bed at a corner", 500, 900, 0, 1800, 2000, 0.5, {1000.5, 1100.5, true, true}},
      {"into one wall", 2000, 120, 0, 300, 300, 1.0, {2000, 251, true, true}},
      // Wider than the room: it stays where it is.
      {"bed too wide", 1900, 1500, 0, 5000, 2000, 1.0, {1900, 1500, false, false}},
  };
  for (const auto& c : cases)
    expect_result(G::push_rect_out_of_polys(c.cx, c.cy, c.rot, c.w, c.d, walls, 10, c.pad, &room), c.want, c.name);

  // Turned by 30 degrees into a corner: its reach along x and y clears both faces.
  const double c = std::cos(M_PI / 6), s = std::sin(M_PI / 6);
  const auto r = G::push_rect_out_of_polys(400, 400, 30, 1200, 600, walls, 10, 0.5, &room);
  expect_result(r, {100 + 600 * c + 300 * s + 0.5, 100 + 600 * s + 300 * c + 0.5, true, true}, "turned");
}

TEST(GeomPushOut, NeverIntoARoomStandingInsideTheRegion) {
  // A closet of 100 mm walls inside the room; an item standing in its left wall is nearer the
  // closet's floor (170.5 mm) than the room's (230.5 mm), but its centre is not in the closet.
  auto walls = walls_round(0, 0, 4000, 3000, 200);
  for (const Ring& w : walls_round(1400, 900, 2600, 1900, 100)) walls.push_back(w);
  G::PushRegion room{box(100, 100, 3900, 2900), {}};
  expect_result(G::push_rect_out_of_polys(1430, 1400, 0, 300, 300, walls, 10, 0.5, &room),
                {1600.5, 1400, true, true}, "the closet's floor is nearer");
  room.holes.push_back(box(1450, 950, 2550, 1850));
  expect_result(G::push_rect_out_of_polys(1430, 1400, 0, 300, 300, walls, 10, 0.5, &room),
                {1199.5, 1400, true, true}, "kept out of the closet");
}
