#include "geom/pushout.h"

#include <gtest/gtest.h>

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
