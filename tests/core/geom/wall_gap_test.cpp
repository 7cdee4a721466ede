#include "geom/wall_gap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace G = orvu::geom;
using G::Point;
using G::WallGeom;

namespace {

WallGeom wall(Point a, Point b, double thick = 200, double arc = 0) { return WallGeom{nullptr, a, b, thick, arc}; }

Point shift(const std::vector<WallGeom>& walls) { return G::wall_gap_shift({0, 0}, {1000, 0}, 200, walls); }

}  // namespace

TEST(WallGap, ShiftToNearerFace) {
  struct Case {
    const char* what;
    std::vector<WallGeom> walls;
    double dy;
  };
  const double s3 = std::sin(3.0 * std::numbers::pi / 180), c3 = std::cos(3.0 * std::numbers::pi / 180);
  const double s4 = std::sin(4.0 * std::numbers::pi / 180), c4 = std::cos(4.0 * std::numbers::pi / 180);
  const Case cases[] = {
      {"same direction", {wall({0, -150}, {1000, -150})}, 50},
      {"opposite direction", {wall({1000, -150}, {0, -150})}, -150},
      {"below", {wall({0, 150}, {1000, 150})}, -50},
      {"flush", {wall({0, -200}, {1000, -200})}, 0},
      {"0.4 mm in", {wall({0, -199.6}, {1000, -199.6})}, 0},
      {"0.6 mm in", {wall({0, -199.4}, {1000, -199.4})}, 0.6},
      {"10 mm alongside", {wall({990, -150}, {2000, -150})}, 0},
      {"20 mm alongside", {wall({980, -150}, {2000, -150})}, 50},
      {"3 degrees", {wall({0, -150}, {1000 * c3, -150 + 1000 * s3})}, 50},
      {"4 degrees", {wall({0, -150}, {1000 * c4, -150 + 1000 * s4})}, 0},
      {"tie within a wall", {wall({0, -50}, {1000, -50}, 100)}, 150},
      {"tie between walls", {wall({0, -150}, {1000, -150}), wall({0, 150}, {1000, 150})}, 50},
      {"arc wall", {wall({0, -150}, {1000, -150}, 200, 300)}, 0},
      {"short wall", {wall({0, -150}, {0.5, -150})}, 0},
      {"smallest over walls", {wall({0, 150}, {1000, 150}), wall({0, -170}, {1000, -170})}, 30},
  };
  for (const Case& c : cases) {
    const Point got = shift(c.walls);
    EXPECT_NEAR(got.x, 0.0, 1e-9) << c.what;
    EXPECT_NEAR(got.y, c.dy, 1e-6) << c.what;
  }
  // A dragged wall shorter than 1 mm never moves.
  EXPECT_EQ(G::wall_gap_shift({0, 0}, {0.9, 0}, 200, {wall({0, -150}, {1000, -150})}), (Point{0, 0}));
}

TEST(WallGap, SlantedDraggedWallShiftsAlongItsNormal) {
  // Dragged wall along +y: out normal (1, 0), body at x 0..200; a wall at x = 150 drawn the same way.
  const Point got = G::wall_gap_shift({0, 0}, {0, 1000}, 200, {wall({150, 0}, {150, 1000})});
  EXPECT_NEAR(got.x, -50.0, 1e-9);
  EXPECT_NEAR(got.y, 0.0, 1e-9);
}

namespace {
struct Rec {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, thick = 200, arc = 0;
};
}  // namespace

TEST(WallGap, AcceptsRecordLists) {
  std::vector<std::shared_ptr<Rec>> recs{std::make_shared<Rec>(Rec{0, -150, 1000, -150, 200, 0})};
  const Point got = G::wall_gap_shift({0, 0}, {1000, 0}, 200, recs, 0.0524, 20.0, 0.5);
  EXPECT_NEAR(got.y, 50.0, 1e-9);
}
